/*
 * Builds the tabbed dialog for the columns and number formats of the measurement table and moves
 * its settings between controls, record and registry. Family decides which of DataQDL and DataWDL
 * is used and which controls exist. The helpers spin, unitBox and check register each widget under
 * its object name, and SetData and GetData find it again by that name. Execute calls FormShow,
 * which fills record and controls from defaults and registry, then runs the dialog; closing with
 * OK reaches done, which reads the controls back into the record and saves it.
 */
#include "ViewerOptionsTabDlg.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

#include "VLCnvDecl.h"
#include "VLDecl.h"
#include "VLSetOfPrb.h"

namespace {

// The edits' arrows step from 0 to 100; a typed value beyond is held there too, so the
// one-byte fields of the probe family never wrap.
constexpr int kMaxDigits = 100;

// List position of a level mode and back: the relative mode has no choice of its own.
int prsModeIndex(int mode)
{
    // Modes 2, 3 and 4 sit at positions 1, 2 and 3; anything else shows as position 0. Mode 3 goes
    // to position 2 and comes back as 3, while mode 1 shows at position 0 and comes back as 0.
    return mode >= 2 && mode <= 4 ? mode - 1 : 0;
}

int prsModeOfIndex(int index)
{
    // The range test also covers -1, which checkedId gives when no button is checked; that becomes
    // mode 0.
    return index >= 1 && index <= 3 ? index + 1 : 0;
}

}  // namespace

// Family is set before the body runs because createSensorPage already depends on it. At the end
// the record gets its defaults, but the controls do not: they are filled by SetData, which
// FormShow reaches through SetDefaults and LoadFromRegistry. Saving before that would overwrite
// the defaults with the state of the fresh widgets.
TViewerOptionsTabDlgForm::TViewerOptionsTabDlgForm(TViewerFamily family, QWidget* parent) : QDialog(parent), Family(family)
{
    setObjectName(QStringLiteral("OptionsTabDlgForm"));
    setWindowTitle(QStringLiteral("Einstellungen Messdaten-Tabelle"));
    auto* v = new QVBoxLayout(this);
    CnvPages = new QTabWidget(this);
    CnvPages->setObjectName(QStringLiteral("CnvPages"));
    CnvPages->addTab(createTimePage(), QStringLiteral("&Datum/Uhrzeit"));
    CnvPages->addTab(createSensorPage(),
                     family == TViewerFamily::QDL ? QStringLiteral("&Sensoren") : QStringLiteral("&Sonden"));
    // The input controls exist for this family only, so SetData and GetData may look them up only
    // in their WDL branch.
    if (family == TViewerFamily::WDL)
        CnvPages->addTab(createInputPage(), QStringLiteral("&Eingänge"));
    v->addWidget(CnvPages);
    auto* buttons = new QDialogButtonBox(this);
    BtnOK = buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    BtnOK->setObjectName(QStringLiteral("BtnOK"));
    BtnCancel = buttons->addButton(QStringLiteral("Abbruch"), QDialogButtonBox::RejectRole);
    BtnCancel->setObjectName(QStringLiteral("BtnCancel"));
    // QDialog's accept and reject both end in the virtual done, so the saving in the override
    // below needs no slot of its own.
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    v->addWidget(buttons);
    // The leading :: is needed: inside the class the plain name finds the member SetDefaults,
    // which takes no record and hides the free functions.
    if (family == TViewerFamily::QDL)
        ::SetDefaults(DataQDL);
    else
        ::SetDefaults(DataWDL);
}

// Registers the box under its object name, the key by which Spin finds it. Names must therefore be
// unique across all pages; a second box of the same name would replace the first in the map, and
// the first would no longer be filled or read.
QSpinBox* TViewerOptionsTabDlgForm::spin(QWidget* parent, const char* name)
{
    auto* s = new QSpinBox(parent);
    s->setObjectName(QLatin1String(name));
    s->setRange(0, kMaxDigits);
    fSpins.insert(s->objectName(), s);
    return s;
}

// The sensor id is kept beside the box because a list position means a unit only together with its
// sensor. setCommon and getCommon take the id from fBoxKinds to convert between the two. The items
// must stay in the order SET_UnitOfSensor gives them, since the position is handed to
// SET_UnitIDOfSensor.
QComboBox* TViewerOptionsTabDlgForm::unitBox(QWidget* parent, const char* name, quint8 sensorID)
{
    auto* b = new QComboBox(parent);
    b->setObjectName(QLatin1String(name));
    QStringList units;
    SET_UnitOfSensor(sensorID, units);
    b->addItems(units);
    fBoxes.insert(b->objectName(), b);
    fBoxKinds.insert(b->objectName(), sensorID);
    return b;
}

QCheckBox* TViewerOptionsTabDlgForm::check(QWidget* parent, const char* name, const QString& text)
{
    auto* c = new QCheckBox(text, parent);
    c->setObjectName(QLatin1String(name));
    fChecks.insert(c->objectName(), c);
    return c;
}

// The page has no parent at first; addTab in the constructor hands it to the tab widget. Each
// optional column has its check box on the left and a group with its format on the right, which
// enableGroups switches.
QWidget* TViewerOptionsTabDlgForm::createTimePage()
{
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("TabTime"));
    auto* g = new QGridLayout(page);
    g->addWidget(check(page, "WithIndex", QStringLiteral("Datensatz-&Nummer")), 0, 0, 1, 2);

    auto group = [&](const char* name, const QString& title) {
        auto* box = new QGroupBox(title, page);
        box->setObjectName(QLatin1String(name));
        return box;
    };
    // The edit is passed as a reference to the pointer, so the lambda sets the member itself.
    // setCommon and getCommon use these two edits directly and not by name.
    auto maskRow = [&](QGroupBox* box, QLineEdit*& edit, const char* name, const QString& label, const QString& hint) {
        auto* h = new QHBoxLayout(box);
        auto* l = new QLabel(label, box);
        edit = new QLineEdit(box);
        edit->setObjectName(QLatin1String(name));
        edit->setToolTip(hint);
        l->setBuddy(edit);
        h->addWidget(l);
        h->addWidget(edit, 1);
    };
    g->addWidget(check(page, "WithDate", QStringLiteral("&Datum")), 1, 0);
    GroupDate = group("GroupDate", QString());
    maskRow(GroupDate, EditDateMask, "EditDateMask", QStringLiteral("&Format"),
            QString::fromUtf8("gültige Zeichen: d m y . / ,"));
    g->addWidget(GroupDate, 1, 1);
    g->addWidget(check(page, "WithTime", QStringLiteral("&Uhrzeit")), 2, 0);
    GroupTime = group("GroupTime", QString());
    maskRow(GroupTime, EditTimeMask, "EditTimeMask", QStringLiteral("F&ormat"),
            QString::fromUtf8("gültige Zeichen: h n s : . , "));
    g->addWidget(GroupTime, 2, 1);

    auto unitRow = [&](QGroupBox* box, const char* unit, const char* prec, const QString& unitLabel,
                       const QString& precLabel) {
        auto* h = new QGridLayout(box);
        // Not made with unitBox, because these are units of time and belong to no sensor. The box
        // goes into fBoxes but gets no entry in fBoxKinds, and its position is converted with the
        // time unit functions instead.
        auto* b = new QComboBox(box);
        b->setObjectName(QLatin1String(unit));
        QStringList units;
        SET_UnitOfTimeLong(units);
        b->addItems(units);
        fBoxes.insert(b->objectName(), b);
        auto* ul = new QLabel(unitLabel, box);
        ul->setBuddy(b);
        h->addWidget(ul, 0, 0);
        h->addWidget(b, 0, 1);
        QSpinBox* s = spin(box, prec);
        auto* pl = new QLabel(precLabel, box);
        pl->setBuddy(s);
        h->addWidget(pl, 1, 0);
        h->addWidget(s, 1, 1);
        h->addWidget(new QLabel(QStringLiteral("Stellen"), box), 1, 2);
    };
    g->addWidget(check(page, "WithTimeDiff", QStringLiteral("&Abstand zur vorherigen Messung")), 3, 0);
    GroupDiff = group("GroupDiff", QString());
    unitRow(GroupDiff, "UnitTimeDiff", "EditTimeDiffPrec", QStringLiteral("E&inheit"), QString::fromUtf8("A&uflösung"));
    g->addWidget(GroupDiff, 3, 1);
    g->addWidget(check(page, "WithTimeOffs", QStringLiteral("&Zeitabstand zur ersten Messung")), 4, 0);
    GroupOffs = group("GroupOffs", QString());
    unitRow(GroupOffs, "UnitTimeOffs", "EditTimeOffsPrec", QStringLiteral("&Einheit"), QString::fromUtf8("Au&flösung"));
    g->addWidget(GroupOffs, 4, 1);
    g->setRowStretch(5, 1);
    // This comes last because enableGroups reads all four check boxes and all four groups,
    // whichever box was toggled. toggled also fires when setCommon changes a box, so the groups
    // follow loaded values as well as clicks.
    for (const char* c : {"WithDate", "WithTime", "WithTimeDiff", "WithTimeOffs"})
        connect(Check(QLatin1String(c)), &QCheckBox::toggled, this, &TViewerOptionsTabDlgForm::enableGroups);
    return page;
}

// Both families share the level group and the four probe sensors; QDL gets a further group for its
// own sensors. SetData and GetData make the same distinction, so a row added for one family
// belongs in that family's branch there.
QWidget* TViewerOptionsTabDlgForm::createSensorPage()
{
    const bool qdl = Family == TViewerFamily::QDL;
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("TabPB"));
    auto* v = new QVBoxLayout(page);

    auto* prs = new QGroupBox(QStringLiteral("Pegel-/Drucksensoren"), page);
    auto* pg = new QGridLayout(prs);
    auto* modes = new QGroupBox(QStringLiteral("Ausgabe als"), prs);
    modes->setObjectName(QStringLiteral("PrsMode"));
    auto* mv = new QVBoxLayout(modes);
    PrsMode = new QButtonGroup(this);
    const QString modeTexts[] = {QString::fromUtf8("&Druck/Pegel ü. Sensor"), QStringLiteral("Abstich bzgl. &ROK"),
                                 QStringLiteral("Abstich bzgl. &GOK"), QString::fromUtf8("Pegel über &Normal-Null")};
    // The button id is the list position that prsModeIndex and prsModeOfIndex translate, not the
    // mode stored in the record. Reordering the texts means changing both functions.
    for (int i = 0; i < 4; ++i) {
        auto* r = new QRadioButton(modeTexts[i], modes);
        PrsMode->addButton(r, i);
        mv->addWidget(r);
    }
    pg->addWidget(modes, 0, 0, 3, 1);
    const std::tuple<const char*, QString, QString> rows[] = {
        {"BoxPrsUnit", QStringLiteral("&Einheit"), QString()},
        {"EditPrsPrec", QString::fromUtf8("&Auflösung"), QStringLiteral("Stellen")},
        {"EditPrsLen", QString::fromUtf8("&Länge"), QStringLiteral("Stellen (inkl. Komma)")}};
    int r = 0;
    for (const auto& [name, label, tail] : rows) {
        // Only the first row is a unit list, the others are number boxes, so the unit has to stay
        // first in rows. The cast gives both branches a common type, which the compiler does not
        // find for two different widget pointers.
        QWidget* w = r == 0 ? static_cast<QWidget*>(unitBox(prs, name, SENSOR_ID_PRS)) : spin(prs, name);
        auto* l = new QLabel(label, prs);
        l->setBuddy(w);
        pg->addWidget(l, r, 1);
        pg->addWidget(w, r, 2);
        if (!tail.isEmpty())
            pg->addWidget(new QLabel(tail, prs), r, 3);
        ++r;
    }
    v->addWidget(prs);

    // Adds one group with a row per sensor. A row without a unit name has no unit list: it shows a
    // fixed text, its kind is not used, and the label's shortcut goes to the length box instead.
    auto grid = [&](const QString& title, const std::vector<std::tuple<QString, const char*, quint8, const char*, const char*>>& items) {
        auto* box = new QGroupBox(title, page);
        auto* g = new QGridLayout(box);
        g->addWidget(new QLabel(QStringLiteral("Einheiten"), box), 0, 1);
        g->addWidget(new QLabel(QString::fromUtf8("Länge"), box), 0, 2);
        g->addWidget(new QLabel(QString::fromUtf8("Auflösung"), box), 0, 3);
        g->addWidget(new QLabel(QStringLiteral("Stellen"), box), 0, 4);
        int row = 1;
        for (const auto& [label, unit, kind, len, prec] : items) {
            auto* l = new QLabel(label, box);
            g->addWidget(l, row, 0);
            if (unit) {
                QComboBox* b = unitBox(box, unit, kind);
                l->setBuddy(b);
                g->addWidget(b, row, 1);
            } else {
                g->addWidget(new QLabel(QStringLiteral("wie Sensoreinstell."), box), row, 1);
            }
            QSpinBox* ls = spin(box, len);
            if (!unit)
                l->setBuddy(ls);
            g->addWidget(ls, row, 2);
            g->addWidget(spin(box, prec), row, 3);
            ++row;
        }
        v->addWidget(box);
    };
    grid(qdl ? QStringLiteral("Sensoren in Sonden") : QStringLiteral("Andere Sensoren in Sonden"),
         {{QStringLiteral("&Temperatur"), "BoxTmpUnit", SENSOR_ID_TMP, "EditTmpLen", "EditTmpPrec"},
          {QString::fromUtf8("&Leitfähigkeit"), "BoxCndUnit", SENSOR_ID_CND, "EditCndLen", "EditCndPrec"},
          {QStringLiteral("&PH-Wert"), "BoxPhvUnit", SENSOR_ID_PHV, "EditPhvLen", "EditPhvPrec"},
          {QStringLiteral("&Redox"), "BoxRdxUnit", SENSOR_ID_RDX, "EditRdxLen", "EditRdxPrec"}});
    // The sensor ids given here must be the ones SetData and GetData pass for BoxADIUnit and
    // BoxADVUnit. With another id the chosen position would be looked up in a different sensor's
    // units.
    if (qdl)
        grid(QStringLiteral("Korvan Sensoren"),
             {{QStringLiteral("End&werte"), nullptr, 0, "EditKRVLen", "EditKRVPrec"},
              {QStringLiteral("Analog &0-20mA"), "BoxADIUnit", SENSOR_ID_ADC_020MA, "EditADILen", "EditADIPrec"},
              {QStringLiteral("Analog 0-&10V"), "BoxADVUnit", SENSOR_ID_ADC_05V, "EditADVLen", "EditADVPrec"}});
    v->addStretch(1);
    return page;
}

// Called for the WDL family only. These values have no counterpart in setCommon and getCommon;
// SetData and GetData handle them by name in their WDL branch.
QWidget* TViewerOptionsTabDlgForm::createInputPage()
{
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("TabSen"));
    auto* v = new QVBoxLayout(page);
    auto* ai = new QGroupBox(QStringLiteral("Analog-IN"), page);
    auto* ag = new QGridLayout(ai);
    const std::tuple<const char*, QString, QString> rows[] = {
        {"EditAILen", QString::fromUtf8("&Länge"), QStringLiteral("Stellen (inkl. Komma)")},
        {"EditAIPrec", QString::fromUtf8("&Auflösung"), QStringLiteral("Stellen")}};
    int r = 0;
    for (const auto& [name, label, tail] : rows) {
        QSpinBox* s = spin(ai, name);
        auto* l = new QLabel(label, ai);
        l->setBuddy(s);
        ag->addWidget(l, r, 0);
        ag->addWidget(s, r, 1);
        ag->addWidget(new QLabel(tail, ai), r, 2);
        ++r;
    }
    v->addWidget(ai);
    auto* di = new QGroupBox(QStringLiteral("Digital-IN"), page);
    auto* dg = new QGridLayout(di);
    dg->addWidget(check(di, "CheckBoxDIVal", QStringLiteral("Als &Digitalwert ausgeben (0/1)")), 0, 0, 1, 3);
    QSpinBox* len = spin(di, "EditDILen");
    auto* l = new QLabel(QString::fromUtf8("&Länge"), di);
    l->setBuddy(len);
    dg->addWidget(l, 1, 0);
    dg->addWidget(len, 1, 1);
    dg->addWidget(new QLabel(QStringLiteral("Stellen"), di), 1, 2);
    v->addWidget(di);
    v->addStretch(1);
    return page;
}

// Loading and saving both take the key from here, so they cannot drift apart.
QString TViewerOptionsTabDlgForm::Key() const
{
    return TAB_OptionsKey(Family == TViewerFamily::QDL ? QStringLiteral("QDL") : QStringLiteral("WDL"));
}

// A disabled group keeps its contents, and getCommon reads them all the same. Switching a column
// off therefore does not lose its mask, unit or precision.
void TViewerOptionsTabDlgForm::enableGroups()
{
    GroupDate->setEnabled(Check(QStringLiteral("WithDate"))->isChecked());
    GroupTime->setEnabled(Check(QStringLiteral("WithTime"))->isChecked());
    GroupDiff->setEnabled(Check(QStringLiteral("WithTimeDiff"))->isChecked());
    GroupOffs->setEnabled(Check(QStringLiteral("WithTimeOffs"))->isChecked());
}

// The fields both records share, under the same names.
template <class R>
void TViewerOptionsTabDlgForm::setCommon(const R& r)
{
    Check(QStringLiteral("WithIndex"))->setChecked(r.WithIndex);
    Check(QStringLiteral("WithDate"))->setChecked(r.WithDate);
    Check(QStringLiteral("WithTime"))->setChecked(r.WithTime);
    Check(QStringLiteral("WithTimeDiff"))->setChecked(r.WithTimeDiff);
    Check(QStringLiteral("WithTimeOffs"))->setChecked(r.WithTimeOffs);
    EditDateMask->setText(r.DateFormat);
    EditTimeMask->setText(r.TimeFormat);
    Box(QStringLiteral("UnitTimeDiff"))->setCurrentIndex(SET_IndexOfTimeUnitID(quint8(r.TimeDiffUnit)));
    Box(QStringLiteral("UnitTimeOffs"))->setCurrentIndex(SET_IndexOfTimeUnitID(quint8(r.TimeOffsUnit)));
    // The group is exclusive, so checking one button releases the previous one.
    if (QAbstractButton* b = PrsMode->button(prsModeIndex(int(r.PrsMode))))
        b->setChecked(true);
    // The values are widened to int, so one table serves both records whatever the width of their
    // fields.
    const std::pair<const char*, int> spins[] = {
        {"EditTimeDiffPrec", r.TimeDiffPrec}, {"EditTimeOffsPrec", r.TimeOffsPrec}, {"EditPrsPrec", r.PrsPrec},
        {"EditPrsLen", r.PrsLen},   {"EditTmpLen", r.TmpLen}, {"EditTmpPrec", r.TmpPrec}, {"EditCndLen", r.CndLen},
        {"EditCndPrec", r.CndPrec}, {"EditPhvLen", r.PhvLen}, {"EditPhvPrec", r.PhvPrec}, {"EditRdxLen", r.RdxLen},
        {"EditRdxPrec", r.RdxPrec}};
    // setValue holds the number within the range set by spin: a stored 250 shows as 100, and the
    // next OK stores 100.
    for (const auto& [name, value] : spins)
        Spin(QLatin1String(name))->setValue(value);
    const std::pair<const char*, int> units[] = {
        {"BoxPrsUnit", r.PrsUnit}, {"BoxTmpUnit", r.TmpUnit}, {"BoxCndUnit", r.CndUnit},
        {"BoxPhvUnit", r.PhvUnit}, {"BoxRdxUnit", r.RdxUnit}};
    // A negative position would leave the box without a selection, so qMax shows the first unit
    // instead.
    for (const auto& [name, unit] : units)
        Box(QLatin1String(name))->setCurrentIndex(qMax<int>(0, SET_IndexOfUnitID(fBoxKinds.value(QLatin1String(name)), quint8(unit))));
}

// The reverse of setCommon. A shared field has to be handled in both: if it were missing here, the
// dialog would show it, but OK would save the old value. TNum is the number type of the record at
// hand, taken from PrsLen, so the same code fills byte and int fields. The 0 to 100 of the number
// boxes fits either.
template <class R>
void TViewerOptionsTabDlgForm::getCommon(R& r) const
{
    using TNum = std::remove_reference_t<decltype(r.PrsLen)>;
    r.WithIndex = Check(QStringLiteral("WithIndex"))->isChecked();
    r.WithDate = Check(QStringLiteral("WithDate"))->isChecked();
    r.WithTime = Check(QStringLiteral("WithTime"))->isChecked();
    r.WithTimeDiff = Check(QStringLiteral("WithTimeDiff"))->isChecked();
    r.WithTimeOffs = Check(QStringLiteral("WithTimeOffs"))->isChecked();
    r.DateFormat = EditDateMask->text();
    r.TimeFormat = EditTimeMask->text();
    // currentIndex is -1 when nothing is selected. Cast straight to quint8 that would become
    // position 255; qMax makes it 0, the first unit.
    r.TimeDiffUnit = TNum(SET_UnitIDOfTime(quint8(qMax(0, Box(QStringLiteral("UnitTimeDiff"))->currentIndex()))));
    r.TimeOffsUnit = TNum(SET_UnitIDOfTime(quint8(qMax(0, Box(QStringLiteral("UnitTimeOffs"))->currentIndex()))));
    r.PrsMode = TNum(prsModeOfIndex(PrsMode->checkedId()));
    const auto value = [this](const char* name) { return TNum(Spin(QLatin1String(name))->value()); };
    r.TimeDiffPrec = value("EditTimeDiffPrec");
    r.TimeOffsPrec = value("EditTimeOffsPrec");
    r.PrsPrec = value("EditPrsPrec");
    r.PrsLen = value("EditPrsLen");
    r.TmpLen = value("EditTmpLen");
    r.TmpPrec = value("EditTmpPrec");
    r.CndLen = value("EditCndLen");
    r.CndPrec = value("EditCndPrec");
    r.PhvLen = value("EditPhvLen");
    r.PhvPrec = value("EditPhvPrec");
    r.RdxLen = value("EditRdxLen");
    r.RdxPrec = value("EditRdxPrec");
    // Turns the selected position back into a unit id with the sensor id unitBox stored for this
    // box, so it suits only boxes made by unitBox.
    const auto unit = [this](const char* name) {
        const QString n = QLatin1String(name);
        return TNum(SET_UnitIDOfSensor(fBoxKinds.value(n), quint8(qMax(0, Box(n)->currentIndex()))));
    };
    r.PrsUnit = unit("BoxPrsUnit");
    r.TmpUnit = unit("BoxTmpUnit");
    r.CndUnit = unit("BoxCndUnit");
    r.PhvUnit = unit("BoxPhvUnit");
    r.RdxUnit = unit("BoxRdxUnit");
}

// Copies the record into the controls and changes nothing in the record. After a direct change to
// DataQDL or DataWDL this has to run before the dialog is saved, because SaveToRegistry reads the
// controls first.
void TViewerOptionsTabDlgForm::SetData()
{
    if (Family == TViewerFamily::QDL) {
        setCommon(DataQDL);
        Spin(QStringLiteral("EditKRVLen"))->setValue(DataQDL.KRVLen);
        Spin(QStringLiteral("EditKRVPrec"))->setValue(DataQDL.KRVPrec);
        Spin(QStringLiteral("EditADILen"))->setValue(DataQDL.ADILen);
        Spin(QStringLiteral("EditADIPrec"))->setValue(DataQDL.ADIPrec);
        Spin(QStringLiteral("EditADVLen"))->setValue(DataQDL.ADVLen);
        Spin(QStringLiteral("EditADVPrec"))->setValue(DataQDL.ADVPrec);
        Box(QStringLiteral("BoxADIUnit"))->setCurrentIndex(qMax<int>(0, SET_IndexOfUnitID(SENSOR_ID_ADC_020MA, DataQDL.ADIUnit)));
        Box(QStringLiteral("BoxADVUnit"))->setCurrentIndex(qMax<int>(0, SET_IndexOfUnitID(SENSOR_ID_ADC_05V, DataQDL.ADVUnit)));
    } else {
        setCommon(DataWDL);
        Spin(QStringLiteral("EditAILen"))->setValue(DataWDL.AILen);
        Spin(QStringLiteral("EditAIPrec"))->setValue(DataWDL.AIPrec);
        Spin(QStringLiteral("EditDILen"))->setValue(DataWDL.DILen);
        Check(QStringLiteral("CheckBoxDIVal"))->setChecked(DataWDL.DIVal);
    }
}

// The reverse of SetData; both must name the same controls in the same family branch. The casts to
// quint8 lose nothing, because spin limits the values to 100.
void TViewerOptionsTabDlgForm::GetData()
{
    if (Family == TViewerFamily::QDL) {
        getCommon(DataQDL);
        DataQDL.KRVLen = quint8(Spin(QStringLiteral("EditKRVLen"))->value());
        DataQDL.KRVPrec = quint8(Spin(QStringLiteral("EditKRVPrec"))->value());
        DataQDL.ADILen = quint8(Spin(QStringLiteral("EditADILen"))->value());
        DataQDL.ADIPrec = quint8(Spin(QStringLiteral("EditADIPrec"))->value());
        DataQDL.ADVLen = quint8(Spin(QStringLiteral("EditADVLen"))->value());
        DataQDL.ADVPrec = quint8(Spin(QStringLiteral("EditADVPrec"))->value());
        DataQDL.ADIUnit = SET_UnitIDOfSensor(SENSOR_ID_ADC_020MA, quint8(qMax(0, Box(QStringLiteral("BoxADIUnit"))->currentIndex())));
        DataQDL.ADVUnit = SET_UnitIDOfSensor(SENSOR_ID_ADC_05V, quint8(qMax(0, Box(QStringLiteral("BoxADVUnit"))->currentIndex())));
    } else {
        getCommon(DataWDL);
        DataWDL.AILen = Spin(QStringLiteral("EditAILen"))->value();
        DataWDL.AIPrec = Spin(QStringLiteral("EditAIPrec"))->value();
        DataWDL.DILen = Spin(QStringLiteral("EditDILen"))->value();
        DataWDL.DIVal = Check(QStringLiteral("CheckBoxDIVal"))->isChecked();
    }
}

// Resets record and controls together. The registry stays as it is until the dialog is saved.
void TViewerOptionsTabDlgForm::SetDefaults()
{
    if (Family == TViewerFamily::QDL)
        ::SetDefaults(DataQDL);
    else
        ::SetDefaults(DataWDL);
    SetData();
}

void TViewerOptionsTabDlgForm::LoadFromRegistry()
{
    if (Family == TViewerFamily::QDL)
        ::LoadFromRegistry(Key(), DataQDL);
    else
        ::LoadFromRegistry(Key(), DataWDL);
    SetData();
}

// Takes the values from the controls and not from the record as it stands, so whatever the caller
// put into the record without SetData is overwritten here.
bool TViewerOptionsTabDlgForm::SaveToRegistry()
{
    GetData();
    return Family == TViewerFamily::QDL ? ::SaveToRegistry(Key(), DataQDL) : ::SaveToRegistry(Key(), DataWDL);
}

// The defaults come first so that loading starts from them and not from what the last use left in
// the record. Refilling the controls also drops edits from a cancelled use. enableGroups is called
// explicitly because toggled fires only on a change: in a new dialog a box that is unchecked and
// stays unchecked sends no signal, and its group would remain enabled.
void TViewerOptionsTabDlgForm::FormShow()
{
    SetDefaults();
    LoadFromRegistry();
    enableGroups();
    CnvPages->setCurrentIndex(0);
}

// When this returns Accepted, done has already read the controls, so the record holds the new
// settings. After a cancel it still holds what FormShow loaded.
int TViewerOptionsTabDlgForm::Execute()
{
    FormShow();
    return exec();
}

// OK, cancel and Escape all arrive here, and only OK saves. Saving comes before QDialog::done, so
// that slots on accepted or finished already see the updated record.
void TViewerOptionsTabDlgForm::done(int result)
{
    if (result == QDialog::Accepted)
        SaveToRegistry();
    QDialog::done(result);
}
