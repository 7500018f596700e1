#include <gtest/gtest.h>

#include <QFileDialog>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

#include "../CnvFixture.h"
#include "CnvDlgRun.h"
#include "VLActionTimer.h"
#include "VLCnvDecl.h"
#include "VLCnvToTxtQDLDlg.h"
#include "VLMessageService.h"
#include "VLOptCnvTxtQDL.h"
#include "VLTestImages.h"
#include "VLTestModalGuard.h"
#include "VLWarnOverwriteDlg.h"
#include "VLTestTextFit.h"

namespace {

const QString KEY = QStringLiteral("SOFTWARE\\VELMORA\\LIMNEX_VK\\SETUP\\CNV\\TXT\\QDL");
const QString AUTO_NAME = QStringLiteral("DP123405.TXT");
const QByteArray OLD_BYTES = "the former export\r\n";

// The dialogs' recording with the export's options stored under the key: the fixture's
// export folder, no header.
void Recording(TCnvFixture& f, int records, bool utc = false)
{
    f.MinuteRecording(records, utc);
    TVLOptCnvTxtQDL o;
    SetDefaults(o);
    o.Path = f.ExportDir;
    o.Header = false;
    SaveToRegistry(KEY, o);
}

void StoreOption(const char* name, bool value)
{
    TVLOptCnvTxtQDL o;
    SetDefaults(o);
    LoadFromRegistry(KEY, o);
    if (QLatin1String(name) == QLatin1String("FileAuto"))
        o.FileAuto = value;
    if (QLatin1String(name) == QLatin1String("Overwrite"))
        o.Overwrite = value;
    SaveToRegistry(KEY, o);
}

// One job of the dialog on a manual timer: a recording of the given length, a former
// export when asked for, and the dialog's data.
struct TJob {
    TCnvFixture f;
    TVLCnvToTxtQDLDlgForm dlg;
    TVLManualTimer timer;

    TJob(int records, bool online, bool formerExport = false, bool utc = false, qint32 from = 0)
    {
        Recording(f, records, utc);
        if (formerExport)
            TCnvFixture::Write(f.ExportDir + AUTO_NAME, OLD_BYTES);
        dlg.SetData(f.NameDEV, f.Root, KEY, online, false, from, 0x7FFFFFFF);
    }
    int Run(const std::function<bool()>& stop = {}) { return CNV_RunTicked(dlg, timer, stop); }
};

}  // namespace

// The real 10 ms timer and exec: the job runs to its end, the gauge stands at 100 and
// the labels show the range, the last record and the destination.
TEST(VLCnvToTxtQDLDlg, ShowModalRunsTheJob)
{
    TCnvFixture f;
    Recording(f, 3);
    TVLCnvToTxtQDLDlgForm dlg;
    dlg.SetData(f.NameDEV, f.Root, KEY, false, false, 0, 0x7FFFFFFF);
    EXPECT_EQ(dlg.windowTitle(), QStringLiteral("Datenkonvertierung"));
    EXPECT_EQ(dlg.ShowModal(), mrOk);
    EXPECT_EQ(dlg.GaugeCnvFile->value(), 100);
    EXPECT_EQ(dlg.GetActiveDstPath(), f.ExportDir + AUTO_NAME);
    EXPECT_EQ(dlg.LabelDst->toolTip(), f.ExportDir + AUTO_NAME);
    EXPECT_TRUE(dlg.LabelDst->text().endsWith(AUTO_NAME)) << qPrintable(dlg.LabelDst->text());
    EXPECT_EQ(dlg.LabelFrom->text(), QStringLiteral("01.03.2021, 14:00:00"));
    EXPECT_EQ(dlg.LabelTo->text(), QStringLiteral("01.03.2021, 14:02:00"));
    EXPECT_EQ(dlg.LabelAct->text(), QStringLiteral("01.03.2021, 14:02:00"));
    EXPECT_EQ(TCnvFixture::Read(f.ExportDir + AUTO_NAME),
              "#Velmora Messdatenexport\r\n#Daten\r\n01.03.21 14:00:00 1,00   20,00 \r\n"
              "01.03.21 14:01:00 1,00   20,00 \r\n01.03.21 14:02:00 1,00   20,00 \r\n");
    // The dialog is used again for the next job.
    dlg.SetData(f.NameDEV, f.Root, KEY, true, false, 0, 0x7FFFFFFF);
    EXPECT_EQ(dlg.ShowModal(), mrOk);
}

// Errors end with 7 and leave the code in the converter.
TEST(VLCnvToTxtQDLDlg, ErrorEndsWithNo)
{
    TJob j(3, false);
    QFile::remove(j.f.PathDTA());
    EXPECT_EQ(j.Run(), mrNo);
    EXPECT_EQ(j.dlg.CnvTxtQDL.fStatus, CNV_ERR_NO_DTA);
    EXPECT_TRUE(j.f.ExportFiles().isEmpty());
}

// The gauge follows the record windows up to 100; a screenshot of the dialog at work.
TEST(VLCnvToTxtQDLDlg, GaugeAndLabelsDuringTheRun)
{
    TJob j(2000, false);
    std::vector<int> gauge;
    bool shot = false;
    const int result = j.Run([&] {
        gauge.push_back(j.dlg.GaugeCnvFile->value());
        if (!shot && j.dlg.CnvTxtQDL.fIndexDTA >= 1024) {
            shot = true;
            VLTest_LookAt(j.dlg, QStringLiteral("convert"), QStringLiteral("cnv_txt_qdl_progress"));
            EXPECT_EQ(j.dlg.LabelAct->text(), QStringLiteral("02.03.2021, 07:03:00"));
        }
        return false;
    });
    EXPECT_EQ(result, mrOk);
    EXPECT_TRUE(shot);
    EXPECT_TRUE(std::is_sorted(gauge.begin(), gauge.end()));
    EXPECT_EQ(j.dlg.GaugeCnvFile->value(), 100);
}

// Closing the dialog mid-run, or its cancel button, stops the converter: no further
// tick, no event, the former export as it was and no work file.
TEST(VLCnvToTxtQDLDlg, ClosingMidRunStops)
{
    for (bool button : {false, true}) {
        SCOPED_TRACE(button ? "cancel button" : "close box");
        TJob j(3000, true, true);
        j.Run([&] { return j.dlg.CnvTxtQDL.fIndexDTA > 0; });
        ASSERT_TRUE(j.dlg.isVisible());
        EXPECT_EQ(j.f.ExportFiles().size(), 2);
        if (button)
            j.dlg.BtnCancel->click();
        else
            j.dlg.close();
        EXPECT_EQ(j.dlg.result(), mrCancel);
        EXPECT_FALSE(j.dlg.CnvTxtQDL.Enabled());
        EXPECT_FALSE(j.timer.IsActive());
        EXPECT_FALSE(j.timer.Fire());
        EXPECT_EQ(j.f.ExportFiles(), QStringList{AUTO_NAME});
        EXPECT_EQ(TCnvFixture::Read(j.f.ExportDir + AUTO_NAME), OLD_BYTES);
    }
}

// After a read-out (online) an existing export is replaced without a question, also
// when the stored options ask for the save dialog; the stored options stay.
TEST(VLCnvToTxtQDLDlg, OnlineReplacesWithoutAsking)
{
    TJob j(3, true, true);
    StoreOption("FileAuto", false);
    EXPECT_EQ(j.Run(), mrOk);
    EXPECT_NE(TCnvFixture::Read(j.f.ExportDir + AUTO_NAME), OLD_BYTES);
    TVLOptCnvTxtQDL o;
    SetDefaults(o);
    LoadFromRegistry(KEY, o);
    EXPECT_FALSE(o.FileAuto);
    EXPECT_FALSE(o.Overwrite);
}

// Not online, the automatic name exists: the question comes up with the path; "Nein"
// opens the save dialog on the same path, a name chosen there without an extension
// gets ".TXT" and keeps its case.
TEST(VLCnvToTxtQDLDlg, NoThenAnotherName)
{
    TJob j(3, false, true);
    QString asked, proposed, filter;
    VLTest_OnModal<TVLWarnOverwriteDlgForm>([&](TVLWarnOverwriteDlgForm& q) {
        asked = q.LabelDst->text();
        q.BtnNo->click();
    });
    VLTest_OnModal<QFileDialog>([&](QFileDialog& d) {
        proposed = d.selectedFiles().value(0);
        filter = d.selectedNameFilter();
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Zieldatei"));
        d.selectFile(j.f.ExportDir + QStringLiteral("Brunnen Nord"));
        static_cast<QDialog&>(d).accept();
    });
    EXPECT_EQ(j.Run(), mrOk);
    EXPECT_EQ(asked, j.f.ExportDir + AUTO_NAME);
    EXPECT_EQ(proposed, j.f.ExportDir + AUTO_NAME);
    EXPECT_EQ(filter, QStringLiteral("Konvertierte Daten (*.TXT)"));
    EXPECT_EQ(j.dlg.GetActiveDstPath(), j.f.ExportDir + QStringLiteral("Brunnen Nord.TXT"));
    EXPECT_EQ(TCnvFixture::Read(j.f.ExportDir + AUTO_NAME), OLD_BYTES);
    EXPECT_FALSE(TCnvFixture::Read(j.f.ExportDir + QStringLiteral("Brunnen Nord.TXT")).isEmpty());
}

// "Alle" and "Ja" overwrite; "Abbruch" cancels and writes nothing.
TEST(VLCnvToTxtQDLDlg, AnswersOfTheQuestion)
{
    struct TRow {
        const char* button;
        int result;
        bool replaced;
    };
    const TRow rows[] = {{"BtnYes", mrOk, true}, {"BtnAll", mrOk, true}, {"BtnCancel", mrCancel, false}};
    for (const TRow& r : rows) {
        SCOPED_TRACE(r.button);
        TJob j(3, false, true);
        VLTest_OnModal<TVLWarnOverwriteDlgForm>(
            [&](TVLWarnOverwriteDlgForm& q) { q.findChild<QPushButton*>(QLatin1String(r.button))->click(); });
        EXPECT_EQ(j.Run(), r.result);
        EXPECT_EQ(TCnvFixture::Read(j.f.ExportDir + AUTO_NAME) != OLD_BYTES, r.replaced);
        EXPECT_EQ(j.f.ExportFiles(), QStringList{AUTO_NAME});
    }
}

// The operator chooses the file (FileAuto off): cancelling the save dialog cancels
// the job before anything is written.
TEST(VLCnvToTxtQDLDlg, SaveDialogCancelled)
{
    TJob j(3, false);
    StoreOption("FileAuto", false);
    VLTest_OnModal<QFileDialog>([](QFileDialog& d) { d.reject(); });
    EXPECT_EQ(j.Run(), mrCancel);
    EXPECT_TRUE(j.f.ExportFiles().isEmpty());
}

// A range and a device in UTC: the labels show the range asked for and then the
// effective one, in local time.
TEST(VLCnvToTxtQDLDlg, LabelsOfARangeInLocalTime)
{
    TJob j(3, true, false, true, qint32(CnvLimn(2021, 3, 1, 14, 1, 0)));
    j.dlg.SetActionTimer(&j.timer);
    j.dlg.show();
    EXPECT_EQ(j.dlg.LabelFrom->text(), QStringLiteral("01.03.2021, 15:01:00"));
    EXPECT_EQ(j.dlg.LabelTo->text(), QStringLiteral("letzte Messung"));
    EXPECT_EQ(j.dlg.LabelAct->text(), QString());
    EXPECT_EQ(j.Run(), mrOk);
    EXPECT_EQ(j.dlg.LabelFrom->text(), QStringLiteral("01.03.2021, 15:01:00"));
    EXPECT_EQ(j.dlg.LabelTo->text(), QStringLiteral("01.03.2021, 15:02:00"));
}
