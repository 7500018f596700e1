// The spreadsheet runner of the batch conversion: one workbook a recording with the
// sheets its family's options ask for, read back from the files; a name typed without
// extension; failures, a workbook that cannot be made and Abbruch in the middle of a
// file keep the former workbook and leave no work file behind.
#include <gtest/gtest.h>

#include <QFile>
#include <QPushButton>

#include "../../VLLibBase/convert/XlsFixture.h"
#include "CnvBatchSupport.h"
#include "ManagerVkCnvBatch.h"
#include "VLCnvBase.h"
#include "VLFileIO.h"
#include "VLFileTools.h"
#include "VLMessageService.h"
#include "VLPicker.h"
#include "VLTestXlsx.h"

namespace {

const QString P1 = QStringLiteral("AP123401.DEV");
const QString P2 = QStringLiteral("AP123402.DEV");
const QString M1 = QStringLiteral("AM1A2003.DEV");
const QByteArray OLD_BYTES = "the former workbook";

QStringList SheetsOf(const QString& APath)
{
    const TVLXlsxBook book = VLTest_ReadXlsx(APath);
    if (!book.Error.isEmpty())
        return {QStringLiteral("error: ") + book.Error};
    QStringList names;
    for (const TVLXlsxSheet& s : book.Sheets)
        names << s.Name;
    return names;
}

QString OutputOf(TBatchWorld& w, const QString& AName)
{
    const QMap<QString, QByteArray> ref = w.Headless(TCnvTarget::Xls, AName);
    return ref.isEmpty() ? QString() : w.ExportDir + ref.firstKey();
}

class CnvXlsBatch : public ::testing::Test {
protected:
    TVLScriptedMessages messages;
    TVLMessageServiceScope scope{&messages};
};

}  // namespace

// Each recording of a mixed list gets a workbook of its own: "Info" and "Daten" with
// Header on, "Daten" first without it, each family by its own key. Nothing is opened
// after a file even with the view switch on, and no work file stays.
TEST_F(CnvXlsBatch, OneWorkbookPerRecordingWithTheSheetsOfItsHeader)
{
    for (bool header : {true, false}) {
        SCOPED_TRACE(header);
        messages.Shown.clear();
        TBatchWorld w;
        TXlsTempScope temp;
        w.AddProbe(P1, 40);
        w.AddLogger(M1, 30);
        w.AddProbe(P2, 20);
        w.SetOption("XLS", "QDL", "Header", header);
        w.SetOption("XLS", "WDL", "Header", !header);
        TRunnerRig rig(TCnvTarget::Xls);
        int opened = 0;
        rig.Dlg.Batch.OpenInEditor = [&](const QString&) { ++opened; };
        EXPECT_EQ(rig.Run(w.List({P1, M1, P2}), w.Root, false, false, true), 1);
        EXPECT_EQ(opened, 0);
        EXPECT_TRUE(temp.Entries().isEmpty()) << qPrintable(temp.Entries().join(u' '));
        EXPECT_TRUE(messages.Shown.isEmpty());
        EXPECT_EQ(int(w.Exported().size()), 3);
        const QStringList withInfo = {QStringLiteral("Info"), QStringLiteral("Daten")};
        const QStringList without = {QStringLiteral("Daten"), QStringLiteral("Tabelle2")};
        for (const QString& n : {P1, M1, P2}) {
            SCOPED_TRACE(qPrintable(n));
            const QString file = OutputOf(w, n);
            EXPECT_TRUE(file.endsWith(QLatin1String(".xlsx")));
            const bool h = n == M1 ? !header : header;
            EXPECT_EQ(SheetsOf(file), h ? withInfo : without);
        }
    }
}

// With automatic names off the save dialog comes first; a name typed without an
// extension gets ".xlsx" and keeps its case.
TEST_F(CnvXlsBatch, ATypedNameGetsItsExtensionAndKeepsItsCase)
{
    TBatchWorld w;
    TXlsTempScope temp;
    w.AddProbe(P1, 20);
    w.SetOption("XLS", "QDL", "FileAuto", false);
    TVLScriptedPicker picker;
    TVLPickerScope pickerScope(&picker);
    picker.FileAnswers << QStringList{w.ExportDir + QStringLiteral("Brunnen Nord")};
    TRunnerRig rig(TCnvTarget::Xls);
    EXPECT_EQ(rig.Run(w.List({P1}), w.Root), 1);
    ASSERT_EQ(picker.FileRequests.size(), 1);
    EXPECT_EQ(w.Exported().keys(), QStringList{QStringLiteral("Brunnen Nord.xlsx")});
    EXPECT_EQ(SheetsOf(w.ExportDir + QStringLiteral("Brunnen Nord.xlsx")),
              (QStringList{QStringLiteral("Info"), QStringLiteral("Daten")}));
}

// A recording that fails, and a workbook that cannot be made (code 32), end that
// recording with the converter's text or pass it over with skip; the former workbook
// stays as it was and no work file is left.
TEST_F(CnvXlsBatch, FailuresKeepTheFormerWorkbook)
{
    const QString err = QStringLiteral("Fehler bei Datenkonvertierung :\r\n\r\n");
    for (bool unusableTemp : {false, true}) {
        for (bool skip : {false, true}) {
            SCOPED_TRACE(std::string(unusableTemp ? "no workbook" : "no data file") + (skip ? ", skip" : ""));
            messages.Shown.clear();
            TBatchWorld w;
            w.AddProbe(P1, 20);
            w.AddProbe(P2, 20);
            w.SetOption("XLS", "QDL", "Overwrite", true);
            const QString former = OutputOf(w, P2);
            TCnvFixture::Write(former, OLD_BYTES);
            if (!unusableTemp)
                QFile::remove(GetFullPathOfDTA(w.Root, ConvertFileNameDEVToQDL(P2)));
            TXlsTempScope temp(!unusableTemp);
            TRunnerRig rig(TCnvTarget::Xls);
            EXPECT_EQ(rig.Run(w.List({P2, P1}), w.Root, skip), skip ? 1 : 2);
            const QString text = unusableTemp ? QStringLiteral("Fehler beim Schreiben der Datei")
                                              : QStringLiteral("Keine Datei mit Messdaten gefunden");
            EXPECT_EQ(CnvTexts(messages), skip ? QStringList() : QStringList{err + text});
            EXPECT_EQ(TCnvFixture::Read(former), OLD_BYTES);
            EXPECT_TRUE(temp.Entries().isEmpty()) << qPrintable(temp.Entries().join(u' '));
            // With skip the next recording is converted, when a workbook can be made.
            const int expected = 1 + (skip && !unusableTemp ? 1 : 0);
            EXPECT_EQ(int(w.Exported().size()), expected);
        }
    }
}

// Abbruch while a workbook is being written: the dialog returns 2, the converter and
// both timers are stopped, the unfinished workbook is dropped, the former one stays and
// no work file is left.
TEST_F(CnvXlsBatch, AbbruchInTheMiddleOfAWorkbook)
{
    TBatchWorld w;
    TXlsTempScope temp;
    w.AddProbe(P1, 20);
    w.AddProbe(P2, 6000);
    w.SetOption("XLS", "QDL", "Overwrite", true);
    const QString former = OutputOf(w, P2);
    TCnvFixture::Write(former, OLD_BYTES);
    const QString first = OutputOf(w, P1);
    TRunnerRig rig(TCnvTarget::Xls);
    const int open = rig.Run(w.List({P1, P2}), w.Root, false, false, false, {}, [&] {
        return rig.Dlg.Batch.fListIdx == 2 && rig.Dlg.Batch.ActiveSlot()->Cnv().fIndexDTA > 0;
    });
    ASSERT_EQ(open, -1);
    const TVLCnvBase& cnv = rig.Dlg.Batch.ActiveSlot()->Cnv();
    rig.Dlg.BtnCancel->click();
    EXPECT_EQ(rig.Dlg.result(), 2);
    EXPECT_FALSE(cnv.Enabled());
    EXPECT_FALSE(rig.Act.IsActive());
    EXPECT_FALSE(rig.Next.IsActive());
    EXPECT_EQ(TCnvFixture::Read(former), OLD_BYTES);
    EXPECT_EQ(SheetsOf(first), (QStringList{QStringLiteral("Info"), QStringLiteral("Daten")}));
    EXPECT_EQ(int(w.Exported().size()), 2);
    EXPECT_TRUE(temp.Entries().isEmpty()) << qPrintable(temp.Entries().join(u' '));
}
