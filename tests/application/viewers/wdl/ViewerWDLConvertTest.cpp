// The logger viewer's conversion choice and run, and the record filter it carries but
// never offers.
#include <QButtonGroup>
#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>

#include "MainUnit.h"
#include "VLCnvProgressDlg.h"
#include "VLLauncher.h"
#include "VLOptCnvTxtWDL.h"
#include "VLSettings.h"
#include "VLTestImages.h"
#include "VLTestModalGuard.h"
#include "ViewerCnvSelectDlg.h"
#include "ViewerConvert.h"
#include "ViewerFilter.h"
#include "ViewerFilterOptions.h"
#include "ViewerOptionsFilterDlg.h"
#include "ViewerWDLFixture.h"
#include "VLTestTextFit.h"

namespace {

// Settings key of the logger family. The tests read back through it what the dialogs stored, and
// check the QDL family's key separately.
const QString kKey = ViewerSettingsKey(TViewerFamily::WDL);

}  // namespace

// One dialog object is shown twice. The first showing picks HPC for all data and stores the
// choice; the second must start from that stored format but with the period choice reset.
TEST_F(ViewerWDLTest, TheConversionChoiceOffersTheLoggersThreeFormats)
{
    TCnvSelectDlgForm dlg(TViewerFamily::WDL);
    EXPECT_EQ(dlg.windowTitle(), "Konvertierung von Messdaten");
    EXPECT_EQ(dlg.RadioLmx, nullptr);
    EXPECT_EQ(dlg.RadioUsr, nullptr);
    EXPECT_EQ(dlg.FileBox, nullptr);
    // A nine-hour period is preset so that the first run can show it being replaced when all data
    // stays selected.
    dlg.CnvFrom = qint32(vlrectest::Limn(2024, 1, 1));
    dlg.CnvTo = qint32(vlrectest::Limn(2024, 1, 1, 9));
    // The handler has to be set before ShowModal, which does not return until the dialog is
    // closed; it works the controls while the dialog is open.
    VLTest_OnModal<TCnvSelectDlgForm>([](TCnvSelectDlgForm& d) {
        EXPECT_TRUE(d.RadioTxt->isChecked());
        EXPECT_FALSE(d.ViewAfterExec->isChecked());
        VLTest_LookAt(d, QStringLiteral("viewer_wdl"), QStringLiteral("dialog_convert_select_filled"));
        d.RadioHpc->click();
        d.ViewAfterExec->click();
        d.BtnOK->click();
    });
    ASSERT_EQ(dlg.ShowModal(), mrOk);
    EXPECT_EQ(dlg.Chosen(), TViewerCnvFormat::Hpc);
    // All data is expressed as the widest range of non-negative qint32 times, 0 to 2147483647.
    EXPECT_EQ(dlg.CnvFrom, 0);
    EXPECT_EQ(dlg.CnvTo, 2147483647);
    const TVLSettings s(kKey);
    // The default of -1 tells a missing entry from a stored 0, so the unpicked text format must
    // have been written as 0 too.
    EXPECT_EQ(s.ReadInteger("CnvToHpcWDL", -1), 1);
    EXPECT_EQ(s.ReadInteger("CnvToTxtWDL", -1), 0);
    EXPECT_EQ(s.ReadInteger("CnvViewFlagWDL", -1), 1);
    EXPECT_FALSE(TVLSettings(ViewerSettingsKey(TViewerFamily::QDL)).ValueExists("CnvToHpcQDL"));

    // A period is handed on as picked: the logger's times are not moved between zones.
    dlg.CnvFrom = qint32(vlrectest::Limn(2024, 1, 1));
    // Both limits are set again because the first run left them at 0 and 2147483647.
    dlg.CnvTo = qint32(vlrectest::Limn(2024, 1, 1, 9));
    VLTest_OnModal<TCnvSelectDlgForm>([](TCnvSelectDlgForm& d) {
        EXPECT_TRUE(d.RadioHpc->isChecked());
        EXPECT_EQ(d.RGroup->checkedId(), 0) << "every showing starts with all data";
        d.RGroup->button(1)->click();
        d.BtnOK->click();
    });
    ASSERT_EQ(dlg.ShowModal(), mrOk);
    EXPECT_EQ(dlg.CnvFrom, qint32(vlrectest::Limn(2024, 1, 1)));
    EXPECT_EQ(dlg.CnvTo, qint32(vlrectest::Limn(2024, 1, 1, 9)));
}

// The export runs from stored options to the started editor, and the filter object exists although
// the window has no action or switch for it.
TEST_F(ViewerWDLTest, TheWindowConvertsToTextAndCarriesTheFilterWithoutOfferingIt)
{
    WriteRecording();
    const QString exportDir = home.Root() + "/export/";
    QDir().mkpath(exportDir);
    TVLOptCnvTxtWDL o;
    SetDefaults(o);
    o.Path = exportDir;
    o.FileAuto = true;
    o.Overwrite = true;
    // The options are stored before the window exists, so the conversion finds the export folder
    // in the settings and needs no path from the user.
    SaveToRegistry(ViewerCnvOptionsKey(TViewerCnvFormat::Txt, TViewerFamily::WDL), o);
    // A filtered file left beside the recording is never shown here.
    TVLTestHome::WriteFile(Folder + "DMABC001.FDL", QByteArray(64, '\1'));
    // The launcher notes each request in Started, so the editor path below need not name a real
    // program. The scope must last until the conversion has been triggered.
    TVLScriptedLauncher launcher;
    TVLLauncherScope launch(&launcher);
    TMainForm w(std::make_unique<TViewerWDL>(TVLCommandLine(QStringList{"PRJROOT=" + Root, "DEV=" + Name})));
    w.show();
    const QString editor = home.Root() + "/bin/editor";
    w.Core().ENV.sPathExeTextEditor = editor;

    EXPECT_FALSE(w.Core().IsFDLExists);
    EXPECT_EQ(w.Action("FilterQDL"), nullptr);
    EXPECT_EQ(w.Action("ShowFilterQDL"), nullptr);
    EXPECT_EQ(w.FilterSwitch(), nullptr);
    ASSERT_TRUE(w.Filter());
    TOptionsFilterDlgForm* options = w.Filter()->OptionsFilter();
    EXPECT_EQ(options->windowTitle(), "Datenfilter-Einstellungen");
    VLTest_OnModal<TOptionsFilterDlgForm>([](TOptionsFilterDlgForm& d) { d.BtnOK->click(); });
    ASSERT_EQ(options->Execute(), QDialog::Accepted);
    EXPECT_TRUE(TVLSettings(kKey).ValueExists("FilterInterval")) << "the logger viewer's own key";

    // The fixture writes ten records one hour apart from midnight, so the last one and the job's
    // end lie at 09:00.
    const TViewerCnvJob job = w.Core().ConvertJob();
    EXPECT_EQ(job.From, qint32(vlrectest::Limn(2024, 1, 1)));
    EXPECT_EQ(job.To, qint32(vlrectest::Limn(2024, 1, 1, 9)));
    EXPECT_FALSE(job.UseFDL);
    VLTest_OnModal<TCnvSelectDlgForm>([](TCnvSelectDlgForm& d) {
        // Only the view box is set; text is the format preselected while no choice has been
        // stored.
        d.ViewAfterExec->setChecked(true);
        d.BtnOK->click();
    });
    w.Action("Convert")->trigger();
    // Comparing the whole list also proves that no other message box appeared on the way.
    EXPECT_EQ(boxes.Texts, QStringList{"Konvertierung erfolgreich beendet !"});
    const QString path = w.Convert()->Converter(TViewerCnvFormat::Txt)->GetActiveDstPath();
    EXPECT_TRUE(path.startsWith(exportDir)) << path.toStdString();
    EXPECT_TRUE(QFileInfo(path).size() > 0);
    ASSERT_EQ(launcher.Started.size(), 1);
    EXPECT_EQ(launcher.Started[0], (TVLLaunchRequest{editor, {path}}));
}
