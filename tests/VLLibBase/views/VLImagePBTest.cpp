// The device-chain picture through the geometry of the child widgets it makes: the
// module column of the probe families (cable head, battery, logger, one module per
// channel, separators and tail), the compact probes, the Korvan line with its paired
// type labels, the labels' texts, clearing, and a device that reports more channels
// than the model holds. Also the module pictures at their sizes, and a screenshot.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>

#include "VLDecl.h"
#include "VLImagePB.h"
#include "VLPictures.h"
#include "VLString.h"
#include "VLTarget.h"
#include "VLTestImages.h"

namespace {

// The tests build a device model in memory, have DrawDevice create child widgets for it, and read
// those children back by object name to compare position, picture and text. MakeDevice fills the
// model, while Child, Geo, Bitmap, Caption and ChainChildren look only at the direct children of
// the owner. Expected tops are sums of module heights that start from the drawing origin 10, 10,
// so changing one height shifts the numbers below it. The model must be complete before it is
// drawn. The last two tests cover the pictures themselves and save a rendering for the eye.
struct TChannel {
    quint8 Type, Kind;
    quint16 Serial;
};

// A probe of the device type with the channels in order.
void MakeDevice(TVLTarget& d, quint8 type, std::initializer_list<TChannel> channels, quint8 typeAdd = 0)
{
    // The device type has to be set before the channels go in, because IsKorvan() is asked for
    // each insert. The serial 4779 and version 4100 come back in the labels as "#4779" and
    // "V4.100".
    d.Clear();
    d.MAIN.iTypeID = type;
    d.MAIN.iTypeIDAdd = typeAdd;
    d.MAIN.iSerialID = 4779;
    d.MAIN.iVersion = 4100;
    for (const TChannel& c : channels) {
        // Temperature and conductivity are picked out first. The >= test then relies on the
        // numeric order of the sensor ids: a kind from SENSOR_ID_ADC_020MA upwards gets the
        // current unit, and what remains counts as a level.
        const quint8 unit = c.Kind == SENSOR_ID_TMP ? UNIT_ID_TMP_C1000 : c.Kind == SENSOR_ID_CND ? UNIT_ID_CND_NS
                            : c.Kind >= SENSOR_ID_ADC_020MA                      ? UNIT_ID_AMP_UA
                                                                                 : UNIT_ID_LVL_MM10;
        d.InsertSenPrb(c.Type, c.Kind, unit, 2, c.Serial, 0, 0, 0, 0, 65000, 0, 100000, d.IsKorvan());
    }
}

QWidget* Child(QWidget& owner, const char* name)
{
    // Only direct children count, so a chain drawn into a nested widget is not found through its
    // outer parent. The result is null when no child has the name.
    return owner.findChild<QWidget*>(QString::fromLatin1(name), Qt::FindDirectChildrenOnly);
}

QRect Geo(QWidget& owner, const char* name)
{
    QWidget* w = Child(owner, name);
    // A missing child gives a null rectangle, so a comparison with a real module geometry fails as
    // an expectation instead of crashing the test.
    return w ? w->geometry() : QRect();
}

QString Bitmap(QWidget& owner, const char* name)
{
    auto* box = qobject_cast<TVLPaintBoxPB*>(Child(owner, name));
    return box ? box->What : QStringLiteral("<none>");
}

QString Caption(QWidget& owner, const char* name)
{
    auto* label = qobject_cast<QLabel*>(Child(owner, name));
    return label ? label->text() : QStringLiteral("<none>");
}

int ChainChildren(QWidget& owner)
{
    int n = 0;
    for (QWidget* w : owner.findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
        n += VLIsChainComponentName(w->objectName());
    return n;
}

}  // namespace

TEST(VLImagePB, AType1ProbeWithOneConductivityModuleStacksItsModules)
{
    TVLTarget d;
    MakeDevice(d, TYPE_ID_VLL10, {{TYPE_ID_VLM20, SENSOR_ID_CND, 812}});
    QWidget owner;
    // The starting value -1 is no row of the picture, so a position that DrawDevice leaves unset
    // shows up in the checks below.
    int batt = -1, logger = -1, first = -1;
    DrawDevice(&owner, d, 10, 10, batt, logger, first, false, true);
    EXPECT_EQ(batt, 54);
    EXPECT_EQ(logger, 82);
    EXPECT_EQ(first, 130);
    struct Row {
        const char* name;
        QRect geo;
        const char* bitmap;
    };
    // Each top follows from the heights above it: the cable head covers 10 to 54, the battery 54
    // to 82, the logger 82 to 126 and its separator 126 to 130. The battery separator is the
    // exception: it lies on the last 4 rows of the battery, at 78. A channel takes 28 + 4 = 32
    // rows, which puts the tail at 162.
    const Row rows[] = {
        {"PAINTBOX_TOP", {50, 10, 24, 44}, "MOD_CABLE"},      {"PAINTBOX_BATT", {50, 54, 24, 28}, "MOD_32"},
        {"PAINTBOX_SEP_BATT", {50, 78, 24, 4}, "MOD_SEP"},    {"PAINTBOX_DL", {50, 82, 24, 44}, "MOD_48"},
        {"PAINTBOX_SEP_DL", {50, 126, 24, 4}, "MOD_SEP"},     {"PAINTBOX_SEN_0", {50, 130, 24, 28}, "MOD_CND"},
        {"PAINTBOX_SEP_SEN_0", {50, 158, 24, 4}, "MOD_SEP"},  {"PAINTBOX_TAIL", {50, 162, 24, 16}, "MOD_TAIL_RECT"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(Geo(owner, r.name), r.geo);
        EXPECT_EQ(Bitmap(owner, r.name), QString::fromLatin1(r.bitmap));
    }
    // The type labels fill the 40 columns from the origin at 10 to the module column at 50, and
    // start on the same row as their module.
    EXPECT_EQ(Geo(owner, "TYPE_DL"), QRect(10, 82, 40, 30));
    EXPECT_EQ(Caption(owner, "TYPE_DL"), STR_Type(TYPE_ID_VLL10) + QStringLiteral(" #4779"));
    EXPECT_EQ(Geo(owner, "TYPE_SEN_0"), QRect(10, 130, 40, 30));
    EXPECT_EQ(Caption(owner, "TYPE_SEN_0"), STR_Type(TYPE_ID_VLM20) + QStringLiteral(" #812"));
    // Names stand to the right of the column, 8 pixels clear of it: 50 + 24 + 8 = 82.
    EXPECT_EQ(Geo(owner, "NAME_SEN_0"), QRect(82, 130, 100, 28));
    EXPECT_EQ(Caption(owner, "NAME_SEN_0"), STR_Sensor(SENSOR_ID_CND) + u'\n' + d.SEN[0].GetBaseRangeStr());
    EXPECT_EQ(Geo(owner, "NAME_BATT"), QRect(82, 54, 64, 28));
    EXPECT_EQ(Caption(owner, "NAME_BATT"), QStringLiteral("Batterie"));
    EXPECT_EQ(Geo(owner, "NAME_DL"), QRect(82, 82, 64, 28));
    EXPECT_EQ(Caption(owner, "NAME_DL"), QStringLiteral("Datenlogger"));
    // The version sits 13 rows below the top of the logger, 82 + 13 = 95, and so overlaps the
    // lower part of the NAME_DL label.
    EXPECT_EQ(Geo(owner, "VERSION_DL"), QRect(82, 95, 64, 28));
    EXPECT_EQ(Caption(owner, "VERSION_DL"), QStringLiteral("V4.100"));
    auto* version = qobject_cast<QLabel*>(Child(owner, "VERSION_DL"));
    EXPECT_EQ(version->palette().color(QPalette::WindowText), QColor(128, 128, 128));
    EXPECT_EQ(version->palette().color(QPalette::Window), QColor(192, 192, 192));
    EXPECT_TRUE(version->wordWrap());
    EXPECT_EQ(version->font().pointSizeF(), 8.0);
}

TEST(VLImagePB, ModulesJointsTailsAndNamesFollowTheChannels)
{
    struct Row {
        const char* what;
        quint8 type, typeAdd;
        std::vector<TChannel> channels;
        // Expected pictures of the modules and of the separators below them, one entry per
        // channel. The check loop runs over sen and uses the same index in sep and names, so the
        // three lists need equal lengths.
        QStringList sen, sep;
        const char* top;
        const char* tail;
        QList<int> names;  // tops of the name labels
        int tailTop;
    };
    const QStringList none;
    // Two channels of one module, with equal type and serial, are joined by MOD_SEPNONE; a
    // different serial alone brings back MOD_SEP. In the row with the unknown kind the names keep
    // their step of 32, but the missing module leaves only its separator's 4 rows, so the tail
    // stands at 130 + 32 + 4 + 32 = 198.
    const Row rows[] = {
        {"same module: a joint", TYPE_ID_VLL30, 0,
         {{TYPE_ID_VLM10, SENSOR_ID_LVL, 5}, {TYPE_ID_VLM10, SENSOR_ID_TMP, 5}}, {"MOD_PRS", "MOD_32"},
         {"MOD_SEPNONE", "MOD_SEP"}, "MOD_CABLE", "MOD_TAIL_ROUND", {130, 162}, 194},
        {"other serial: a separator", TYPE_ID_VLL30, 0,
         {{TYPE_ID_VLM10, SENSOR_ID_LVL, 5}, {TYPE_ID_VLM10, SENSOR_ID_TMP, 6}}, {"MOD_PRS", "MOD_32"},
         {"MOD_SEP", "MOD_SEP"}, "MOD_CABLE", "MOD_TAIL_ROUND", {130, 162}, 194},
        {"last of type 25: square tail", TYPE_ID_VLL10, 0, {{TYPE_ID_VLM18, SENSOR_ID_PRS, 7}, {25, SENSOR_ID_PHV, 8}},
         {"MOD_VLM18", "MOD_PHV"}, {"MOD_SEP", "MOD_SEP"}, "MOD_CABLE", "MOD_TAIL_RECT", {130, 162}, 194},
        {"VLM40 temperature and redox", TYPE_ID_VLL10, 0,
         {{TYPE_ID_VLM40, SENSOR_ID_TMP, 9}, {TYPE_ID_VLM22, SENSOR_ID_RDX, 10}}, {"MOD_VLM40", "MOD_PHV"},
         {"MOD_SEP", "MOD_SEP"}, "MOD_CABLE", "MOD_TAIL_RECT", {130, 162}, 194},
        {"an unknown kind keeps its name slot", TYPE_ID_VLL10, 0,
         {{TYPE_ID_VLM10, SENSOR_ID_LVL, 1}, {TYPE_ID_VLM50, SENSOR_ID_ADC_420MA, 2}, {TYPE_ID_VLM20, SENSOR_ID_CND, 3}},
         {"MOD_PRS", "<none>", "MOD_CND"}, {"MOD_SEP", "MOD_SEP", "MOD_SEP"}, "MOD_CABLE", "MOD_TAIL_RECT",
         {130, 162, 194}, 198},
        {"a bus device", TYPE_ID_VLL10, TYPE_ID_ADD_SARVIK, {{TYPE_ID_VLM10, SENSOR_ID_LVL, 1}}, {"MOD_PRS"},
         {"MOD_SEP"}, "BUS_TOP", "BUS_TAIL", {118}, 150},
        {"no channels", TYPE_ID_VLL10, 0, {}, none, none, "MOD_CABLE", "MOD_TAIL_ROUND", {}, 130},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        TVLTarget d;
        // MakeDevice takes an initializer_list, which a vector cannot be turned into, so the
        // device is made empty and the row's channels are inserted below. One unit serves for
        // them, as only pictures and tops are compared.
        MakeDevice(d, r.type, {});
        d.MAIN.iTypeIDAdd = r.typeAdd;
        for (const TChannel& c : r.channels)
            d.InsertSenPrb(c.Type, c.Kind, UNIT_ID_LVL_MM10, 2, c.Serial, 0, 0, 0, 0, 65000, 0, 100000, false);
        QWidget owner;
        const TVLChainLayout layout = DrawDevice(&owner, d, 10, 10, false, false);
        EXPECT_EQ(Bitmap(owner, "PAINTBOX_TOP"), QString::fromLatin1(r.top));
        for (int i = 0; i < r.sen.size(); ++i) {
            const QByteArray sen = "PAINTBOX_SEN_" + QByteArray::number(i);
            const QByteArray sep = "PAINTBOX_SEP_SEN_" + QByteArray::number(i);
            const QByteArray name = "NAME_SEN_" + QByteArray::number(i);
            EXPECT_EQ(Bitmap(owner, sen.constData()), r.sen[i]) << i;
            EXPECT_EQ(Bitmap(owner, sep.constData()), r.sep[i]) << i;
            EXPECT_EQ(Geo(owner, name.constData()).top(), r.names[i]) << i;
        }
        EXPECT_EQ(Bitmap(owner, "PAINTBOX_TAIL"), QString::fromLatin1(r.tail));
        EXPECT_EQ(Geo(owner, "PAINTBOX_TAIL").top(), r.tailTop);
        // A bus top is 32 rows high against 44 for the cable head, so the chain below it moves up
        // by 12, from 130 to 118.
        EXPECT_EQ(layout.FirstSenTop, r.typeAdd ? 118 : 130);
        // The last argument of DrawDevice was false here. The tests that pass true find a version
        // label.
        EXPECT_FALSE(Child(owner, "VERSION_DL"));
    }
}

TEST(VLImagePB, TypeLabelsNamesAndTheInterface)
{
    TVLTarget d;
    MakeDevice(d, TYPE_ID_VLI00, {{TYPE_ID_VLM10, SENSOR_ID_TMP, 3}, {TYPE_ID_VLM40, SENSOR_ID_TMP, 4}});
    // The alias replaces the sensor name in the label. Its angle brackets look like markup, hence
    // the separate check for plain text: text() returns the same string whichever format would be
    // used to show it.
    d.SEN[1].READ.ALIAS.sAlias = CP_FromUnicode(QStringLiteral("Wassertemp. <Brunnen 3>"));
    QWidget owner;
    DrawDevice(&owner, d, 10, 10, false, false);
    EXPECT_EQ(Caption(owner, "NAME_DL"), QStringLiteral("Interface"));
    EXPECT_FALSE(Child(owner, "TYPE_SEN_0"));  // a temperature module without its own type
    EXPECT_TRUE(Child(owner, "TYPE_SEN_1"));
    EXPECT_EQ(Caption(owner, "NAME_SEN_1"), QStringLiteral("Wassertemp. <Brunnen 3>"));
    EXPECT_EQ(qobject_cast<QLabel*>(Child(owner, "NAME_SEN_1"))->textFormat(), Qt::PlainText);
}

TEST(VLImagePB, ACompactProbeSharesOneBodyWithThePressureCellLast)
{
    TVLTarget d;
    MakeDevice(d, TYPE_ID_VLP10, {{TYPE_ID_VLM10, SENSOR_ID_TMP, 3}, {TYPE_ID_VLM10, SENSOR_ID_LVL, 3}});
    QWidget owner;
    const TVLChainLayout l = DrawDevice(&owner, d, 10, 10, false, true);
    // Here the battery joint follows the battery instead of lying on it: 54 + 28 = 82 for the
    // joint, 86 for the logger, which is 60 high, then 146 for its separator and 150 for the first
    // sensor.
    EXPECT_EQ(l.BattTop, 54);
    EXPECT_EQ(l.LoggerTop, 86);
    EXPECT_EQ(l.FirstSenTop, 150);
    EXPECT_EQ(Geo(owner, "TYPE_DL"), QRect(10, 54, 40, 30));
    EXPECT_EQ(Geo(owner, "PAINTBOX_SEP_BATT"), QRect(50, 82, 24, 4));
    EXPECT_EQ(Bitmap(owner, "PAINTBOX_SEP_BATT"), QStringLiteral("MOD_SEPNONE"));
    EXPECT_EQ(Geo(owner, "PAINTBOX_DL"), QRect(50, 86, 24, 60));
    EXPECT_EQ(Geo(owner, "PAINTBOX_SEP_DL"), QRect(50, 146, 24, 4));
    EXPECT_EQ(Bitmap(owner, "PAINTBOX_SEN_0"), QStringLiteral("MOD_32"));
    EXPECT_EQ(Bitmap(owner, "PAINTBOX_SEN_1"), QStringLiteral("MOD_PRS"));
    EXPECT_EQ(Geo(owner, "PAINTBOX_SEP_SEN_1"), QRect(50, 210, 24, 4));
    EXPECT_EQ(Geo(owner, "NAME_SEN_1"), QRect(82, 182, 100, 28));
    EXPECT_EQ(Geo(owner, "PAINTBOX_TAIL"), QRect(50, 214, 24, 16));
    EXPECT_FALSE(Child(owner, "TYPE_SEN_0"));
    // The same offset of 13 as on the stacked probes, counted from this logger's top: 86 + 13 =
    // 99.
    EXPECT_EQ(Geo(owner, "VERSION_DL"), QRect(82, 99, 64, 28));

    // A device type without a layout: the top only, the labels at row 0.
    TVLTarget other;
    MakeDevice(other, TYPE_ID_PSION, {{TYPE_ID_VLM10, SENSOR_ID_LVL, 1}});
    QWidget o2;
    const TVLChainLayout l2 = DrawDevice(&o2, other, 10, 10, false, false);
    EXPECT_EQ(l2.BattTop + l2.LoggerTop + l2.FirstSenTop, 0);
    EXPECT_TRUE(Child(o2, "PAINTBOX_TOP"));
    EXPECT_FALSE(Child(o2, "PAINTBOX_BATT"));
    EXPECT_EQ(Geo(o2, "NAME_BATT").top(), 0);
}

TEST(VLImagePB, TheKorvanLineLabelsOneOfEachPairOfInputs)
{
    TVLTarget d;
    MakeDevice(d, TYPE_ID_KRV10,
               {{TYPE_ID_VLM50, SENSOR_ID_ADC_420MA, 21}, {TYPE_ID_VLM50, SENSOR_ID_ADC_420MA, 21},
                {TYPE_ID_VLM50, SENSOR_ID_ADC_05V, 22}, {TYPE_ID_VLM10, SENSOR_ID_TMP, 23}});
    // The geometry below holds only for the Korvan line, so a device not recognised as one ends
    // the test here.
    ASSERT_TRUE(d.IsKorvan());
    QWidget owner;
    const TVLChainLayout l = DrawDevice(&owner, d, 10, 10, true, true);
    // The battery starts at 54 although no top is drawn. The 44 rows stay free, and the device's
    // type label uses the last 20 of them, from 34 to 54.
    EXPECT_EQ(l.BattTop, 54);
    EXPECT_EQ(l.LoggerTop, 82);
    EXPECT_EQ(l.FirstSenTop, 130);
    EXPECT_FALSE(Child(owner, "PAINTBOX_TOP"));
    EXPECT_EQ(Geo(owner, "PAINTBOX_BATT"), QRect(50, 54, 125, 28));
    EXPECT_EQ(Bitmap(owner, "PAINTBOX_BATT"), QStringLiteral("MOD_BATT_KDL"));
    EXPECT_EQ(Geo(owner, "PAINTBOX_SEP_BATT"), QRect(50, 78, 125, 4));
    EXPECT_EQ(Geo(owner, "PAINTBOX_DL"), QRect(50, 82, 125, 44));
    EXPECT_EQ(Geo(owner, "TYPE_DL"), QRect(50, 34, 125, 20));
    EXPECT_EQ(Geo(owner, "PAINTBOX_SEP_DL"), QRect(50, 126, 125, 4));
    // Analog inputs: a module each, the type on the first of a pair.
    EXPECT_EQ(Geo(owner, "PAINTBOX_SEN_0"), QRect(50, 130, 125, 28));
    EXPECT_EQ(Geo(owner, "PAINTBOX_SEP_SEN_0"), QRect(50, 158, 125, 4));
    EXPECT_EQ(Geo(owner, "PAINTBOX_SEN_1"), QRect(50, 162, 125, 28));
    EXPECT_EQ(Geo(owner, "PAINTBOX_SEN_2"), QRect(50, 194, 125, 28));
    EXPECT_EQ(Caption(owner, "TYPE_SEN_0"), STR_Type(TYPE_ID_VLM50) + QStringLiteral(" #21"));
    EXPECT_EQ(Caption(owner, "TYPE_SEN_1"), QString());
    EXPECT_EQ(Caption(owner, "TYPE_SEN_2"), STR_Type(TYPE_ID_VLM50) + QStringLiteral(" #22"));
    EXPECT_EQ(Geo(owner, "TYPE_SEN_2"), QRect(10, 194, 40, 30));
    // The temperature channel: no module, its joint and name label only.
    EXPECT_FALSE(Child(owner, "PAINTBOX_SEN_3"));
    EXPECT_FALSE(Child(owner, "TYPE_SEN_3"));
    // Input 2 ends with its joint at 222 to 226. The temperature channel adds only its own 4 rows,
    // so the tail follows at 230, while its name keeps the regular slot 130 + 3 * 32 = 226.
    EXPECT_EQ(Geo(owner, "PAINTBOX_SEP_SEN_3"), QRect(50, 226, 125, 4));
    EXPECT_EQ(Geo(owner, "PAINTBOX_TAIL"), QRect(50, 230, 125, 16));
    EXPECT_EQ(Geo(owner, "NAME_SEN_3"), QRect(182, 226, 110, 28));
    // An analog input carries its number, counted from 1, after the sensor name: index 2 reads as
    // 3.
    EXPECT_EQ(Caption(owner, "NAME_SEN_2"), STR_Sensor(SENSOR_ID_ADC_05V) + QStringLiteral(" 3\n") + d.SEN[2].GetBaseRangeStr());
    EXPECT_EQ(Caption(owner, "NAME_BATT"), QString());
    EXPECT_EQ(Geo(owner, "NAME_DL"), QRect(182, 82, 64, 28));
    EXPECT_EQ(qobject_cast<QLabel*>(Child(owner, "VERSION_DL"))->palette().color(QPalette::WindowText), QColor(0, 0, 0));

    // The same device with both flags off loses the type labels of its inputs and the version.
    QWidget quiet;
    DrawDevice(&quiet, d, 10, 10, false, false);
    EXPECT_FALSE(Child(quiet, "TYPE_SEN_0"));
    EXPECT_FALSE(Child(quiet, "VERSION_DL"));
}

TEST(VLImagePB, ClearFreesEverythingItMadeAndNothingElse)
{
    QWidget owner;
    ClearPB(&owner);  // nothing there: nothing happens
    ClearPB(nullptr);
    auto* own = new QLabel(&owner);
    own->setObjectName(QStringLiteral("LABEL_ERR_STATUS"));
    TVLTarget d;
    MakeDevice(d, TYPE_ID_VLL10, {{TYPE_ID_VLM10, SENSOR_ID_LVL, 1}, {TYPE_ID_VLM20, SENSOR_ID_CND, 2}});
    DrawDevice(&owner, d, 10, 10, false, true);
    DrawDevice(&owner, d, 10, 10, false, true);  // drawn twice: the names repeat
    // The index 12 lies beyond the channels of this device, so clearing has to recognise the label
    // by the form of its name and not by the channels drawn.
    CreateLabel(&owner, QStringLiteral("NAME_SEN_12"), 0, 0, 10, 10, clSilver, VL_CHAIN_LABEL_FONT, 8, clBlack, 0,
                true, Qt::AlignLeft, QString());
    // By the names used in these tests, one drawing makes ten boxes and at most eight labels. More
    // than 30 therefore needs both drawings to be present at once.
    EXPECT_GT(ChainChildren(owner), 30);
    ClearPB(&owner);
    // No event loop runs between the call and the count, so the children must be gone when ClearPB
    // returns; deletion put off with deleteLater would still be counted.
    EXPECT_EQ(ChainChildren(owner), 0);
    EXPECT_EQ(owner.findChild<QLabel*>(QStringLiteral("LABEL_ERR_STATUS")), own);
}

TEST(VLImagePB, ADeviceReportingMoreChannelsThanTheModelHoldsDrawsTheModelsChannels)
{
    TVLTarget d;
    MakeDevice(d, TYPE_ID_VLL10, {});
    for (int i = 0; i < TARGET_MAX_SEN; ++i)
        d.InsertSenPrb(TYPE_ID_VLM10, SENSOR_ID_LVL, UNIT_ID_LVL_MM10, 2, quint16(100 + i), 0, 0, 0, 0, 65000, 0,
                       100000, false);
    // Set after the inserts, which fill the model's channel array. From here the reported count is
    // larger than the array, and the drawing has to stop at the array's end.
    d.iNumOfSen = 12;  // as a damaged device file may say
    QWidget owner;
    const TVLChainLayout l = DrawDevice(&owner, d, 10, 10, false, false);
    EXPECT_TRUE(Child(owner, "NAME_SEN_7"));
    EXPECT_FALSE(Child(owner, "NAME_SEN_8"));
    // Eight channels of 32 rows each, not twelve: with the first sensor at 130 the tail stands at
    // 130 + 256 = 386.
    EXPECT_EQ(Geo(owner, "PAINTBOX_TAIL").top(), l.FirstSenTop + 8 * 32);
    for (const TVLChainItem& it : l.Items)
        EXPECT_TRUE(VLChainComponentNames().contains(it.Name)) << it.Name.toStdString();
    ClearPB(&owner);
    EXPECT_EQ(ChainChildren(owner), 0);
}

TEST(VLImagePB, ModulePicturesHaveTheirListedSizes)
{
    struct Row {
        const char* name;
        int w, h;
    };
    // The probe chain is built on these heights. MOD_CABLE with 44 rows, for example, puts the
    // battery at 10 + 44 = 54, so a picture of another size would no longer fit its box.
    const Row rows[] = {
        {"BUS_TOP", 24, 32},        {"MOD_CABLE", 24, 44},      {"MOD_32", 24, 28},        {"MOD_48", 24, 44},
        {"MOD_64", 24, 60},         {"MOD_SEP", 24, 4},         {"MOD_SEPNONE", 24, 4},    {"MOD_PRS", 24, 28},
        {"MOD_VLM18", 24, 28},      {"MOD_VLM40", 24, 28},      {"MOD_CND", 24, 28},       {"MOD_PHV", 24, 28},
        {"MOD_TAIL_RECT", 24, 16},  {"MOD_TAIL_ROUND", 24, 16}, {"BUS_TAIL", 24, 32},      {"MOD_BATT_KDL", 125, 28},
        {"KDL_LOG", 125, 44},       {"MOD_VLM50", 125, 28},     {"MOD_SEPNONE_KDL", 125, 4}, {"MOD_TAIL_KDL", 125, 3},
        {"VLNONE", 24, 30},         {"VLNONE_2", 24, 44},       {"MOD_32NONE", 24, 28},    {"MOD_CND_WTW", 24, 28},
        {"MOD_END", 24, 4},         {"MOD_SEPNONE2", 24, 4},    {"MOD_SEP_KDL", 125, 4},   {"TEST", 32, 32},
    };
    for (const Row& r : rows)
        EXPECT_EQ(VLPicture(QString::fromLatin1(r.name)).size(), QSize(r.w, r.h)) << r.name;
    EXPECT_TRUE(VLPicture(QStringLiteral("NO_SUCH_PICTURE")).isNull());
    // A name with a path in it is not followed, even though its last part is a listed picture.
    EXPECT_TRUE(VLPicture(QStringLiteral("../pictures/MOD_32")).isNull());
    // The probe bodies: a white light edge, a black shadow edge, grey between, on silver.
    const QImage m = VLPicture(QStringLiteral("MOD_32"));
    // The mask drops the alpha byte, which QImage::pixel returns in the top 8 bits.
    EXPECT_EQ(m.pixel(0, 10) & 0xFFFFFF, 0xC0C0C0u);
    EXPECT_EQ(m.pixel(4, 10) & 0xFFFFFF, 0xFFFFFFu);
    EXPECT_EQ(m.pixel(12, 10) & 0xFFFFFF, 0x808080u);
    EXPECT_EQ(m.pixel(19, 10) & 0xFFFFFF, 0x000000u);
    // The size is asserted first because the loop indexes up to 4.
    ASSERT_EQ(VLCtrlGridImages().size(), 5);
    for (int i : {0, 1, 4})
        EXPECT_EQ(VLCtrlGridImages()[i].size(), QSize(16, 16)) << i;
}

TEST(VLImagePB, ScreenshotOfBothLayouts)
{
    QWidget host;
    host.resize(620, 330);
    QPalette pal = host.palette();
    pal.setColor(QPalette::Window, QColor(192, 192, 192));
    host.setPalette(pal);
    host.setAutoFillBackground(true);
    TVLTarget probe;
    MakeDevice(probe, TYPE_ID_VLL30,
               {{TYPE_ID_VLM18, SENSOR_ID_LVL, 1021}, {TYPE_ID_VLM10, SENSOR_ID_TMP, 1021},
                {TYPE_ID_VLM20, SENSOR_ID_CND, 2230}, {TYPE_ID_VLM22, SENSOR_ID_PHV, 3001}});
    DrawDevice(&host, probe, 10, 10, false, true);
    // The second device gets a parent of its own, because both chains use the same object names
    // and the same origin. Its modules start at 250 + 50 = 300 in the host.
    auto* right = new QWidget(&host);
    right->setGeometry(250, 0, 370, 330);
    TVLTarget korvan;
    MakeDevice(korvan, TYPE_ID_KRV30,
               {{TYPE_ID_VLM50, SENSOR_ID_ADC_420MA, 55}, {TYPE_ID_VLM50, SENSOR_ID_ADC_420MA, 55},
                {TYPE_ID_VLM50, SENSOR_ID_ADC_05V, 56}});
    korvan.SEN[1].READ.ALIAS.sAlias = "Abfluss Wehr";
    DrawDevice(right, korvan, 10, 10, true, true);
    const QImage img = VLTest_Render(host);
    VLTest_SaveArtefact(img, QStringLiteral("device_chain"));
    // scaled() does not smooth by default, so each pixel of the small modules stays a sharp block
    // in the enlarged picture.
    VLTest_SaveArtefact(img.scaled(img.size() * 3), QStringLiteral("device_chain_x3"));
}
