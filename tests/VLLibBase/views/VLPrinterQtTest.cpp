// The real printer device: without a printer installed a job cannot start and the
// pass-through properties fall back; a file chosen as output goes through the PDF
// device, whole or not at all.
#include <gtest/gtest.h>

#include <QFileInfo>
#include <QPrinterInfo>
#include <QTemporaryDir>

#include "VLPrinter.h"
#include "VLPrinterQt.h"
#include "VLTestPdf.h"

TEST(VLQtPrinter, WithoutAPrinterAJobCannotStart)
{
    if (!QPrinterInfo::availablePrinterNames().isEmpty())
        GTEST_SKIP() << "a printer is installed on this machine";
    TVLPrint p(&VLQtPrinter());
    EXPECT_EQ(p.CurrentPrinter(), -1);
    EXPECT_EQ(p.Copies(), 1);
    EXPECT_TRUE(p.Printers().isEmpty());
    EXPECT_FALSE(p.BeginDoc());
    EXPECT_FALSE(p.ErrorText().isEmpty());
    EXPECT_FALSE(p.PrintOpened());
    EXPECT_FALSE(p.Printing());
}

TEST(VLQtPrinter, AFileChosenAsOutputIsWrittenWhole)
{
    QTemporaryDir dir;
    TVLQtPrinter device;
    const QString pdf = dir.filePath(QStringLiteral("druck.pdf"));
    device.Printer().setOutputFormat(QPrinter::PdfFormat);
    device.Printer().setOutputFileName(pdf);
    device.Printer().setResolution(600);
    device.Printer().setPageSize(QPageSize(QPageSize::A4));
    TVLPrint p(&device);
    p.SetScaling(pscMetric10);
    p.MarginLeft = p.MarginTop = p.MarginRight = p.MarginBottom = 127;
    p.SetTitle(QStringLiteral("Messwerte"));
    ASSERT_TRUE(p.BeginDoc()) << p.ErrorText().toStdString();
    EXPECT_EQ(p.XResolution(), 600);
    EXPECT_NEAR(p.PrintWidth(), 1845, 1);  // the print service measures A4 in whole points
    p.Canvas.Font.Name = QStringLiteral("Courier New");
    p.Canvas.TextOut(0, 0, QStringLiteral("Messstelle Brunnen 3"));
    EXPECT_FALSE(QFileInfo::exists(pdf));  // nothing in place before the job completes
    ASSERT_TRUE(p.EndDoc()) << p.ErrorText().toStdString();
    EXPECT_TRUE(VLTest_PdfText(pdf).contains(QStringLiteral("Messstelle Brunnen 3")));
    EXPECT_EQ(VLTest_PdfInfo(pdf).Pages, 1);

    device.Printer().setOutputFileName(dir.filePath(QStringLiteral("kein/ordner.pdf")));
    EXPECT_FALSE(p.BeginDoc());
    EXPECT_FALSE(p.ErrorText().isEmpty());
}
