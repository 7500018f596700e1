// The dialogs behind the picker of a program with windows, as they are set up.
#include <gtest/gtest.h>

#include <QFileDialog>
#include <QPrinter>

#include "VLPickerDialogs.h"

TEST(VLPickerDialogs, AFileRequestSetsUpTheDialog)
{
    TVLFileRequest save;
    save.Title = "Export speichern";
    save.Save = true;
    save.OverwritePrompt = false;
    save.Filters = {"Textdateien (*.txt)", "Alle Dateien (*)"};
    save.DefaultSuffix = "txt";
    QFileDialog d;
    VLSetUpFileDialog(d, save);
    EXPECT_EQ(d.windowTitle(), "Export speichern");
    EXPECT_EQ(d.acceptMode(), QFileDialog::AcceptSave);
    EXPECT_TRUE(d.testOption(QFileDialog::DontConfirmOverwrite));
    EXPECT_EQ(d.nameFilters(), save.Filters);
    EXPECT_EQ(d.defaultSuffix(), "txt");

    TVLFileRequest open;
    open.Multi = true;
    QFileDialog o;
    VLSetUpFileDialog(o, open);
    EXPECT_EQ(o.acceptMode(), QFileDialog::AcceptOpen);
    EXPECT_EQ(o.fileMode(), QFileDialog::ExistingFiles);
}

TEST(VLPickerDialogs, APrinterChoiceGoesToThePrinterAndBack)
{
    TVLPrinterChoice c;
    c.OutputFile = "/tmp/vl-picker.pdf";
    c.Copies = 2;
    c.Landscape = true;
    QPrinter printer;
    VLApplyPrinterChoice(printer, c);
    EXPECT_EQ(printer.outputFormat(), QPrinter::PdfFormat);
    EXPECT_EQ(VLPrinterChoiceOf(printer), c);
}
