// The batch conversion from the main window: the checked rows or the row under the
// pop-up menu, the selection dialog, the runner and the message of its end; the view
// switch starting the text editor once a finished file; the options buttons.
#include <gtest/gtest.h>

#include <QAction>
#include <QFile>
#include <QPushButton>
#include <QRadioButton>

#include "CnvBatchSupport.h"
#include "VLGauge.h"
#include "CnvSelectDlg.h"
#include "CnvToNDlg.h"
#include "MainUnit.h"
#include "ManagerTestSupport.h"
#include "ManagerVkGrid.h"
#include "VLCnvBase.h"
#include "VLCommandLine.h"
#include "VLFileTools.h"
#include "VLMessageService.h"
#include "VLOptionsCnvExchangeDlg.h"
#include "VLOptionsCnvXlsDlg.h"
#include "VLSettings.h"
#include "VLSettingsNames.h"
#include "VLTestArgv.h"
#include "VLTestModalGuard.h"
#include "VLTestPrint.h"

namespace {

const QString P1 = QStringLiteral("AP123401.DEV");
const QString P2 = QStringLiteral("AP123402.DEV");
const QString P3 = QStringLiteral("AP123403.DEV");

class CnvFlow : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (const QString& n : {P1, P2, P3})
            w.AddProbe(n, 400);
    }
    std::unique_ptr<TMainForm> Started()
    {
        auto f = MakeTestForm(TVLCommandLine(QStringList()));
        f->show();
        f->RefreshExecute();
        return f;
    }
    // The selection dialog answers OK on the given target and switches.
    void ChooseOnce(QRadioButton* TCnvSelectDlgForm::*target, bool skip = false, bool view = false)
    {
        VLTest_OnModal<TCnvSelectDlgForm>([=](TCnvSelectDlgForm& d) {
            (d.*target)->setChecked(true);
            d.CheckBoxSkip->setChecked(skip);
            d.CheckBoxViewAfterExec->setChecked(view);
            d.BtnOK->click();
        });
    }
    // The runner on manual timers until it closes; each step's overall gauge per
    // recording started.
    void StepRunner()
    {
        VLTest_OnModal<TCnvToNDlgForm>([this](TCnvToNDlgForm& d) {
            d.Batch.SetTimers(&act, &next);
            while (d.isVisible() && (act.IsActive() ? act.Fire() : next.Fire()))
                if (d.Batch.ActiveSlot() && d.Batch.ActiveSlot()->Cnv().Enabled())
                    gauges[d.Batch.fListIdx] = d.GaugeCnvAll->Progress();
            d.Batch.SetTimers(nullptr, nullptr);
        });
    }
    QStringList Texts() const { return CnvTexts(messages); }

    TBatchWorld w{true};
    TVLScriptedMessages messages;
    TVLMessageServiceScope scope{&messages};
    TVLManualTimer act;
    TVLManualTicker next;
    std::map<int, int> gauges;
};

}  // namespace

// Three checked recordings in grid order: the gauge at 33, 67, 100, and the caller's
// message once the runner has closed with 1.
TEST_F(CnvFlow, CheckedRowsAreConvertedAndTheEndIsReported)
{
    auto f = Started();
    ASSERT_EQ(f->GridModel->rowCount(), 3);
    f->ActionCheckTimerTimer();
    EXPECT_FALSE(f->Action("ConvertN")->isEnabled());
    f->GRIDClickCell(0, 0);
    f->ActionCheckTimerTimer();
    ASSERT_TRUE(f->Action("ConvertN")->isEnabled());
    ChooseOnce(&TCnvSelectDlgForm::RadioTxt);
    StepRunner();
    f->Action("ConvertN")->trigger();
    EXPECT_EQ(gauges, (std::map<int, int>{{1, 33}, {2, 67}, {3, 100}}));
    EXPECT_EQ(Texts(), QStringList{QStringLiteral("Konvertierung erfolgreich beendet !")});
    EXPECT_EQ(w.Exported().size(), 3);
    EXPECT_EQ(f->CnvSelectDlg->windowTitle(), QStringLiteral("Messdaten-Konvertierung von 3 Aufzeichnungen"));
}

// A failure with skip off: the runner's text, then "Konvertierung abgebrochen !"; the
// row under the pop-up menu alone is one recording ("1 Aufzeichnungen").
TEST_F(CnvFlow, AFailureEndsAsCancelledAndOneRowIsOneRecording)
{
    QFile::remove(GetFullPathOfDTA(w.Root, ConvertFileNameDEVToQDL(P2)));
    auto f = Started();
    f->GRIDClickCell(0, 0);
    ChooseOnce(&TCnvSelectDlgForm::RadioHpc);
    StepRunner();
    f->ConvertNExecute();
    EXPECT_EQ(Texts(), (QStringList{QStringLiteral("Fehler bei Datenkonvertierung :\r\n\r\nKeine Datei mit Messdaten gefunden"),
                                    QStringLiteral("Konvertierung abgebrochen !")}));
    EXPECT_EQ(w.Exported().size(), 1);

    messages.Shown.clear();
    f->GRIDRightClickCell(3, 2);
    ChooseOnce(&TCnvSelectDlgForm::RadioTxt);
    StepRunner();
    f->ConvertExecute();
    EXPECT_EQ(f->CnvSelectDlg->windowTitle(), QStringLiteral("Messdaten-Konvertierung von 1 Aufzeichnungen"));
    EXPECT_EQ(Texts(), QStringList{QStringLiteral("Konvertierung erfolgreich beendet !")});
}

// Nothing checked: the message and nothing else; Abbruch in the selection dialog: no
// runner, no message.
TEST_F(CnvFlow, NothingCheckedOrAbbruch)
{
    auto f = Started();
    f->ConvertNExecute();
    EXPECT_EQ(Texts(), QStringList{QStringLiteral("Keine Daten zur Konvertierung ausgewählt !")});
    messages.Shown.clear();
    f->GRIDClickCell(0, 0);
    VLTest_OnModal<TCnvSelectDlgForm>([](TCnvSelectDlgForm& d) { d.BtnCancel->click(); });
    f->ConvertNExecute();
    EXPECT_TRUE(messages.Shown.isEmpty());
    EXPECT_TRUE(w.Exported().isEmpty());
}

// With the view switch each finished file starts the text editor once, through the
// launcher, with the file as its one argument; the failed recording starts none.
TEST_F(CnvFlow, ViewStartsTheEditorOnceAFinishedFile)
{
    const QString log = w.W.Home.Root() + QStringLiteral("/argv.log");
    qputenv("LIMNEX_ARGV_LOG", QFile::encodeName(log));
    TVLSettings(VLReg::KeySetup)
        .WriteString(VLReg::PathToTextEditorExeFile, VLTest_ArgvStandIn(w.W.Home.Root() + "/bin", "editor"));
    QFile::remove(GetFullPathOfDTA(w.Root, ConvertFileNameDEVToQDL(P2)));
    auto f = Started();
    f->GRIDClickCell(0, 0);
    ChooseOnce(&TCnvSelectDlgForm::RadioTxt, true, true);
    StepRunner();
    f->ConvertNExecute();
    ASSERT_TRUE(VLTest_WaitForArgvStarts(log, 2));
    const QList<TVLArgvStart> starts = VLTest_ReadArgvLog(log);
    ASSERT_EQ(starts.size(), 2);
    const QStringList exported = w.Exported().keys();
    ASSERT_EQ(exported.size(), 2);
    EXPECT_EQ(starts[0].Args, QStringList{w.ExportDir + exported[0]});
    EXPECT_EQ(starts[1].Args, QStringList{w.ExportDir + exported[1]});
    qunsetenv("LIMNEX_ARGV_LOG");
}

// An options button of the selection dialog opens that format's options on its key,
// over the selection dialog, which stays as it was.
TEST_F(CnvFlow, OptionsButtonsOpenTheFormatsOptions)
{
    auto f = Started();
    f->GRIDClickCell(0, 0);
    QString key;
    VLTest_OnModal<TCnvSelectDlgForm>([&](TCnvSelectDlgForm& d) {
        d.RadioLmx->setChecked(true);
        VLTest_OnModal<TOptionsCnvHpcWdlDlgForm>([&](TOptionsCnvHpcWdlDlgForm& o) {
            key = o.fKey;
            o.BtnCancel->click();
        });
        d.BtnOptHpcWDL->click();
        EXPECT_TRUE(d.RadioLmx->isChecked());
        d.BtnCancel->click();
    });
    f->ConvertNExecute();
    EXPECT_EQ(key, QStringLiteral("SOFTWARE\\VELMORA\\LIMNEX_VK\\SETUP\\CNV\\HPC\\WDL"));
}

// The spreadsheet from the main window: one workbook a checked recording and the
// message of success; the view switch opens no editor. Its options buttons open the
// spreadsheet options of each family on their keys.
TEST_F(CnvFlow, SpreadsheetFromTheMainWindow)
{
    auto f = Started();
    f->GRIDClickCell(0, 0);
    int opened = 0;
    f->CnvRunner(TCnvTarget::Xls)->Batch.OpenInEditor = [&](const QString&) { ++opened; };
    ChooseOnce(&TCnvSelectDlgForm::RadioXls, false, true);
    StepRunner();
    f->ConvertNExecute();
    EXPECT_EQ(Texts(), QStringList{QStringLiteral("Konvertierung erfolgreich beendet !")});
    const QStringList exported = w.Exported().keys();
    ASSERT_EQ(exported.size(), 3);
    for (const QString& name : exported)
        EXPECT_TRUE(name.endsWith(QLatin1String(".xlsx"))) << qPrintable(name);
    EXPECT_EQ(opened, 0);

    QStringList keys;
    VLTest_OnModal<TCnvSelectDlgForm>([&](TCnvSelectDlgForm& d) {
        VLTest_OnModal<TOptionsCnvXlsQdlDlgForm>([&](TOptionsCnvXlsQdlDlgForm& o) {
            keys << o.fKey;
            o.BtnCancel->click();
        });
        d.BtnOptExcelQDL->click();
        VLTest_OnModal<TOptionsCnvXlsWdlDlgForm>([&](TOptionsCnvXlsWdlDlgForm& o) {
            keys << o.fKey;
            EXPECT_EQ(o.CheckBoxFileName->text(), QStringLiteral("Dateiname autom. erzeugen"));
            o.BtnCancel->click();
        });
        d.BtnOptExcelWDL->click();
        d.BtnCancel->click();
    });
    f->ConvertNExecute();
    EXPECT_EQ(keys, (QStringList{QStringLiteral("SOFTWARE\\VELMORA\\LIMNEX_VK\\SETUP\\CNV\\XLS\\QDL"),
                                 QStringLiteral("SOFTWARE\\VELMORA\\LIMNEX_VK\\SETUP\\CNV\\XLS\\WDL")}));
}
