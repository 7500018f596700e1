// The progress dialog of the spreadsheet export of logger recordings: a job on the real
// timer with the stored times of a logger in UTC and the saved workbook opened, a
// workbook that cannot be prepared, and a job stopped half way.
#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>

#include "../WdlFixture.h"
#include "../XlsFixture.h"
#include "CnvDlgRun.h"
#include "VLActionTimer.h"
#include "VLCnvDecl.h"
#include "VLCnvToXlsWdlDlg.h"
#include "VLMessageService.h"
#include "VLTestImages.h"
#include "VLTestXlsx.h"
#include "VLWorkbook.h"
#include "VLTestTextFit.h"

namespace {

const QString KEY = QStringLiteral("SOFTWARE\\VELMORA\\LIMNEX_VK\\SETUP\\CNV\\XLS\\WDL");
const QString AUTO_NAME = QStringLiteral("DM1A2003.xlsx");

// An analog input at its top, a record a minute from 14:00 on, the logger in UTC; the options
// stored with the fixture's folder.
void Recording(TWdlFixture& f, int records)
{
    f.SetRecording("MF", "MP", "REC");
    f.AddAI("Q", "l/s", 0, 10);
    f.SaveDevice(true);
    std::vector<TWdlRec> recs;
    for (int i = 0; i < records; ++i)
        recs.push_back({WdlLimn(2021, 3, 1, 14, 0, 0) + quint32(60 * i), 0, {20000}});
    f.WriteData(recs);
    TVLOptCnvXlsWDL o;
    SetDefaults(o);
    o.Path = f.ExportDir;
    SaveToRegistry(KEY, o);
}

}  // namespace

// The real timer and exec: the caption, the stored times in the labels, the workbook
// saved and opened; no work file stays.
TEST(VLCnvToXlsWdlDlg, ShowModalSavesAndOpens)
{
    TWdlFixture f;
    TXlsTempScope temp;
    Recording(f, 3);
    TXlsOpened opened;
    TVLCnvToXlsWdlDlgForm dlg;
    EXPECT_EQ(dlg.windowTitle(), QStringLiteral("Datenkonvertierung"));
    dlg.SetData(f.NameDEV, f.Root, KEY, false, 0, 0x7FFFFFFF, true);
    EXPECT_EQ(dlg.ShowModal(), mrOk);
    EXPECT_EQ(opened.Paths, QStringList{f.ExportDir + AUTO_NAME});
    EXPECT_EQ(dlg.LabelFrom->text(), QStringLiteral("01.03.2021, 14:00:00"));
    EXPECT_EQ(dlg.LabelTo->text(), QStringLiteral("01.03.2021, 14:02:00"));
    const QStringList d = VLTest_XlsxDump(f.ExportDir + AUTO_NAME);
    EXPECT_EQ(d.first(), QStringLiteral("[Info]"));
    EXPECT_EQ(d.last(), QStringLiteral("C6 n 10"));
    EXPECT_TRUE(temp.Entries().isEmpty());
}

// A workbook that cannot be prepared ends the job by itself with 2 after the message;
// "Abbruch" half way drops the unsaved workbook and its work files, the former export
// stays.
TEST(VLCnvToXlsWdlDlg, StartFailureAndCancel)
{
    TWdlFixture f;
    Recording(f, 3000);
    TVLTestHome::WriteFile(f.ExportDir + AUTO_NAME, "former");
    TVLScriptedMessages messages;
    TVLMessageServiceScope scope(&messages);
    TVLCnvToXlsWdlDlgForm dlg;
    {
        TXlsTempScope unusable(false);
        dlg.SetData(f.NameDEV, f.Root, KEY, true, 0, 0x7FFFFFFF, false);
        EXPECT_EQ(dlg.ShowModal(), mrCancel);
        ASSERT_EQ(messages.Shown.size(), 1);
        EXPECT_EQ(messages.Shown[0].Text, QStringLiteral("Excel konnte nicht gestartet werden !"));
        EXPECT_FALSE(dlg.CnvXlsWDL.Enabled());
    }
    TXlsTempScope temp;
    TVLManualTimer timer;
    CNV_RunTicked(dlg, timer, [&] { return dlg.CnvXlsWDL.fIndexDTA >= 1000; });
    ASSERT_TRUE(dlg.isVisible());
    VLTest_LookAt(dlg, QStringLiteral("convert"), QStringLiteral("cnv_xls_wdl_progress"));
    EXPECT_FALSE(temp.Entries().isEmpty());
    dlg.BtnCancel->click();
    EXPECT_EQ(dlg.result(), mrCancel);
    EXPECT_FALSE(timer.Fire());
    EXPECT_FALSE(dlg.Excel.fExcel.IsOpen());
    EXPECT_TRUE(temp.Entries().isEmpty());
    EXPECT_EQ(f.ExportFiles(), QStringList{AUTO_NAME});
    EXPECT_EQ(TVLTestHome::ReadFile(f.ExportDir + AUTO_NAME), QByteArray("former"));
    EXPECT_EQ(messages.Shown.size(), 1);
}
