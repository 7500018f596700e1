// The two-channel probe's device panel and recording panel as data: the module chain,
// the rows and the refresh button, the battery steps, the probe clock against the
// recording's moments of a UTC probe, the interval rows by state and program, and the
// greying that reaches the pictures.
#include <gtest/gtest.h>

#include "KestroAddOn.h"
#include "KestroPages.h"
#include "KestroPanel.h"
#include "KestroTestSupport.h"
#include "KestroVariant.h"
#include "ProbeDraw.h"
#include "ProbeMain.h"
#include "ProbeReadRange.h"
#include "ProbeValues.h"
#include "VLDateFormat.h"
#include "VLString.h"
#include "VLTime.h"
#include "VLTimeUTC.h"

namespace {

// The text of a named control as the routines set it last; "<none>" when unset.
QString textOf(const TProbePageCtrls& controls, const char* name)
{
    QString text = QStringLiteral("<none>");
    for (const TProbePageCtrl& c : controls)
        if (c.Name == QLatin1String(name) && c.Text)
            text = *c.Text;
    return text;
}

// Hangs a recording on the model probe's clock. The first value lies two hours back, the last ten
// minutes back, and program 0 has been running for a day with an interval of 900 seconds. Tests
// pass the recording state they need and then change single fields.
void recording(TVLTarget& t, int state, bool utc = false)
{
    // The model has to be set up first, because the times below are offsets from its Time.iActual.
    KestroModel(t, 4100, utc);
    t.STATUS.iRecStatus = quint8(state);
    t.STATUS.iFlags = 0x01;
    t.Time.iFirst = t.Time.iActual - 7200;
    t.Time.iLast = t.Time.iActual - 600;
    t.READ.iActiveCtrl = 0;
    TCtrl& c = t.READ.CTRL[0];
    c.iOptions = 1;
    c.DELTA = 900;
    c.Start = t.Time.iActual - 86400;
    // This stop time stands for a program without an end: the control rows show it as "unbegrenzt"
    // instead of a date.
    c.Stop = 0x7FFFFFFF;
}

}  // namespace

TEST(KestroPanel, PressureThenTemperatureGivesOneChainOfCellsTheRowsAndTheRefreshButton)
{
    TVLTarget t;
    KestroModel(t, 4100, false);
    const TProbePanelLayout l = KestroDrawProbe(t, 1);
    // The cells are 48 pixels apart: battery at 106, logger at 154 and 202, first channel at 250,
    // second at 298, tail at 346. The other y values in this test follow from this: the tail's
    // bevel starts 2 pixels above the tail cell, at 344, and the refresh button 10 pixels below
    // its top edge, at 356.
    EXPECT_EQ(l.BattTop, 106);
    EXPECT_EQ(l.LoggerTop, 154);
    EXPECT_EQ(l.FirstSenTop, 250);

    QStringList cells;
    for (const TPanelCtrl& c : l.Controls)
        if (c.Kind == TPanelCtrlKind::Image) {
            // The images are collected in the order the controls were added, so the comparison
            // below checks the sequence of the chain as well as its parts. The shared x position
            // of 58 keeps the cells in one column.
            cells << c.Image;
            EXPECT_EQ(c.Bounds.x(), 58) << qPrintable(c.Name);
        }
    EXPECT_EQ(cells, (QStringList{"CABLE", "TOP_UPDATE", "MOD_UPDATE", "MOD_UPDATE", "MOD_UPDATE", "MOD_UPDATE",
                                  "MOD_UPDATE", "MOD_TAIL_ROUND_WC_UPDATE"}));
    EXPECT_EQ(l.Find(QStringLiteral("IMAGE_TAIL"))->Bounds.y(), 346);
    EXPECT_EQ(l.Find(QStringLiteral("TYPE_DL"))->Bounds, QRect(10, 106, 48, 32));
    EXPECT_EQ(l.Find(QStringLiteral("NAME_SEN_1"))->Bounds, QRect(114, 298, 100, 32));
    EXPECT_EQ(l.Find(QStringLiteral("VERSION_DL"))->Text, QStringLiteral("V4,100"));
    // The logger has a TYPE row, the two channels have none, so a lookup by these names has to
    // come back empty.
    EXPECT_EQ(l.Find(QStringLiteral("TYPE_SEN_0")), nullptr);
    EXPECT_EQ(l.Find(QStringLiteral("TYPE_SEN_1")), nullptr);

    // The pressure channel shows four values under LVL names, the temperature channel two under
    // SEN names. The null checks make sure that neither channel also gets rows of the other kind.
    for (int j = 0; j < 4; ++j)
        EXPECT_NE(l.Find(QStringLiteral("PROBE_VAL_0_LVL_%1").arg(j)), nullptr) << j;
    EXPECT_EQ(l.Find(QStringLiteral("PROBE_VAL_0_SEN_0")), nullptr);
    for (int j = 0; j < 2; ++j)
        EXPECT_NE(l.Find(QStringLiteral("PROBE_VAL_1_SEN_%1").arg(j)), nullptr) << j;
    EXPECT_EQ(l.Find(QStringLiteral("PROBE_VAL_1_LVL_0")), nullptr);

    const TPanelCtrl* tail = l.Find(QStringLiteral("BEVEL_TAIL"));
    ASSERT_NE(tail, nullptr);
    EXPECT_EQ(tail->Bounds.y(), 344);
    // The bevel has two possible lengths, depending on whether the probe has the alarm option, so
    // the expected width is taken from the same target.
    EXPECT_EQ(tail->Bounds.width(), t.UseAlarmOption() ? VLPanel::BEVEL_LEN_AL : VLPanel::BEVEL_LEN);
    const TPanelCtrl* refresh = l.Find(QStringLiteral("BUTTON_REFRESH"));
    ASSERT_NE(refresh, nullptr);
    EXPECT_EQ(refresh->Bounds, QRect(228, 356, 120, 32));
    EXPECT_EQ(refresh->Action, QStringLiteral("Refresh"));
    EXPECT_EQ(refresh->Text, QStringLiteral("Aktualisieren"));
    EXPECT_EQ(refresh->Hint, QStringLiteral("Messwerte aktualisieren"));
    // The window grows to the tail; the button below it does not count.
    EXPECT_EQ(l.Bottom, 346);
    for (const char* n : {"LABEL_VAL_BATT", "LABEL_REC_STATUS", "LABEL_FLAG_STATUS", "LABEL_ERR_STATUS"})
        EXPECT_EQ(l.Find(QLatin1String(n))->FontName, QStringLiteral("Segoe UI")) << n;
}

TEST(KestroPanel, TheRefreshButtonTakesTheImageOfTheColourGroup)
{
    TVLTarget t;
    KestroModel(t, 4100, false);
    // Groups 1 and 3 share one image, so four groups give three different pictures.
    const std::pair<int, const char*> rows[] = {{0, "refresh-or"}, {1, "refresh-bl"}, {2, "refresh-gn"}, {3, "refresh-bl"}};
    for (const auto& [group, image] : rows)
        EXPECT_EQ(KestroDrawProbe(t, group).Find(QStringLiteral("BUTTON_REFRESH"))->Image, QLatin1String(image))
            << group;
}

TEST(KestroPanel, BatteryStepsWithTheLevelInBracketsBelowTheWarningLimits)
{
    TVLTarget t;
    KestroModel(t, 4100, false);
    const struct {
        int Percent;
        const char* Text;
        QRgb Color;
    } rows[] = {{0, " Batterie leer ! [0%]", 0xFF0000},
                {5, " Batterie fast leer ! [5%]", 0xFF0000},
                {10, " Batterie schwach ! [10%]", 0x000000},
                {90, "90%", 0x000000},
                {91, "91%", 0x008000}};
    for (const auto& r : rows) {
        const TProbeValueView v = ProbeDrawValue(t, r.Percent, false);
        EXPECT_EQ(v.Batt.Text, QString::fromUtf8(r.Text)) << r.Percent;
        EXPECT_EQ(v.Batt.Color, r.Color) << r.Percent;
    }
}

TEST(KestroPanel, AUtcProbeShowsItsClockInUtcAndTheRecordingsMomentsInLocalTime)
{
    TVLTarget t;
    recording(t, 5, true);
    const TProbePageCtrls status = KestroDrawStatusPage(t, false);
    const TProbePageCtrls data = KestroDrawDataInfo(t);
    TVLTarget control;
    recording(control, 5, true);
    // Without a next measurement the control rows fall back on the program's own times, which is
    // what this second target is for. With iNext set they would name the next measurement instead.
    control.Time.iNext = 0;
    const TProbePageCtrls ctrl = KestroDrawControl(control, false);
    // Formats a probe time as it stands, while the lambda after it shifts the time from UTC to
    // local first. Which of the two an expectation uses tells which conversion the routine has to
    // make for that label.
    const auto raw = [](quint32 time) {
        return FormatDateTime(QStringLiteral("dd.mm.yyyy, hh:mm:ss"), TIME_GetWin32Time(time));
    };
    const auto local = [](quint32 time) {
        return FormatDateTime(QStringLiteral("dd.mm.yyyy, hh:mm:ss"), TIME_GetWin32Time(TIME_UTCToLocal(time)));
    };
    // The tests run in Central European time: the two differ.
    ASSERT_NE(raw(t.Time.iActual), local(t.Time.iActual));
    EXPECT_EQ(textOf(status, "LabelRecSystime"), raw(t.Time.iActual));
    EXPECT_EQ(PageFind(status, QStringLiteral("LabelRecSystime"))->FontColor, QRgb(0x008080));
    EXPECT_EQ(textOf(data, "LabelRecTimeFirst"), local(t.Time.iFirst));
    EXPECT_EQ(textOf(data, "LabelRecTimeLast"), local(t.Time.iLast));
    EXPECT_EQ(textOf(data, "LabelV7x"), QStringLiteral("NEIN"));
    EXPECT_EQ(textOf(data, "LabelUTC"), QStringLiteral("Systemzeit ist UTC"));

    // The same row changes its meaning with the state: in state 4 it shows the program's start, in
    // state 5 its stop. Both are moments of the recording and so appear in local time.
    control.STATUS.iRecStatus = 4;
    EXPECT_EQ(textOf(KestroDrawControl(control, false), "LabelRecControlTime"), local(control.READ.CTRL[0].Start));
    control.READ.CTRL[0].Stop = t.Time.iActual + 3600;
    control.STATUS.iRecStatus = 5;
    EXPECT_EQ(textOf(KestroDrawControl(control, false), "LabelRecControlTime"), local(control.READ.CTRL[0].Stop));
    // The controls in ctrl were drawn before the stop time was changed above, so they still
    // describe the program without an end.
    EXPECT_EQ(textOf(ctrl, "LabelRecControlWhat"), QStringLiteral("Laufzeit bis"));
    EXPECT_EQ(textOf(ctrl, "LabelRecControlTime"), QStringLiteral("unbegrenzt"));

    TVLTarget next;
    recording(next, 5, true);
    next.Time.iNext = next.Time.iActual + 300;
    const TProbePageCtrls n = KestroDrawDataInfo(next);
    EXPECT_EQ(textOf(n, "LabelRecControlWhat"), QString::fromUtf8("Nächste Messung"));
    EXPECT_EQ(textOf(n, "LabelRecControlTime"), local(next.Time.iNext));

    TVLTarget plain;
    // The counterpart without UTC: the stored times are local already and have to be shown
    // unshifted. A conversion applied regardless of the probe's setting would fail here.
    recording(plain, 5, false);
    EXPECT_EQ(textOf(KestroDrawDataInfo(plain), "LabelRecTimeFirst"), raw(plain.Time.iFirst));
    EXPECT_EQ(textOf(KestroDrawDataInfo(plain), "LabelUTC"), QStringLiteral("Systemzeit ist lokale Zeit"));
    EXPECT_EQ(textOf(KestroDrawDataInfo(plain), "LabelV7x"), QStringLiteral("JA"));
}

TEST(KestroPanel, TheIntervalRowsByStateAndProgram)
{
    const QString notDefined = QStringLiteral("nicht definiert");
    const QString next = QString::fromUtf8("Nächste Messung");
    // A suspended recording has no next measurement, whatever its program.
    for (int state : {6, 7}) {
        TVLTarget t;
        recording(t, state);
        // A next measurement a minute ahead is set on purpose, to show that the suspended state
        // takes precedence over a time that is present.
        t.Time.iNext = t.Time.iActual + 60;
        for (const TProbePageCtrls& c : {KestroDrawControl(t, false), KestroDrawDataInfo(t)}) {
            EXPECT_EQ(textOf(c, "LabelRecControlWhat"), next) << state;
            EXPECT_EQ(textOf(c, "LabelRecControlTime"), notDefined) << state;
        }
    }
    // No active program: 255 says so, and an index beyond the programs is taken alike.
    for (int active : {255, 40, 41}) {
        TVLTarget t;
        recording(t, 4);
        t.Time.iNext = 0;
        t.READ.iActiveCtrl = quint8(active);
        const TProbePageCtrls c = KestroDrawControl(t, false);
        EXPECT_EQ(textOf(c, "LabelRecControl"), notDefined) << active;
        EXPECT_EQ(textOf(c, "LabelRecControlWhat"), QStringLiteral("Startzeit ")) << active;
        EXPECT_EQ(textOf(c, "LabelRecControlTime"), notDefined) << active;
        // The running state would show the stop time of the active program. With no valid program
        // there is none to look up, so the row has to stay undefined rather than read from a wrong
        // entry.
        t.STATUS.iRecStatus = 5;
        EXPECT_EQ(textOf(KestroDrawControl(t, false), "LabelRecControlTime"), notDefined) << active;
    }
    TVLTarget t;
    recording(t, 5);
    EXPECT_EQ(textOf(KestroDrawControl(t, false), "LabelRecControlName"), QStringLiteral("Messtakt"));
    EXPECT_EQ(textOf(KestroDrawControl(t, false), "LabelRecControl"), GetDeltaStr(900));
    // The second argument adds the raw number of seconds in brackets, here 900, behind the
    // readable interval.
    EXPECT_EQ(textOf(KestroDrawControl(t, true), "LabelRecControl"), GetDeltaStr(900) + QStringLiteral(" [900]"));
    // The option value picks the form of the row: 1 shows the interval, 2 a measuring table with
    // its name in brackets, 4 a manual recording. The interval of 900 is still stored but no
    // longer shown.
    t.READ.CTRL[0].iOptions = 2;
    t.READ.CTRL[0].sName = "Hochwasser";
    EXPECT_EQ(textOf(KestroDrawControl(t, false), "LabelRecControl"), QStringLiteral("Messtabelle [Hochwasser]"));
    t.READ.CTRL[0].iOptions = 4;
    EXPECT_EQ(textOf(KestroDrawControl(t, false), "LabelRecControl"), QStringLiteral("manuell"));
    // Below state 2 the rows are only emptied.
    t.STATUS.iRecStatus = 1;
    EXPECT_EQ(textOf(KestroDrawControl(t, false), "LabelRecControl"), QString());
    EXPECT_TRUE(KestroDrawDataInfo(t).empty());
    EXPECT_TRUE(KestroDrawLocation(t).empty());
}

TEST(KestroPanel, TheLocationShowsTheRecordedChannelsAndTheReferences)
{
    TVLTarget t;
    recording(t, 5);
    t.READ.sName = "Brunnen 3";
    t.READ.INFO.sMPName = "GWM 12";
    // With just channel 0 marked as recorded, the channel label has to hold that sensor's name
    // alone, without the second name or a separator.
    t.SEN[0].bIsRec = true;
    t.SEN[1].bIsRec = false;
    const TProbePageCtrls c = KestroDrawLocation(t);
    EXPECT_EQ(PageFind(c, QStringLiteral("GroupMP"))->Visible, std::optional<bool>(true));
    EXPECT_EQ(textOf(c, "LabelRecNameRec"), QStringLiteral("Brunnen 3"));
    EXPECT_EQ(textOf(c, "LabelMPName"), QStringLiteral("GWM 12"));
    EXPECT_EQ(textOf(c, "LabelRecSenMask"), STR_Sensor(t.SEN[0].iSensorID));
    EXPECT_EQ(textOf(c, "LabelGOK"), QStringLiteral("nicht definiert"));
    EXPECT_EQ(textOf(c, "LabelIsTOCDefined"), QStringLiteral("nicht definiert"));
}

TEST(KestroPanel, GreyingReachesTheWellAndThresholdPicturesAndGivesTheWellMessageItsRedBack)
{
    TProbeMain m(TVLCommandLine(QStringList{}), std::make_shared<const TKestroVariant>());
    KestroModel(m.QDL, 4100, false);
    m.QDL.STATUS.iRecStatus = 5;
    // No connect runs in this test, so the pressure sensor and the connected flag are filled in by
    // hand from the model.
    m.PrsExist = m.QDL.ExistPrsSensor();
    m.PrsSensor = m.QDL.GetPrsSensor();
    m.IsConnected = true;
    // The core runs on a view without a window that notes what it is told. The cast throws if a
    // different view is in place, so the test cannot go on with the wrong object.
    auto& view = dynamic_cast<TProbeNullView&>(m.View());
    auto& addOn = static_cast<TKestroAddOn&>(m.AddOn());
    addOn.Ghost();
    EXPECT_TRUE(view.PicturesGhosted);
    EXPECT_TRUE(view.Water.Visible);
    EXPECT_EQ(view.FontColors[QStringLiteral("PanelWater")], VLKestro::Grey);
    EXPECT_EQ(view.FontColors[QStringLiteral("LabelRecSystime")], VLKestro::Grey);
    // Greying uses two shades: silver for the measured values on the device panel, grey for the
    // labels and the well message. UnGhost has to restore different colours too, black for the
    // values and red for the message.
    EXPECT_EQ(view.FontColors[QStringLiteral("PROBE_VAL_1_SEN_0")], VLKestro::Silver);
    addOn.UnGhost();
    EXPECT_FALSE(view.PicturesGhosted);
    EXPECT_EQ(view.FontColors[QStringLiteral("PanelWater")], VLKestro::Red);
    EXPECT_EQ(view.FontColors[QStringLiteral("PROBE_VAL_1_SEN_0")], VLKestro::Black);

    // The drawing routines are this probe's: its panel, its recording labels.
    m.Draw().DrawConnectedDevice();
    // The view keeps the last panel and controls handed to it, so these lookups show which
    // variant's drawing routines ran. A label named LabelSystime, without the "Rec", must not turn
    // up.
    EXPECT_NE(view.Panel.Find(QStringLiteral("BUTTON_REFRESH")), nullptr);
    m.Draw().DrawStatus();
    EXPECT_NE(view.Control(QStringLiteral("LabelRecSystime")), nullptr);
    EXPECT_EQ(view.Control(QStringLiteral("LabelSystime")), nullptr);
    EXPECT_EQ(view.Control(QStringLiteral("GroupValue"))->Visible, std::optional<bool>(true));
}
