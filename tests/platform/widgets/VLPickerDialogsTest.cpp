// The dialogs behind the picker of a program with windows, as they are set up.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QCoreApplication>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QLabel>
#include <QFileInfo>
#include <QPrinter>
#include <QTemporaryDir>
#include <cerrno>

#include "VLFileIO.h"
#include "VLMessageService.h"
#include "VLPickerDialogs.h"
#include "VLQtTranslations.h"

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

    // Save is left at its default, which must mean opening, and Multi has to allow several files
    // that exist.
    TVLFileRequest open;
    open.Multi = true;
    QFileDialog o;
    VLSetUpFileDialog(o, open);
    EXPECT_EQ(o.acceptMode(), QFileDialog::AcceptOpen);
    EXPECT_EQ(o.fileMode(), QFileDialog::ExistingFiles);
}

TEST(VLPickerDialogs, QtsOwnTextsAreGermanAndTheFileTypeLabelHasItsMnemonic)
{
    ASSERT_TRUE(VLInstallQtTranslations());
    EXPECT_TRUE(VLInstallQtTranslations());  // once is enough
    // The model takes its column titles from Qt's translations: column 1 is the size, column 3 the
    // date of the last change. For the date it is enough that the English text is gone.
    QFileSystemModel model;
    EXPECT_EQ(model.headerData(1, Qt::Horizontal).toString(), QString::fromUtf8("Größe"));
    EXPECT_NE(model.headerData(3, Qt::Horizontal).toString(), "Date Modified");

    QFileDialog d;
    VLSetUpFileDialog(d, TVLFileRequest{});
    // The label is found by the name Qt gives it inside its own dialog. A native dialog has no
    // such child, so finding it also shows that Qt's dialog is in use.
    auto* label = d.findChild<QLabel*>("fileTypeLabel");
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text(), "Datei&typ:");
    // With a partner the "&" marks the mnemonic instead of showing as a character.
    EXPECT_EQ(label->buddy(), d.findChild<QComboBox*>("fileTypeCombo"));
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
    // Reads the choice back from the printer and compares it as a whole, so a setting lost in
    // either direction shows up.
    EXPECT_EQ(VLPrinterChoiceOf(printer), c);
}

TEST(VLPickerDialogs, AFolderTypedThatDoesNotExistIsCreatedOnlyWhenTheOperatorAgrees)
{
    TVLFolderRequest r;
    r.Title = "Speicherort der Messdaten";
    r.AcceptLabel = QString::fromUtf8("&Übernehmen");
    r.MayCreate = true;
    QFileDialog d;
    VLSetUpFolderDialog(d, r);
    EXPECT_EQ(d.windowTitle(), "Speicherort der Messdaten");
    EXPECT_EQ(d.fileMode(), QFileDialog::Directory);
    EXPECT_EQ(d.labelText(QFileDialog::Accept), QString::fromUtf8("&Übernehmen"));

    QTemporaryDir dir;
    // Neither "Projekte" nor the folder below it exists, so agreeing must create both levels.
    const QString folder = dir.filePath("Projekte/Brunnen Nord");
    TVLScriptedMessages messages;
    TVLMessageServiceScope scope(&messages);
    // The answers are used up in order: the first call gets No and must leave the disk alone, the
    // second gets Yes and creates the folder.
    messages.Answers = {mrNo, mrYes};
    EXPECT_FALSE(VLConfirmNewFolder(folder));
    EXPECT_FALSE(QFileInfo::exists(folder));
    EXPECT_TRUE(VLConfirmNewFolder(folder));
    EXPECT_TRUE(QFileInfo(folder).isDir());
    ASSERT_EQ(messages.Shown.size(), 2);
    EXPECT_EQ(messages.Shown[1].Text, "Das Verzeichnis\r\n" + folder + "\r\nexistiert nicht. Soll es angelegt werden ?");
    EXPECT_EQ(messages.Shown[1].Buttons, TMsgDlgButtons({mbYes, mbNo}));

    // A folder that cannot be made is reported, and the dialog stays open.
    messages.Answers = {mrYes, mrOk};
    // The operator agrees, but creating the folder fails. That takes two more messages, the
    // question and the error, which makes four in all and puts the error at index 3.
    TVLFileFaultScope fault([](TVLFileOp op, const QString&) { return op == TVLFileOp::MakeDir ? EACCES : 0; });
    EXPECT_FALSE(VLConfirmNewFolder(dir.filePath("gesperrt")));
    ASSERT_EQ(messages.Shown.size(), 4);
    EXPECT_EQ(messages.Shown[3].Type, mtError);
}
