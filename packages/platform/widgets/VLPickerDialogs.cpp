#include "VLPickerDialogs.h"

#include <QApplication>
#include <QFileDialog>
#include <QPageLayout>
#include <QPrintDialog>
#include <QPrinter>

void VLSetUpFileDialog(QFileDialog& dialog, const TVLFileRequest& request)
{
    // Qt's own dialog: the same look and the same German texts on every desktop.
    dialog.setOption(QFileDialog::DontUseNativeDialog, true);
    dialog.setWindowTitle(request.Title);
    if (!request.Folder.isEmpty())
        dialog.setDirectory(request.Folder);
    if (!request.Filters.isEmpty())
        dialog.setNameFilters(request.Filters);
    if (request.Save) {
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setFileMode(QFileDialog::AnyFile);
        dialog.setOption(QFileDialog::DontConfirmOverwrite, !request.OverwritePrompt);
        dialog.setDefaultSuffix(request.DefaultSuffix);
        dialog.setLabelText(QFileDialog::Accept, QStringLiteral("&Speichern"));
    } else {
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        dialog.setFileMode(request.Multi ? QFileDialog::ExistingFiles : QFileDialog::ExistingFile);
        dialog.setLabelText(QFileDialog::Accept, QString::fromUtf8("Ö&ffnen"));
    }
    dialog.setLabelText(QFileDialog::Reject, QStringLiteral("Abbrechen"));
    dialog.setLabelText(QFileDialog::LookIn, QStringLiteral("Suchen in:"));
    dialog.setLabelText(QFileDialog::FileName, QStringLiteral("Datei&name:"));
    dialog.setLabelText(QFileDialog::FileType, QStringLiteral("Datei&typ:"));
    if (!request.FileName.isEmpty())
        dialog.selectFile(request.FileName);
}

QStringList TVLDialogPicker::PickFiles(const TVLFileRequest& request)
{
    QFileDialog dialog(QApplication::activeWindow());
    VLSetUpFileDialog(dialog, request);
    return dialog.exec() == QDialog::Accepted ? dialog.selectedFiles() : QStringList();
}

QString TVLDialogPicker::PickFolder(const TVLFolderRequest& request)
{
    QFileDialog dialog(QApplication::activeWindow());
    dialog.setOption(QFileDialog::DontUseNativeDialog, true);
    dialog.setWindowTitle(request.Title);
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly, true);
    if (!request.Folder.isEmpty())
        dialog.setDirectory(request.Folder);
    dialog.setLabelText(QFileDialog::Accept, QString::fromUtf8("Aus&wählen"));
    dialog.setLabelText(QFileDialog::Reject, QStringLiteral("Abbrechen"));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    return dialog.selectedFiles().first();
}

void VLApplyPrinterChoice(QPrinter& printer, const TVLPrinterChoice& choice)
{
    if (!choice.OutputFile.isEmpty()) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(choice.OutputFile);
    } else {
        printer.setOutputFormat(QPrinter::NativeFormat);
        if (!choice.PrinterName.isEmpty())
            printer.setPrinterName(choice.PrinterName);
    }
    printer.setCopyCount(qMax(1, choice.Copies));
    printer.setPageOrientation(choice.Landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
}

TVLPrinterChoice VLPrinterChoiceOf(const QPrinter& printer)
{
    TVLPrinterChoice c;
    if (printer.outputFormat() == QPrinter::PdfFormat)
        c.OutputFile = printer.outputFileName();
    else
        c.PrinterName = printer.printerName();
    c.Copies = printer.copyCount();
    c.Landscape = printer.pageLayout().orientation() == QPageLayout::Landscape;
    return c;
}

std::optional<TVLPrinterChoice> TVLDialogPicker::PickPrinter(const TVLPrinterRequest& request)
{
    QPrinter printer;
    VLApplyPrinterChoice(printer, request.Current);
    QPrintDialog dialog(&printer, QApplication::activeWindow());
    if (!request.Title.isEmpty())
        dialog.setWindowTitle(request.Title);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return VLPrinterChoiceOf(printer);
}
