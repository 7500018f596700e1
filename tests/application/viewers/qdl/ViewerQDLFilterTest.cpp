// The QDL viewer's record filter: the options dialog's values, refusals and stored
// choice, the progress dialog's run, stop and failure, and the filtered view switched
// on and off in the window.
#include <QButtonGroup>
#include <QCheckBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTimeEdit>

#include "MainUnit.h"
#include "VLSettings.h"
#include "VLTestImages.h"
#include "VLTestModalGuard.h"
#include "VLEditComp.h"
#include "ViewerFilterDlg.h"
#include "ViewerFilterOptions.h"
#include "ViewerOptionsFilterDlg.h"
#include "ViewerQDLFixture.h"

namespace {

// The stored choice is read back under this key; another viewer family has its own key, so the
// tests can tell the two apart.
const QString kKey = ViewerSettingsKey(TViewerFamily::QDL);

// Twelve records 30 s apart from 2024-01-01 00:00:00, values 100, 101, ...
QByteArray HalfMinuteData(int records = 12)
{
    QByteArray data;
    // Record r lies 30 * r seconds after midnight, so with twelve records the last one (r = 11) is
    // at 00:05:30 with the values 111 and 211.
    for (int r = 0; r < records; ++r)
        data += vlrectest::Record(vlrectest::Limn(2024, 1, 1) + quint32(30 * r),
                                  {quint16(100 + r), quint16(200 + r)});
    return data;
}

std::vector<quint32> TimesOf(const QByteArray& file)
{
    std::vector<quint32> t;
    // The 2 is the number of channels and must match the records HalfMinuteData builds; another
    // count would cut the bytes at the wrong places and give false times.
    for (const vlrectest::TRec& r : vlrectest::Records(file, 2))
        t.push_back(r.Time);
    return t;
}

class ViewerQDLFilterTest : public ViewerQDLTest {
protected:
    // Folder belongs to the base class, which is constructed first, so it can be used in this
    // initialiser.
    const QString FdlPath = Folder + QStringLiteral("DP123401.FDL");

    void WriteHalfMinutes()
    {
        // Writes the device for two channels and creates the folder, but also an hourly data file
        // of one record. The half-minute data must therefore be written afterwards, to replace
        // that file.
        WriteRecording(2, 1);
        TVLTestHome::WriteFile(DataPath, HalfMinuteData());
    }
};

}  // namespace

TEST(ViewerFilterOptions, IntervalChoicesGiveTheirSecondsAndTheCustomOneItsValue)
{
    // The position in the array is the interval's index in the options, so the order matters, and
    // the array needs an entry for each index below VIEWER_FILTER_CUSTOM.
    const qint32 seconds[] = {60, 300, 600, 900, 1800, 3600, 7200, 21600, 43200, 86400, 604800};
    TViewerFilterOptions o;
    // Differs from each fixed choice, so a fixed choice that wrongly took the custom value would
    // show in the loop.
    o.FilterSpecial = 90;
    for (int i = 0; i < VIEWER_FILTER_CUSTOM; ++i) {
        o.FilterInterval = i;
        EXPECT_EQ(ViewerFilterSeconds(o), seconds[i]) << i;
    }
    o.FilterInterval = VIEWER_FILTER_CUSTOM;
    EXPECT_EQ(ViewerFilterSeconds(o), 90);
    // The filter divides by the interval: none below one second reaches it.
    for (qint32 bad : {0, -1, -3600}) {
        o.FilterSpecial = bad;
        EXPECT_EQ(ViewerFilterRefusal(o), kViewerFilterBadInterval) << bad;
    }
    // One second is the smallest interval accepted; with the range still at the whole file nothing
    // else can be refused.
    o.FilterSpecial = 1;
    EXPECT_EQ(ViewerFilterRefusal(o), QString());
    o.FilterRange = 1;
    // A span needs an end after its start: equal ends are refused although the interval of 1 is
    // valid.
    o.FilterFrom = o.FilterTo = 5000;
    EXPECT_EQ(ViewerFilterRefusal(o), kViewerFilterBadSpan);
    // From and To still hold 5000, yet they are neither checked nor used: the whole file runs from
    // 0 to the largest qint32.
    o.FilterRange = 0;
    EXPECT_EQ(ViewerFilterRefusal(o), QString()) << "the whole file has no span to check";
    EXPECT_EQ(ViewerFilterFrom(o), 0);
    EXPECT_EQ(ViewerFilterTo(o), 2147483647);
}

TEST_F(ViewerQDLFilterTest, FirstUseOffersTheDefaultsAndTheDataFilesSpan)
{
    TOptionsFilterDlgForm dlg(TViewerFamily::QDL);
    dlg.fFrom = qint32(vlrectest::Limn(2024, 1, 1, 6, 0));
    dlg.fTo = qint32(vlrectest::Limn(2024, 1, 2, 18, 30));
    // Fills the controls from the settings, or from fFrom and fTo when nothing is stored, so both
    // must be set before. The dialog need not be shown for this.
    dlg.Prepare();
    EXPECT_EQ(dlg.RGroup->checkedId(), 0);
    EXPECT_EQ(dlg.FilterGroup->checkedId(), 0);
    EXPECT_EQ(dlg.IntervalGroup->checkedId(), 0);
    EXPECT_EQ(dlg.EditInterval->text(), "3600");
    EXPECT_EQ(dlg.EditTOffs->text(), "0");
    EXPECT_FALSE(dlg.GroupFromTo->isEnabled());
    EXPECT_FALSE(dlg.GroupSpecial->isEnabled());
    EXPECT_EQ(dlg.EditFromDate->date(), QDate(2024, 1, 1));
    EXPECT_EQ(dlg.EditToTime->time(), QTime(18, 30));
    // The date fields show the data file's span, but with the whole file chosen the options ignore
    // them and give the open limits.
    const TViewerFilterOptions o = dlg.Options();
    EXPECT_EQ(ViewerFilterFrom(o), 0);
    EXPECT_EQ(ViewerFilterTo(o), 2147483647);
    dlg.IntervalGroup->button(VIEWER_FILTER_CUSTOM)->click();
    dlg.RGroup->button(1)->click();
    EXPECT_TRUE(dlg.GroupSpecial->isEnabled());
    EXPECT_TRUE(dlg.GroupFromTo->isEnabled());
    EXPECT_EQ(dlg.EditInterval->palette().color(QPalette::Base), QColor(Qt::yellow));
    dlg.show();
    VLTest_SaveArtefact(VLTest_Render(dlg), "viewer_filter_options");
}

TEST_F(ViewerQDLFilterTest, CancelStoresNothingAndRefusalsKeepTheDialogOpen)
{
    TOptionsFilterDlgForm dlg(TViewerFamily::QDL);
    dlg.fFrom = 1000;
    dlg.fTo = 2000;
    // The handler must be in place before Execute, which blocks in the modal dialog until one of
    // its buttons closes it.
    VLTest_OnModal<TOptionsFilterDlgForm>([](TOptionsFilterDlgForm& d) {
        d.IntervalGroup->button(3)->click();
        d.BtnCancel->click();
    });
    EXPECT_NE(dlg.Execute(), QDialog::Accepted);
    // The handler had picked interval 3 before cancelling, so a dialog that stored its state on
    // Cancel would have left this value behind.
    EXPECT_FALSE(TVLSettings(kKey).ValueExists(QStringLiteral("FilterInterval")));

    struct TRow {
        int Range;
        QString Interval;
        QString Message;
    };
    // The first row has a valid interval, so the span alone is refused. The others choose the
    // whole file, where the equal ends set below do not count and the interval is the reason. Text
    // that is no number is refused like a zero.
    const TRow rows[] = {{1, "3600", kViewerFilterBadSpan}, {0, "0", kViewerFilterBadInterval},
                         {0, "-5", kViewerFilterBadInterval}, {0, "abc", kViewerFilterBadInterval}};
    for (const TRow& row : rows) {
        // Each row must give exactly one message, so those of the row before are dropped.
        boxes.Texts.clear();
        dlg.Prepare();
        // open() returns at once, unlike Execute, so the test can work the dialog and look at it
        // after the refused OK.
        dlg.open();
        dlg.RGroup->button(row.Range)->click();
        dlg.IntervalGroup->button(VIEWER_FILTER_CUSTOM)->click();
        dlg.EditInterval->setText(row.Interval);
        // The span's end equals its start.
        dlg.EditToDate->setDate(dlg.EditFromDate->date());
        dlg.EditToTime->setTime(dlg.EditFromTime->time());
        dlg.BtnOK->click();
        EXPECT_TRUE(dlg.isVisible()) << row.Interval.toStdString();
        EXPECT_EQ(boxes.Texts, QStringList{row.Message});
        dlg.BtnCancel->click();
    }
    // Four refused OKs, each followed by Cancel, have not stored the custom value either.
    EXPECT_FALSE(TVLSettings(kKey).ValueExists(QStringLiteral("FilterSpecial")));
}

TEST_F(ViewerQDLFilterTest, OKStoresTheChoiceAndTheStoredSpanIsOfferedAgain)
{
    TOptionsFilterDlgForm dlg(TViewerFamily::QDL);
    dlg.fFrom = qint32(vlrectest::Limn(2024, 1, 1));
    dlg.fTo = qint32(vlrectest::Limn(2024, 1, 3));
    VLTest_OnModal<TOptionsFilterDlgForm>([](TOptionsFilterDlgForm& d) {
        d.RGroup->button(1)->click();
        d.FilterGroup->button(2)->click();
        d.IntervalGroup->button(VIEWER_FILTER_CUSTOM)->click();
        d.EditInterval->setText("90");
        d.EditTOffs->setText("15");
        // Only the time is changed; the date stays at the offered 2024-01-01, which makes the
        // start 12:00 of that day.
        d.EditFromTime->setTime(QTime(12, 0));
        d.BtnOK->click();
    });
    ASSERT_EQ(dlg.Execute(), QDialog::Accepted);
    // The default of -1 in the reads below is none of the expected values, so a missing entry
    // cannot pass for a stored one.
    const TVLSettings s(kKey);
    EXPECT_EQ(s.ReadInteger("FilterRange", -1), 1);
    EXPECT_EQ(s.ReadInteger("FilterType", -1), 2);
    EXPECT_EQ(s.ReadInteger("FilterInterval", -1), VIEWER_FILTER_CUSTOM);
    EXPECT_EQ(s.ReadInteger("FilterSpecial", -1), 90);
    EXPECT_EQ(s.ReadInteger("FilterTOffs", -1), 15);
    EXPECT_EQ(s.ReadInteger("FilterFrom", -1), qint32(vlrectest::Limn(2024, 1, 1, 12, 0)));

    TVLFilter f;
    // The job takes seconds, not the index of the choice: the custom interval arrives as 90. The
    // end was left alone in the dialog and is still the offered fTo.
    ViewerFilterSetJob(dlg.Options(), f);
    EXPECT_EQ(f.fInterval, 90);
    EXPECT_EQ(f.fFilterType, 2);
    EXPECT_EQ(f.fTOffset, 15);
    EXPECT_EQ(f.fFrom, qint32(vlrectest::Limn(2024, 1, 1, 12, 0)));
    EXPECT_EQ(f.fTo, qint32(vlrectest::Limn(2024, 1, 3)));

    // Another recording: the stored span, not its own, is offered; the custom value stays
    // when another interval is chosen.
    TOptionsFilterDlgForm next(TViewerFamily::QDL);
    // A span unlike the stored one, so the 12:00 below can come only from the settings.
    next.fFrom = 5;
    next.fTo = 6;
    next.Prepare();
    EXPECT_EQ(next.EditFromTime->time(), QTime(12, 0));
    next.IntervalGroup->button(2)->click();
    EXPECT_EQ(next.EditInterval->text(), "90");
    // The logger viewer keeps its own choice.
    EXPECT_FALSE(TVLSettings(ViewerSettingsKey(TViewerFamily::WDL)).ValueExists("FilterSpecial"));
}

TEST_F(ViewerQDLFilterTest, TheProgressDialogRunsStopsAndFails)
{
    WriteHalfMinutes();
    // Three unfiltered records serve as the earlier result; their bytes differ from what a run
    // would write, so an overwritten file would be noticed.
    const QByteArray earlier = HalfMinuteData(3);
    TVLTestHome::WriteFile(FdlPath, earlier);
    auto v = Start();
    TViewerFilterOptions o;
    SetDefaults(o, 0, 0);

    // "Abbruch" at the first tick: result 2, the earlier filtered file kept.
    TVLManualTimer timer;
    TFilterDlgForm dlg;
    dlg.SetActionTimer(&timer);
    // The job goes into the dialog's own filter action before open(), which starts the action and
    // fills the span labels.
    v->SetFilterJob(o, dlg.FilterQDL);
    dlg.SetRecording(v->RecordingText(), v->ProbeText());
    dlg.open();
    EXPECT_EQ(dlg.LabelFrom->text(), "erste Messung");
    EXPECT_EQ(dlg.LabelTo->text(), "letzte Messung");
    EXPECT_EQ(dlg.LabelREC->text(), "MESSFELD NORD/GWM 12/BRUNNEN 7");
    EXPECT_EQ(dlg.LabelPRB->text(), "VLP00 #4660");
    VLTest_SaveArtefact(VLTest_Render(dlg), "viewer_filter_progress");
    EXPECT_TRUE(dlg.FilterQDL.Enabled());
    dlg.BtnCancel->click();
    EXPECT_EQ(dlg.result(), mrCancel);
    EXPECT_FALSE(dlg.FilterQDL.Enabled());
    EXPECT_FALSE(timer.Fire()) << "the stopped action leaves its timer alone";
    EXPECT_EQ(TVLTestHome::ReadFile(FdlPath), earlier);

    // A span shows its times; the run ends with 1.
    o.FilterRange = 1;
    o.FilterFrom = qint32(vlrectest::Limn(2024, 1, 1, 0, 1));
    o.FilterTo = qint32(vlrectest::Limn(2024, 1, 1, 0, 5));
    // The same dialog and action take a second job after the cancelled one, so nothing of the
    // stopped run may linger.
    v->SetFilterJob(o, dlg.FilterQDL);
    dlg.open();
    EXPECT_EQ(dlg.LabelFrom->text(), "01.01.2024, 00:01:00");
    EXPECT_EQ(dlg.LabelTo->text(), "01.01.2024, 00:05:00");
    // Fire() returns false once the action has stopped its timer, which ends the loop when the run
    // is over.
    while (timer.Fire()) {
    }
    EXPECT_EQ(dlg.result(), mrOk);
    EXPECT_FALSE(dlg.isVisible());
    EXPECT_EQ(dlg.GaugeAll->value(), 100);
    // The span holds nine half-minute records; the default interval of 60 s keeps those at 60,
    // 120, 180, 240 and 300 seconds.
    EXPECT_EQ(TimesOf(TVLTestHome::ReadFile(FdlPath)).size(), 5u) << "00:01 to 00:05, both ends included";

    // A data file gone: 7, the message, the last filtered file still offered.
    QFile::remove(DataPath);
    v->SetFilterJob(o, dlg.FilterQDL);
    dlg.open();
    while (timer.Fire()) {
    }
    EXPECT_EQ(dlg.result(), mrNo);
    // Cleared so that the comparison sees just the message FilterFinished shows for the failed
    // run.
    boxes.Texts.clear();
    v->FilterFinished(dlg.result());
    EXPECT_EQ(boxes.Texts, QStringList{kViewerFilterFailed});
    // The file of five records from the run before is still there, so the filtered view remains
    // available.
    EXPECT_TRUE(v->IsFDLExists);
}

TEST_F(ViewerQDLFilterTest, TheWindowFiltersAndSwitchesToTheFilteredRecords)
{
    WriteHalfMinutes();
    TMainForm w(std::make_unique<TViewerQDL>(TVLCommandLine(QStringList{"PRJROOT=" + Root, "DEV=" + Name})));
    w.show();
    ASSERT_TRUE(w.FilterSwitch());
    EXPECT_FALSE(w.FilterSwitch()->isVisibleTo(&w)) << "no filtered file yet";
    EXPECT_FALSE(w.Action("ShowFilterQDL")->isVisible());
    TVLManualTimer timer;
    w.FilterDlg()->SetActionTimer(&timer);
    // Triggering the action opens the options dialog and then the progress dialog, both modal, so
    // both handlers are set up before the trigger.
    VLTest_OnModal<TOptionsFilterDlgForm>([](TOptionsFilterDlgForm& d) {
        d.IntervalGroup->button(VIEWER_FILTER_CUSTOM)->click();
        d.EditInterval->setText("90");
        d.BtnOK->click();
    });
    VLTest_OnModal<TFilterDlgForm>([&timer](TFilterDlgForm&) {
        // Runs the filter to its end inside the modal dialog, which closes itself with the last
        // tick and lets the trigger return.
        while (timer.Fire()) {
        }
    });
    w.Action("FilterQDL")->trigger();
    EXPECT_EQ(boxes.Texts, QStringList{kViewerFilterDone});
    const QByteArray fdl = TVLTestHome::ReadFile(FdlPath);
    const quint32 t0 = vlrectest::Limn(2024, 1, 1);
    // 90 s is every third record: of the times 0 to 330 s those at 0, 90, 180 and 270 stay, and
    // 360 would lie past the last one.
    EXPECT_EQ(TimesOf(fdl), (std::vector<quint32>{t0, t0 + 90, t0 + 180, t0 + 270}));

    // Offered unticked; ticking shows the filtered records and greys the filter.
    EXPECT_TRUE(w.FilterSwitch()->isVisibleTo(&w));
    EXPECT_FALSE(w.FilterSwitch()->isChecked());
    EXPECT_EQ(w.Core().MainDTA.NumOfRec(), 12);
    w.FilterSwitch()->click();
    EXPECT_TRUE(w.Action("ShowFilterQDL")->isChecked());
    EXPECT_FALSE(w.Action("FilterQDL")->isEnabled());
    // Data file, table, label and graph must all change over together; one left behind would mix 4
    // filtered with 12 unfiltered records.
    EXPECT_EQ(w.Core().MainDTA.NumOfRec(), 4);
    EXPECT_EQ(w.Core().TableModel.rowCount(), 4);
    EXPECT_EQ(w.Label("LabelNumOfRec")->text(), "4");
    EXPECT_EQ(w.Core().Graph.MainDTA->NumOfRec(), 4);
    // The filter never reads a filtered file: nothing opens while it is shown.
    w.Action("FilterQDL")->trigger();
    // Executing the command in the core switches back just as a click does, and the window's check
    // box has to follow.
    w.Core().Execute("ShowFilterQDL");
    EXPECT_FALSE(w.FilterSwitch()->isChecked());
    EXPECT_TRUE(w.Action("FilterQDL")->isEnabled());
    EXPECT_EQ(w.Core().MainDTA.NumOfRec(), 12);
    EXPECT_EQ(w.Core().TableModel.rowCount(), 12);

    // An empty filtered file counts as none.
    TVLTestHome::WriteFile(FdlPath, QByteArray());
    // Looks at the file again, which has existed but been empty since the write above; the switch
    // and the flag both go by this check.
    w.Core().CheckForFDL();
    EXPECT_FALSE(w.FilterSwitch()->isVisibleTo(&w));
    EXPECT_FALSE(w.Core().IsFDLExists);
}
