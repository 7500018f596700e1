// The progress dialog of the spreadsheet export of probe recordings: a job on the real
// timer with the saved workbook opened, a workbook that cannot be prepared, a job
// stopped half way, an error, the online flag and labels in local time from the start,
// a name chosen in the save dialog and an overwrite refused.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFileDialog>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

#include "../CnvFixture.h"
#include "../XlsFixture.h"
#include "CnvDlgRun.h"
#include "VLActionTimer.h"
#include "VLCnvDecl.h"
#include "VLCnvToXlsQdlDlg.h"
#include "VLMessageService.h"
#include "VLOptCnvXlsQDL.h"
#include "VLTestImages.h"
#include "VLTestModalGuard.h"
#include "VLTestXlsx.h"
#include "VLWarnOverwriteDlg.h"
#include "VLWorkbook.h"
#include "VLTestTextFit.h"

namespace {

const QString KEY = QStringLiteral("SOFTWARE\\VELMORA\\LIMNEX_VK\\SETUP\\CNV\\XLS\\QDL");
const QString AUTO_NAME = QStringLiteral("DP123405.xlsx");
const QByteArray OLD_BYTES = "the former export";

// The dialogs' recording with the export's options stored under the key with the
// fixture's export folder.
void Recording(TCnvFixture& f, int records, bool utc = false)
{
    f.MinuteRecording(records, utc);
    TVLOptCnvXlsQDL o;
    SetDefaults(o);
    o.Path = f.ExportDir;
    SaveToRegistry(KEY, o);
}

// One job of the dialog on a manual timer.
struct TJob {
    TCnvFixture f;
    TXlsTempScope temp;
    TVLCnvToXlsQdlDlgForm dlg;
    TVLManualTimer timer;

    TJob(int records, bool online, bool formerExport = false, bool utc = false, qint32 from = 0)
    {
        Recording(f, records, utc);
        if (formerExport)
            TCnvFixture::Write(f.ExportDir + AUTO_NAME, OLD_BYTES);
        dlg.SetData(f.NameDEV, f.Root, KEY, online, false, from, 0x7FFFFFFF, false);
    }
    int Run(const std::function<bool()>& stop = {}) { return CNV_RunTicked(dlg, timer, stop); }
};

}  // namespace

// The real 10 ms timer and exec: the caption, the job to its end, the workbook saved
// and then opened with the desktop's application; no work file stays.
TEST(VLCnvToXlsQdlDlg, ShowModalSavesAndOpens)
{
    TCnvFixture f;
    TXlsTempScope temp;
    Recording(f, 3);
    TXlsOpened opened;
    TVLCnvToXlsQdlDlgForm dlg;
    EXPECT_EQ(dlg.windowTitle(), QStringLiteral("Excel Konvertierung"));
    dlg.SetData(f.NameDEV, f.Root, KEY, false, false, 0, 0x7FFFFFFF, true);
    EXPECT_EQ(dlg.ShowModal(), mrOk);
    EXPECT_EQ(opened.Paths, QStringList{f.ExportDir + AUTO_NAME});
    EXPECT_EQ(dlg.GaugeCnvFile->value(), 100);
    EXPECT_EQ(dlg.LabelTo->text(), QStringLiteral("01.03.2021, 14:02:00"));
    EXPECT_TRUE(dlg.LabelDst->text().endsWith(AUTO_NAME)) << qPrintable(dlg.LabelDst->text());
    const QStringList d = VLTest_XlsxDump(f.ExportDir + AUTO_NAME);
    EXPECT_EQ(d.first(), QStringLiteral("[Info]"));
    EXPECT_EQ(d.last(), QStringLiteral("C6 n 20"));
    EXPECT_TRUE(temp.Entries().isEmpty());
    EXPECT_FALSE(dlg.Excel.fExcel.IsOpen());
    // Without the view flag nothing is opened; the dialog serves the next job.
    dlg.SetData(f.NameDEV, f.Root, KEY, true, false, 0, 0x7FFFFFFF, false);
    EXPECT_EQ(dlg.ShowModal(), mrOk);
    EXPECT_EQ(opened.Paths.size(), 1);
}

// A workbook that cannot be prepared: the message, then the job ends by itself with 2;
// no step has run and the former export stays.
TEST(VLCnvToXlsQdlDlg, WorkbookThatCannotBePrepared)
{
    TCnvFixture f;
    Recording(f, 3);
    TCnvFixture::Write(f.ExportDir + AUTO_NAME, OLD_BYTES);
    TXlsTempScope unusable(false);
    TVLScriptedMessages messages;
    TVLMessageServiceScope scope(&messages);
    TVLCnvToXlsQdlDlgForm dlg;
    dlg.SetData(f.NameDEV, f.Root, KEY, true, false, 0, 0x7FFFFFFF, true);
    EXPECT_EQ(dlg.ShowModal(), mrCancel);
    ASSERT_EQ(messages.Shown.size(), 1);
    EXPECT_EQ(messages.Shown[0].Text, QStringLiteral("Excel konnte nicht gestartet werden !"));
    EXPECT_EQ(dlg.CnvXlsQDL.fStatus, CNV_OK);
    EXPECT_FALSE(dlg.CnvXlsQDL.Enabled());
    EXPECT_EQ(TCnvFixture::Read(f.ExportDir + AUTO_NAME), OLD_BYTES);
    EXPECT_EQ(f.ExportFiles(), QStringList{AUTO_NAME});
}

// "Abbruch" half way, or closing the dialog: the converter stops, the unsaved workbook
// and its work files are gone, the former export is as it was.
TEST(VLCnvToXlsQdlDlg, CancelDiscardsTheWorkbook)
{
    for (bool button : {true, false}) {
        SCOPED_TRACE(button ? "cancel button" : "close box");
        TJob j(3000, true, true);
        bool shot = false;
        j.Run([&] {
            if (!shot && j.dlg.CnvXlsQDL.fIndexDTA >= 1024) {
                shot = true;
                VLTest_LookAt(j.dlg, QStringLiteral("convert"), QStringLiteral("cnv_xls_qdl_progress"));
            }
            return j.dlg.CnvXlsQDL.fIndexDTA >= 1024;
        });
        ASSERT_TRUE(j.dlg.isVisible());
        EXPECT_FALSE(j.temp.Entries().isEmpty());
        if (button)
            j.dlg.BtnCancel->click();
        else
            j.dlg.close();
        EXPECT_EQ(j.dlg.result(), mrCancel);
        EXPECT_FALSE(j.dlg.CnvXlsQDL.Enabled());
        EXPECT_FALSE(j.timer.Fire());
        EXPECT_FALSE(j.dlg.Excel.fExcel.IsOpen());
        EXPECT_TRUE(j.temp.Entries().isEmpty());
        EXPECT_EQ(j.f.ExportFiles(), QStringList{AUTO_NAME});
        EXPECT_EQ(TCnvFixture::Read(j.f.ExportDir + AUTO_NAME), OLD_BYTES);
    }
}

// An error ends with 7 and its code; the workbook is discarded.
TEST(VLCnvToXlsQdlDlg, ErrorEndsWithNo)
{
    TJob j(3, false);
    QFile::remove(j.f.PathDTA());
    EXPECT_EQ(j.Run(), mrNo);
    EXPECT_EQ(j.dlg.CnvXlsQDL.fStatus, CNV_ERR_NO_DTA);
    EXPECT_FALSE(j.dlg.Excel.fExcel.IsOpen());
    EXPECT_TRUE(j.temp.Entries().isEmpty());
    EXPECT_TRUE(j.f.ExportFiles().isEmpty());
}

// After a read-out an existing export is replaced without a question and the stored
// options stay. The labels show the range in local time from the first moment for a
// device in UTC, also right after a job of a device that does not record in UTC.
TEST(VLCnvToXlsQdlDlg, OnlineAndLabelsInLocalTime)
{
    const qint32 from = qint32(CnvLimn(2021, 3, 1, 14, 1, 0));
    TJob plain(3, true, true, false, from);
    EXPECT_EQ(plain.Run(), mrOk);
    EXPECT_NE(TCnvFixture::Read(plain.f.ExportDir + AUTO_NAME), OLD_BYTES);
    TVLOptCnvXlsQDL o;
    SetDefaults(o);
    LoadFromRegistry(KEY, o);
    EXPECT_FALSE(o.Overwrite);

    TCnvFixture utc;
    Recording(utc, 3, true);
    plain.dlg.SetData(utc.NameDEV, utc.Root, KEY, true, false, from, 0x7FFFFFFF, false);
    plain.dlg.show();
    EXPECT_EQ(plain.dlg.LabelFrom->text(), QStringLiteral("01.03.2021, 15:01:00"));
    EXPECT_EQ(plain.dlg.LabelTo->text(), QStringLiteral("letzte Messung"));
    while (plain.dlg.isVisible() && plain.timer.Fire()) {
    }
    EXPECT_EQ(plain.dlg.result(), mrOk);
    EXPECT_EQ(plain.dlg.LabelTo->text(), QStringLiteral("01.03.2021, 15:02:00"));
}

// The operator names the workbook (FileAuto off): a name chosen without an extension
// gets ".xlsx" and keeps its case; refusing to overwrite an existing file cancels the
// job with 2, and in both cases the former export is as it was and no work file stays.
TEST(VLCnvToXlsQdlDlg, ChosenNameAndRefusedOverwrite)
{
    TJob j(3, false, true);
    TVLOptCnvXlsQDL o;
    SetDefaults(o);
    LoadFromRegistry(KEY, o);
    o.FileAuto = false;
    SaveToRegistry(KEY, o);
    QString filter;
    VLTest_OnModal<QFileDialog>([&](QFileDialog& d) {
        filter = d.selectedNameFilter();
        d.selectFile(j.f.ExportDir + QStringLiteral("Brunnen Nord"));
        static_cast<QDialog&>(d).accept();
    });
    EXPECT_EQ(j.Run(), mrOk);
    EXPECT_EQ(filter, QStringLiteral("Textdateien (*.xlsx)"));
    const QString chosen = j.f.ExportDir + QStringLiteral("Brunnen Nord.xlsx");
    EXPECT_EQ(j.dlg.CnvXlsQDL.fPathXLS, chosen);
    EXPECT_EQ(VLTest_XlsxDump(chosen).last(), QStringLiteral("C6 n 20"));
    EXPECT_EQ(TCnvFixture::Read(j.f.ExportDir + AUTO_NAME), OLD_BYTES);

    o.FileAuto = true;
    SaveToRegistry(KEY, o);
    VLTest_OnModal<TVLWarnOverwriteDlgForm>([](TVLWarnOverwriteDlgForm& q) { q.BtnCancel->click(); });
    j.dlg.SetData(j.f.NameDEV, j.f.Root, KEY, false, false, 0, 0x7FFFFFFF, false);
    EXPECT_EQ(j.Run(), mrCancel);
    EXPECT_EQ(TCnvFixture::Read(j.f.ExportDir + AUTO_NAME), OLD_BYTES);
    EXPECT_FALSE(j.dlg.Excel.fExcel.IsOpen());
    EXPECT_TRUE(j.temp.Entries().isEmpty());
    EXPECT_EQ(j.f.ExportFiles(), QStringList({QStringLiteral("Brunnen Nord.xlsx"), AUTO_NAME}));
}
