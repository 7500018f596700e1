// The QDL viewer's graph list: the curves a device offers, their stored and built-in
// looks, and the viewer's copy of the graph settings seeded once and written alone.
#include <QFile>
#include <gtest/gtest.h>

#include "ProbeGraphDefaults.h"
#include "ProbeGraphFile.h"
#include "VLDecl.h"
#include "VLTarget.h"
#include "VLTestHome.h"
#include "VLXMLParser.h"
#include "ViewerQDLGraph.h"

namespace {

class ViewerQDLGraphTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A level channel with its references (depth, ground and sea datum) and a
        // temperature channel without a reference.
        t.MAIN.iTypeID = TYPE_ID_VLL10;
        t.InsertSenPrb(TYPE_ID_VLM10, SENSOR_ID_LVL, UNIT_ID_LVL_MM10, 2, 1, 0, 0, 0, 0, 60000, 0, 60000, false);
        t.InsertSenPrb(TYPE_ID_VLM10, SENSOR_ID_TMP, 0, 2, 2, 0, 0, 0, 0, 60000, 0, 60000, false);
        // Bits 0 and 1 mark both channels as recorded. The mask has to be set before
        // AssignRecStatusToSen, which carries it over to the channels.
        t.READ.MASK.Words[0] = 0b11;
        t.AssignRecStatusToSen();
        t.SEN[0].READ.CALC.iUnitID[0] = UNIT_ID_LVL_M;
        t.READ.INFO.iROKUnit = UNIT_ID_LVL_MM;
        t.READ.INFO.iGOKUnit = UNIT_ID_LVL_MM;
    }
    // Reduces each curve to its channel index and mode, so the lists can be compared for content
    // and order without their looks.
    QList<std::pair<int, int>> Curves(const QList<TVLGraphElemVLL>& elems) const
    {
        QList<std::pair<int, int>> c;
        for (const TVLGraphElemVLL& e : elems)
            c.append({e.iSensorIdx, e.iModeID});
        return c;
    }

    // Stands before own and copy, because members are initialised in the order of declaration and
    // both paths are built from home.Root().
    TVLTestHome home;
    TVLTarget t;
    TVLXMLParser xml;
    const QString own = home.Root() + QStringLiteral("/GP123401.XML");
    const QString copy = home.Root() + QStringLiteral("/GP123401_MNG.XML");
};

}  // namespace

TEST_F(ViewerQDLGraphTest, AFirstViewWritesTheDefaultsWithTheStoredLooks)
{
    // A stored default of level curves in mode 0 (kind 0x20, mode 0: "200_").
    TVLGraphElemVLL stored;
    stored.iUnitID = UNIT_ID_LVL_M;
    stored.iColor = 0x123456;
    stored.iLineID = 3;
    stored.iDotID = 5;
    stored.iOptions = GRP_OPT_LINES | GRP_OPT_BIGSYM | GRP_OPT_SHOWN;
    // Must be stored before LoadElements, which takes the default for the level curve in mode 0
    // from there.
    ASSERT_TRUE(SaveGraphElemToRegistry(SENSOR_ID_LVL, 0, stored));
    // The prefix is the kind in hexadecimal followed by the mode: kind 0x10 with mode 2 gives
    // "102_".
    EXPECT_EQ(GraphElemRegPrefix(SENSOR_ID_PRS, 2), "102_");
    TViewerQDLGraph g(t);
    g.LoadElements(xml, own, copy);
    EXPECT_FALSE(QFile::exists(own)) << "the recording's own file is never written";
    const QList<TVLGraphElemVLL> file = ProbeGraphReadXml(xml, copy);
    // The pairs are channel and mode. The level channel gives its plain curve and one for each of
    // its three references, the temperature channel only the plain one.
    EXPECT_EQ(Curves(file), (QList<std::pair<int, int>>{{0, 0}, {0, 2}, {0, 3}, {0, 4}, {1, 0}}));
    EXPECT_EQ(file, t.GRAPHIC.MainList());
    for (const TVLGraphElemVLL& e : file)
        EXPECT_TRUE(e.iOptions & GRP_OPT_SHOWN);
    EXPECT_EQ(file[0].iColor, 0x123456);
    EXPECT_EQ(file[0].iDotID, 5);
    EXPECT_EQ(file[0].iOptions, GRP_OPT_LINES | GRP_OPT_BIGSYM | GRP_OPT_SHOWN);
    // The others take the built-in look in the colours of their kind and mode.
    EXPECT_EQ(file[1].iColor, ViewerQDLGrpAutoColor(SENSOR_ID_LVL, 2));
    // The colour is laid out as 0x00BBGGRR, so 0x808000 is blue 0x80, green 0x80 and no red. Read
    // as RGB it would be olive, and the red 0x0000FF below would be blue.
    EXPECT_EQ(file[1].iColor, 0x808000) << "teal as a Windows colour";
    EXPECT_EQ(file[2].iColor, 0x800000) << "navy";
    EXPECT_EQ(file[3].iColor, 0x008000) << "green";
    EXPECT_EQ(file[4].iColor, 0x0000FF) << "red temperature";
    EXPECT_EQ(file[1].iLineID, 1);
    EXPECT_EQ(file[1].iDotID, 2);
    EXPECT_EQ(g.Model().Count(), 5);
}

TEST_F(ViewerQDLGraphTest, ACopyLosesUnknownChannelsAndGainsMissingCurves)
{
    QList<TVLGraphElemVLL> written(3);
    written[0].iSensorIdx = 1;
    written[0].iOptions = GRP_OPT_SHOWN;
    written[1].iSensorIdx = 6;  // no such channel
    written[2].iSensorIdx = 0;
    written[2].iModeID = 3;
    ASSERT_TRUE(ProbeGraphSaveToXml(xml, copy, written));
    const QByteArray bytes = TVLTestHome::ReadFile(copy);
    TViewerQDLGraph g(t);
    // Channel 6 is dropped, the other two entries keep their order, and the missing reference
    // modes 2 and 4 are appended. The level channel's plain curve, mode 0, is missing from the
    // file too but is not added.
    g.LoadElements(xml, own, copy);
    // The file's order first, then what the level channel offers and the file lacks.
    EXPECT_EQ(Curves(t.GRAPHIC.MainList()), (QList<std::pair<int, int>>{{1, 0}, {0, 3}, {0, 2}, {0, 4}}));
    EXPECT_EQ(TVLTestHome::ReadFile(copy), bytes) << "reading the copy does not write it";
}

TEST_F(ViewerQDLGraphTest, TheRecordingsFileSeedsTheCopyAndDamageGivesTheDefaults)
{
    QList<TVLGraphElemVLL> ownList(1);
    ownList[0].iSensorIdx = 1;
    ownList[0].iColor = 0x00AA00;
    ASSERT_TRUE(ProbeGraphSaveToXml(xml, own, ownList));
    const QByteArray ownBytes = TVLTestHome::ReadFile(own);
    {
        // A target of its own without the reference units set in SetUp, so the level channel
        // offers no reference curves that could be added to the list.
        TVLTarget fresh;
        fresh.MAIN.iTypeID = TYPE_ID_VLL10;
        fresh.InsertSenPrb(TYPE_ID_VLM10, SENSOR_ID_LVL, 0, 2, 1, 0, 0, 0, 0, 60000, 0, 60000, false);
        fresh.InsertSenPrb(TYPE_ID_VLM10, SENSOR_ID_TMP, 0, 2, 2, 0, 0, 0, 0, 60000, 0, 60000, false);
        fresh.READ.MASK.Words[0] = 0b11;
        fresh.AssignRecStatusToSen();
        TViewerQDLGraph g(fresh);
        // No copy exists yet, so the recording's file is taken over as it is.
        g.LoadElements(xml, own, copy);
        EXPECT_EQ(TVLTestHome::ReadFile(copy), ownBytes) << "copied byte for byte";
        // The one curve of the file and no more: the level channel's plain curve is not added when
        // a file leaves it out.
        ASSERT_EQ(fresh.GRAPHIC.MainList().size(), 1);
        EXPECT_EQ(fresh.GRAPHIC.MainList()[0].iColor, 0x00AA00);
    }
    // The text breaks off inside the first element, so it cannot be read as a curve list.
    TVLTestHome::WriteFile(copy, "<GRAPHIC Num=\"1\"><ELEMENT><SensorIdx>x");
    TViewerQDLGraph g(t);
    g.LoadElements(xml, own, copy);
    // The recording's own file is still there with its one curve, so five curves show that a
    // damaged copy is replaced by the defaults and not seeded a second time.
    EXPECT_EQ(t.GRAPHIC.MainList().size(), 5) << "the defaults";
    EXPECT_EQ(ProbeGraphReadXml(xml, copy), t.GRAPHIC.MainList()) << "the damaged copy replaced";
    EXPECT_EQ(TVLTestHome::ReadFile(own), ownBytes);
}
