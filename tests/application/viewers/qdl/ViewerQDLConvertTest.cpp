// The viewers' conversion: the stored choice of both families, the choice dialog's
// first use, user formats, the transfer format's condition, the period in local time
// for a UTC recording, and the run from the QDL viewer's window with the editor started
// through the launcher.
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTimeEdit>
#include <QToolButton>

#include "MainUnit.h"
#include "VLActionTimer.h"
#include "VLCnvProgressDlg.h"
#include "VLLauncher.h"
#include "VLOptCnvTxtQDL.h"
#include "VLOptionsCnvExchangeDlg.h"
#include "VLOptionsCnvTxtQdlDlg.h"
#include "VLOptCnvXlsQDL.h"
#include "VLSettings.h"
#include "VLTestImages.h"
#include "VLTestModalGuard.h"
#include "VLWorkbook.h"
#include "ViewerCnvChoice.h"
#include "ViewerCnvSelectDlg.h"
#include "ViewerConvert.h"
#include "ViewerFilterOptions.h"
#include "ViewerQDLFixture.h"
#include "VLTestTextFit.h"

namespace {

using F = TViewerCnvFormat;
// Built during static initialisation, before main runs, so ViewerSettingsKey must not depend on
// globals of another source file that may not be initialised yet.
const QString kKey = ViewerSettingsKey(TViewerFamily::QDL);

// Adds an export folder, a setup folder and ready-made stored options to the viewer fixture. The
// base class is constructed first, which is why the member initialisers may already use home.
class ViewerQDLConvertTest : public ViewerQDLTest {
protected:
    // Has no trailing slash, while Export below has one: file names are appended to Export
    // directly, but to Setup with a slash of their own.
    const QString Setup = home.Root() + QStringLiteral("/setup");
    const QString Export = home.Root() + QStringLiteral("/export/");

    // The text export writes into the test's export folder under its automatic name.
    void StoreTextOptions()
    {
        TVLOptCnvTxtQDL o;
        SetDefaults(o);
        o.Path = Export;
        o.FileAuto = true;
        // The window test exports text more than once under the same automatic name, so a file
        // left by an earlier run must not get in the way.
        o.Overwrite = true;
        // The line count in the window test, two heading lines plus the records, holds for this
        // setting.
        o.Header = false;
        SaveToRegistry(ViewerCnvOptionsKey(F::Txt, TViewerFamily::QDL), o);
        // The workbook export gets the same folder and naming, so a test can switch formats
        // without further setup.
        TVLOptCnvXlsQDL x;
        SetDefaults(x);
        x.Path = Export;
        x.FileAuto = true;
        x.Overwrite = true;
        SaveToRegistry(ViewerCnvOptionsKey(F::Xls, TViewerFamily::QDL), x);
        QDir().mkpath(Export);
    }
    // Writes one raw value under the QDL key, so a test can prepare a stored choice without going
    // through the dialog.
    static void Store(const QString& name, qint32 value) { TVLSettings(kKey).WriteInteger(name, value); }
};

}  // namespace

TEST(ViewerCnvChoice, EachFamilyStoresItsOwnValuesAndRunsItsFormatsInOrder)
{
    TVLTestHome home;
    TViewerCnvChoice c;
    SetDefaults(c);
    EXPECT_EQ(ViewerCnvChosen(c, TViewerFamily::QDL), F::Txt);
    EXPECT_FALSE(c.ViewFlag);
    // Text is the default choice and has to be cleared by hand. The flags are independent, so
    // several can be set at once, and ViewerCnvChosen settles on one by the family's order.
    c.bCnvTxt = false;
    c.bCnvHpc = true;
    c.bCnvUsr = true;
    c.FormatUsrIdx = 3;
    c.ViewFlag = true;
    EXPECT_EQ(ViewerCnvChosen(c, TViewerFamily::QDL), F::Usr) << "user format before Hydra";
    EXPECT_EQ(ViewerCnvChosen(c, TViewerFamily::WDL), F::Hpc) << "the logger has no user format";
    // The same choice is saved for both families, so the differences checked below come from the
    // family argument alone.
    ASSERT_TRUE(SaveToRegistry(TViewerFamily::QDL, c));
    ASSERT_TRUE(SaveToRegistry(TViewerFamily::WDL, c));
    const TVLSettings q(kKey);
    for (const char* name : {"CnvViewFlagQDL", "CnvToTxtQDL", "CnvToLmxQDL", "CnvToXlsQDL", "CnvToUsrQDL",
                             "CnvFormatUsrIdxQDL", "CnvToHpcQDL"})
        EXPECT_TRUE(q.ValueExists(QLatin1String(name))) << name;
    EXPECT_EQ(q.ReadInteger("CnvFormatUsrIdxQDL", -1), 3);
    EXPECT_EQ(q.ReadInteger("CnvToUsrQDL", -1), 1);
    const TVLSettings w(ViewerSettingsKey(TViewerFamily::WDL));
    for (const char* name : {"CnvViewFlagWDL", "CnvToTxtWDL", "CnvToXlsWDL", "CnvToHpcWDL"})
        EXPECT_TRUE(w.ValueExists(QLatin1String(name))) << name;
    // The logger has neither the transfer format nor user formats, so these names must not be
    // written even though bCnvUsr and FormatUsrIdx are set in the saved choice.
    for (const char* name : {"CnvToLmxWDL", "CnvToUsrWDL", "CnvFormatUsrIdxWDL"})
        EXPECT_FALSE(w.ValueExists(QLatin1String(name))) << name;
    TViewerCnvChoice back;
    SetDefaults(back);
    LoadFromRegistry(TViewerFamily::QDL, back);
    EXPECT_EQ(ViewerCnvChosen(back, TViewerFamily::QDL), F::Usr);
    EXPECT_TRUE(back.ViewFlag);

    EXPECT_EQ(ViewerCnvOptionsKey(F::Hpc, TViewerFamily::WDL), "SOFTWARE\\VELMORA\\LIMNEX_VK\\SETUP\\CNV\\HPC\\WDL");
    EXPECT_EQ(ViewerCnvFormatOfAction("OptionsCnvLmx"), F::Lmx);
    // An options action that belongs to no conversion format gives None instead of a default
    // format.
    EXPECT_EQ(ViewerCnvFormatOfAction("OptionsTab"), F::None);
    // Only a finished text-like export goes to the editor; a workbook opens itself.
    struct TRow { F Format; int Result; bool View; bool Opens; };
    // The editor opens only when all three conditions hold: a result of mrOk, the view flag set
    // and a format other than Xls. The last four rows each break exactly one of them, apart from
    // the Lmx row before them, which opens.
    const TRow rows[] = {{F::Txt, mrOk, true, true},   {F::Hpc, mrOk, true, true},  {F::Usr, mrOk, true, true},
                         {F::Lmx, mrOk, true, true},   {F::Xls, mrOk, true, false}, {F::Txt, mrCancel, true, false},
                         {F::Txt, mrNo, true, false},  {F::Txt, mrOk, false, false}};
    for (const TRow& r : rows)
        EXPECT_EQ(ViewerCnvOpensEditor(r.Format, r.Result, r.View), r.Opens) << int(r.Format) << " " << r.Result;
    EXPECT_EQ(ViewerCnvResultText(mrOk), "Konvertierung erfolgreich beendet !");
    EXPECT_EQ(ViewerCnvResultText(mrCancel), "Konvertierung abgebrochen !");
    EXPECT_EQ(ViewerCnvResultText(mrNo), "Fehler bei Konvertierung");
}

TEST_F(ViewerQDLConvertTest, FirstUseProposesTextWithAllDataAndTheViewBoxClear)
{
    TCnvSelectDlgForm dlg(TViewerFamily::QDL);
    EXPECT_EQ(dlg.windowTitle(), "Konvertierung von Sonden-Daten");
    // The caller hands in the recording's first and last time. The dialog shows them as the period
    // and overwrites both fields on OK.
    dlg.CnvFrom = qint32(vlrectest::Limn(2024, 1, 1, 6, 0));
    dlg.CnvTo = qint32(vlrectest::Limn(2024, 1, 2, 18, 30));
    dlg.IsAbstichOK = true;
    dlg.SetupPath = Setup;
    // Runs inside ShowModal below, so these checks see the dialog as the user first gets it.
    VLTest_OnModal<TCnvSelectDlgForm>([](TCnvSelectDlgForm& d) {
        EXPECT_TRUE(d.RadioTxt->isChecked());
        EXPECT_FALSE(d.ViewAfterExec->isChecked()) << "checked at design, cleared by the defaults";
        EXPECT_EQ(d.RGroup->checkedId(), 0);
        EXPECT_FALSE(d.Period.Group->isEnabled());
        EXPECT_EQ(d.Period.FromDate->date(), QDate(2024, 1, 1));
        EXPECT_EQ(d.Period.FromTime->time(), QTime(6, 0));
        EXPECT_EQ(d.Period.ToTime->time(), QTime(18, 30));
        EXPECT_FALSE(d.RadioUsr->isEnabled()) << "no user format in the setup folder";
        EXPECT_FALSE(d.BtnLmx->isVisibleTo(&d));
        // Button 1 selects a limited period and enables its group; button 0 stands for all data.
        d.RGroup->button(1)->click();
        EXPECT_TRUE(d.Period.Group->isEnabled());
        EXPECT_EQ(d.Period.FromTime->palette().color(QPalette::Base), QColor(Qt::yellow));
        VLTest_LookAt(d, QStringLiteral("viewer_qdl"), QStringLiteral("dialog_convert_select_filled"));
        // Returns to all data before OK, so the result must be the open range and not the period
        // still shown in the controls.
        d.RGroup->button(0)->click();
        d.BtnOK->click();
    });
    ASSERT_EQ(dlg.ShowModal(), mrOk);
    // All data is given back as 0 to 2147483647, the largest qint32, and not as the times handed
    // in.
    EXPECT_EQ(dlg.CnvFrom, 0);
    EXPECT_EQ(dlg.CnvTo, 2147483647);
    EXPECT_EQ(dlg.Chosen(), F::Txt);
    EXPECT_EQ(TVLSettings(kKey).ReadInteger("CnvToTxtQDL", -1), 1);

    // Abbruch stores nothing, and the period is not kept.
    VLTest_OnModal<TCnvSelectDlgForm>([](TCnvSelectDlgForm& d) {
        d.RadioXls->click();
        d.RGroup->button(1)->click();
        d.BtnCancel->click();
    });
    EXPECT_EQ(dlg.ShowModal(), mrCancel);
    // This 0 was written by the earlier OK, which stored text as the choice. Had Cancel saved, it
    // would be 1; -1 would mean the value is missing.
    EXPECT_EQ(TVLSettings(kKey).ReadInteger("CnvToXlsQDL", -1), 0);
}

TEST_F(ViewerQDLConvertTest, UserFormatsAndTheTransferFormatsCondition)
{
    // Each user format is a file in the setup folder. The list entry joins the file name and the
    // Name value, giving "ZWEITES.LFW - Zweites".
    TVLTestHome::WriteFile(Setup + "/ERSTES.LFW", "[Main]\r\nName=\"Erstes\"\r\n");
    TVLTestHome::WriteFile(Setup + "/ZWEITES.LFW", "[Main]\r\nName=\"Zweites\"\r\n");
    // Clears text so that the stored user format is the only choice set.
    Store("CnvToTxtQDL", 0);
    Store("CnvToUsrQDL", 1);
    // Only two files exist, so index 5 is out of range. The dialog falls back to entry 0, and OK
    // therefore yields ERSTES.LFW.
    Store("CnvFormatUsrIdxQDL", 5);
    TCnvSelectDlgForm dlg(TViewerFamily::QDL);
    dlg.SetupPath = Setup;
    dlg.IsAbstichOK = true;
    VLTest_OnModal<TCnvSelectDlgForm>([](TCnvSelectDlgForm& d) {
        EXPECT_TRUE(d.RadioUsr->isChecked());
        EXPECT_TRUE(d.FileBox->isEnabled());
        ASSERT_EQ(d.FileBox->count(), 2);
        EXPECT_EQ(d.FileBox->itemText(1), "ZWEITES.LFW - Zweites");
        EXPECT_EQ(d.FileBox->currentIndex(), 0) << "a stored index beyond the list";
        d.BtnOK->click();
    });
    ASSERT_EQ(dlg.ShowModal(), mrOk);
    EXPECT_EQ(dlg.LfwSelected, Setup + "/ERSTES.LFW");

    // Without the depth-to-water references a stored transfer choice is dropped: no
    // format is checked and OK converts nothing.
    Store("CnvToUsrQDL", 0);
    Store("CnvToLmxQDL", 1);
    dlg.IsAbstichOK = false;
    VLTest_OnModal<TCnvSelectDlgForm>([](TCnvSelectDlgForm& d) {
        EXPECT_FALSE(d.RadioLmx->isEnabled());
        EXPECT_FALSE(d.RadioLmx->isChecked());
        for (F f : ViewerCnvFormats(TViewerFamily::QDL))
            EXPECT_FALSE(d.Radio(f)->isChecked()) << int(f);
        EXPECT_TRUE(d.BtnLmx->isVisibleTo(&d));
        EXPECT_EQ(d.BtnLmx->toolTip(), "Lamarix erfordert Pegelwerte als Abstich !");
        EXPECT_FALSE(d.FileBox->isEnabled());
        d.BtnOK->click();
    });
    // OK still returns mrOk when no format is checked, so a caller has to look at Chosen and not
    // only at the result.
    ASSERT_EQ(dlg.ShowModal(), mrOk);
    EXPECT_EQ(dlg.Chosen(), F::None);
    // The path from the first run must not survive in the reused dialog object.
    EXPECT_TRUE(dlg.LfwSelected.isEmpty());
    dlg.IsAbstichOK = true;
    // Written again so that this check does not depend on what the OK without a format left in the
    // store.
    Store("CnvToLmxQDL", 1);
    VLTest_OnModal<TCnvSelectDlgForm>([](TCnvSelectDlgForm& d) {
        EXPECT_TRUE(d.RadioLmx->isChecked());
        EXPECT_FALSE(d.BtnLmx->isVisibleTo(&d));
        d.BtnCancel->click();
    });
    dlg.ShowModal();
}

// The runner's zone is Europe/Berlin.
TEST_F(ViewerQDLConvertTest, AUTCRecordingsPeriodIsShownAndTakenInLocalTime)
{
    TCnvSelectDlgForm dlg(TViewerFamily::QDL);
    dlg.IsUTC = true;
    dlg.CnvFrom = qint32(vlrectest::Limn(2024, 1, 1));
    dlg.CnvTo = qint32(vlrectest::Limn(2024, 12, 31));
    VLTest_OnModal<TCnvSelectDlgForm>([](TCnvSelectDlgForm& d) {
        // Midnight UTC on 1 January is 01:00 in Berlin, where winter time is one hour ahead.
        EXPECT_EQ(d.Period.FromTime->time(), QTime(1, 0));
        // Chooses the limited period, so that OK reads the controls and converts 01:00 back to
        // midnight UTC. With all data chosen, the open range would come back instead.
        d.RGroup->button(1)->click();
        d.BtnOK->click();
    });
    ASSERT_EQ(dlg.ShowModal(), mrOk);
    EXPECT_EQ(dlg.CnvFrom, qint32(vlrectest::Limn(2024, 1, 1))) << "the unchanged period gives back its UTC start";
    EXPECT_EQ(dlg.CnvTo, qint32(vlrectest::Limn(2024, 12, 31)));

    struct TRow {
        QDate Day;
        QTime Time;
        // True when OK accepts the time and closes the dialog; false when it refuses and stays
        // open. From counts only in the first case.
        bool Closes;
        qint32 From;
    };
    const TRow rows[] = {
        // The autumn change repeats 02:00 to 03:00: standard time, one hour after UTC.
        {QDate(2024, 10, 27), QTime(2, 30), true, qint32(vlrectest::Limn(2024, 10, 27, 1, 30))},
        // Summer time, two hours after UTC.
        {QDate(2024, 7, 1), QTime(12, 0), true, qint32(vlrectest::Limn(2024, 7, 1, 10, 0))},
        // The spring change skips 02:00 to 03:00.
        {QDate(2024, 3, 31), QTime(2, 30), false, 0},
    };
    for (const TRow& r : rows) {
        SCOPED_TRACE(r.Day.toString().toStdString());
        boxes.Texts.clear();
        // Rows that are accepted store Hpc as the choice. Resetting the flag makes the 0 expected
        // for the refused row mean that this row stored nothing.
        TVLSettings(kKey).WriteInteger("CnvToHpcQDL", 0);
        // An accepted row leaves its own start in CnvFrom, so it is set back each time. CnvTo
        // stays at the end of the year, later than every start in the table.
        dlg.CnvFrom = qint32(vlrectest::Limn(2024, 1, 1));
        // Unlike ShowModal, open returns at once. The test can then work the controls directly and
        // see whether the dialog is still visible after OK.
        dlg.open();
        dlg.RadioHpc->click();
        dlg.RGroup->button(1)->click();
        dlg.Period.FromDate->setDate(r.Day);
        dlg.Period.FromTime->setTime(r.Time);
        dlg.BtnOK->click();
        EXPECT_EQ(dlg.isVisible(), !r.Closes);
        if (r.Closes) {
            EXPECT_EQ(dlg.CnvFrom, r.From);
            EXPECT_TRUE(boxes.Texts.isEmpty());
        } else {
            EXPECT_EQ(boxes.Texts, QStringList{"Diese Uhrzeit gibt es wegen der Zeitumstellung nicht !"});
            EXPECT_EQ(TVLSettings(kKey).ReadInteger("CnvToHpcQDL", -1), 0) << "nothing stored";
            // A refused dialog is still open and must be closed before it can be opened again.
            dlg.BtnCancel->click();
        }
    }
    // A period whose end is its start is refused as entered.
    boxes.Texts.clear();
    dlg.open();
    dlg.RGroup->button(1)->click();
    // Date and time are both copied, as either alone could leave a valid span.
    dlg.Period.ToDate->setDate(dlg.Period.FromDate->date());
    dlg.Period.ToTime->setTime(dlg.Period.FromTime->time());
    dlg.BtnOK->click();
    // The refusal keeps the dialog open with the entries in place, as for the skipped hour above.
    EXPECT_TRUE(dlg.isVisible());
    EXPECT_EQ(boxes.Texts, QStringList{kViewerFilterBadSpan});
    dlg.BtnCancel->click();
}

TEST_F(ViewerQDLConvertTest, TheWindowConvertsTheShownFileAndOpensTheResultInTheEditor)
{
    WriteRecording(2, 10);
    // The options must be stored before the first export, which takes its folder and file name
    // from them.
    StoreTextOptions();
    // The launcher is declared before the scope that points to it and before the window, so it
    // outlives both.
    TVLScriptedLauncher launcher;
    TVLLauncherScope launch(&launcher);
    TMainForm w(std::make_unique<TViewerQDL>(TVLCommandLine(QStringList{"PRJROOT=" + Root, "DEV=" + Name})));
    w.show();
    const QString editor = home.Root() + "/bin/editor";
    // Launch requests are only recorded by the scripted launcher, so the test needs no real
    // program at this path.
    w.Core().ENV.sPathExeTextEditor = editor;

    const TViewerCnvJob job = w.Core().ConvertJob();
    EXPECT_EQ(job.NameDEV, Name);
    EXPECT_EQ(job.PrjPath, Root);
    EXPECT_FALSE(job.UseFDL);
    EXPECT_EQ(job.From, qint32(vlrectest::Limn(2024, 1, 1)));
    // Ten hourly records from midnight end at 09:00: the period closes with the last record's
    // time, not an hour after it.
    EXPECT_EQ(job.To, qint32(vlrectest::Limn(2024, 1, 1, 9)));
    EXPECT_FALSE(job.AbstichOK) << "the test probe has no depth-to-water reference";

    // A text export with the view box ticked: the editor gets the file as its argument.
    VLTest_OnModal<TCnvSelectDlgForm>([](TCnvSelectDlgForm& d) {
        EXPECT_FALSE(d.RadioLmx->isEnabled());
        d.ViewAfterExec->setChecked(true);
        d.BtnOK->click();
    });
    w.Action("Convert")->trigger();
    EXPECT_EQ(boxes.Texts, QStringList{"Konvertierung erfolgreich beendet !"});
    const QString txt = Export + "DP123401.TXT";
    ASSERT_TRUE(QFileInfo::exists(txt));
    EXPECT_EQ(TVLTestHome::ReadFile(txt).count("\r\n"), 2 + 10) << "the two heading lines and all ten records";
    // An assertion, since the next line reads element 0 and must not run on an empty list.
    ASSERT_EQ(launcher.Started.size(), 1);
    EXPECT_EQ(launcher.Started[0], (TVLLaunchRequest{editor, {txt}}));

    // Cancelled before its first step: no editor.
    boxes.Texts.clear();
    // With this timer the conversion does not advance by itself, so Cancel in the progress dialog
    // arrives before the first step.
    TVLManualTimer held;
    w.Convert()->Converter(F::Txt)->SetActionTimer(&held);
    VLTest_OnModal<TCnvSelectDlgForm>([](TCnvSelectDlgForm& d) { d.BtnOK->click(); });
    // Both handlers are registered up front because one trigger runs through both dialogs, first
    // the choice and then the progress.
    VLTest_OnModal<TVLCnvProgressDlg>([](TVLCnvProgressDlg& d) { d.BtnCancel->click(); });
    w.Action("Convert")->trigger();
    // Taken back right after use: the last text export needs a running timer again, and held is
    // destroyed before the window that owns the converter.
    w.Convert()->Converter(F::Txt)->SetActionTimer(nullptr);
    EXPECT_EQ(boxes.Texts, QStringList{"Konvertierung abgebrochen !"});
    EXPECT_EQ(launcher.Started.size(), 1);

    // A workbook with the view flag opens itself, never in the editor.
    QStringList shown;
    // Stands in for opening the workbook: it notes the path and reports success.
    TVLWorkbookOpenerScope opener([&shown](const QString& path) {
        shown << path;
        return true;
    });
    boxes.Texts.clear();
    VLTest_OnModal<TCnvSelectDlgForm>([](TCnvSelectDlgForm& d) {
        // The view box is not ticked again here. It was stored by the first run's OK and is shown
        // again each time the dialog opens.
        d.RadioXls->click();
        d.BtnOK->click();
    });
    w.Action("Convert")->trigger();
    EXPECT_EQ(boxes.Texts, QStringList{"Konvertierung erfolgreich beendet !"});
    EXPECT_EQ(shown.size(), 1);
    EXPECT_EQ(launcher.Started.size(), 1);

    // An editor that cannot be started is named.
    boxes.Texts.clear();
    // Scripts the answer for the next launch, so the export itself succeeds and only the start of
    // the editor fails.
    launcher.Answers = {VL_LAUNCH_NOT_FOUND};
    VLTest_OnModal<TCnvSelectDlgForm>([](TCnvSelectDlgForm& d) {
        d.RadioTxt->click();
        d.BtnOK->click();
    });
    w.Action("Convert")->trigger();
    // Two messages in this order: the conversion is reported as finished first, then the editor
    // that did not start is named with its path.
    EXPECT_EQ(boxes.Texts, (QStringList{"Konvertierung erfolgreich beendet !",
                                        "Programm " + editor + " kann nicht gestartet werden"}));
}

TEST_F(ViewerQDLConvertTest, TheFilteredViewHandsTheFilteredFileAndItsTimes)
{
    WriteRecording(2, 10);
    // The filtered file: three records from 02:00.
    QByteArray fdl;
    // Hourly steps of 3600 seconds give records at 02:00, 03:00 and 04:00, which is where the
    // job's From and To below come from.
    for (int r = 0; r < 3; ++r)
        fdl += vlrectest::Record(vlrectest::Limn(2024, 1, 1, 2) + quint32(3600 * r), {500, 600});
    TVLTestHome::WriteFile(Folder + "DP123401.FDL", fdl);
    auto v = Start();
    // The filtered file already exists, but the job follows the view that is shown, so its mere
    // presence must not switch the conversion over.
    EXPECT_FALSE(v->ConvertJob().UseFDL) << "offered, not shown";
    v->ShowFilterQDL(true);
    const TViewerCnvJob job = v->ConvertJob();
    EXPECT_TRUE(job.UseFDL);
    EXPECT_EQ(job.From, qint32(vlrectest::Limn(2024, 1, 1, 2)));
    EXPECT_EQ(job.To, qint32(vlrectest::Limn(2024, 1, 1, 4)));
    // Switching back shows that the job is worked out anew at each call and keeps nothing from the
    // filtered view.
    v->ShowFilterQDL(false);
    EXPECT_FALSE(v->ConvertJob().UseFDL);
}

// Each settings button opens its format's options over the choice, which stays open
// with its state.
TEST_F(ViewerQDLConvertTest, TheSettingsButtonsOpenTheFormatsOptions)
{
    WriteRecording(2, 3);
    TMainForm w(std::make_unique<TViewerQDL>(TVLCommandLine(QStringList{"PRJROOT=" + Root, "DEV=" + Name})));
    w.show();
    int opened = 0;
    VLTest_OnModal<TCnvSelectDlgForm>([&opened](TCnvSelectDlgForm& d) {
        d.RadioHpc->click();
        // Registered from within the outer handler, just before the click: the options dialog is
        // modal too, and the click returns only once it has been closed.
        VLTest_OnModal<TOptionsCnvHpcQdlDlgForm>([&opened](TOptionsCnvHpcQdlDlgForm& o) {
            ++opened;
            o.reject();
        });
        d.OptionsButton(TViewerCnvFormat::Hpc)->click();
        VLTest_OnModal<TOptionsCnvTxtQdlDlgForm>([&opened](TOptionsCnvTxtQdlDlgForm& o) {
            ++opened;
            o.reject();
        });
        // Opens the text options while Hydra is the checked format, so a settings button must act
        // for its own format and leave the choice alone.
        d.OptionsButton(TViewerCnvFormat::Txt)->click();
        EXPECT_TRUE(d.isVisible());
        EXPECT_TRUE(d.RadioHpc->isChecked());
        d.BtnCancel->click();
    });
    w.Action("Convert")->trigger();
    // Counts the handlers that really ran. If a button opened nothing, its checks would be skipped
    // without a failure.
    EXPECT_EQ(opened, 2);
    EXPECT_TRUE(boxes.Texts.isEmpty()) << "nothing converted";
}
