/*
 * Turns picker requests into Qt dialogs over the active window and their outcome back into plain
 * data. The set-up functions fill in a dialog made by the caller, so that PickFiles and PickFolder
 * only build, run and read it. A cancelled dialog gives an empty list, an empty string or no
 * value. For printers a temporary QPrinter carries the choice: it is loaded from the request,
 * changed by the print dialog and read back.
 */
#include "VLPickerDialogs.h"

#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QPageLayout>
#include <QPrintDialog>
#include <QPrinter>

#include "VLFileIO.h"
#include "VLMessageService.h"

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
        // The option is worded the other way round: it switches Qt's question off.
        dialog.setOption(QFileDialog::DontConfirmOverwrite, !request.OverwritePrompt);
        // Qt appends this to a name typed without a suffix.
        dialog.setDefaultSuffix(request.DefaultSuffix);
        dialog.setLabelText(QFileDialog::Accept,
                            request.AcceptLabel.isEmpty() ? QStringLiteral("&Speichern") : request.AcceptLabel);
    } else {
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        dialog.setFileMode(request.Multi ? QFileDialog::ExistingFiles : QFileDialog::ExistingFile);
        dialog.setLabelText(QFileDialog::Accept,
                            request.AcceptLabel.isEmpty() ? QString::fromUtf8("Ö&ffnen") : request.AcceptLabel);
    }
    dialog.setLabelText(QFileDialog::Reject, QStringLiteral("Abbrechen"));
    dialog.setLabelText(QFileDialog::LookIn, QStringLiteral("Suchen in:"));
    dialog.setLabelText(QFileDialog::FileName, QStringLiteral("Datei&name:"));
    dialog.setLabelText(QFileDialog::FileType, QStringLiteral("Datei&typ:"));
    // Qt's dialog gives the file-type label no partner, so its "&" would show as such.
    auto* typeLabel = dialog.findChild<QLabel*>(QStringLiteral("fileTypeLabel"));
    auto* typeList = dialog.findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
    // Both are found by the names they carry inside Qt's own dialog; where one is missing the
    // label just stays without a partner.
    if (typeLabel && typeList)
        typeLabel->setBuddy(typeList);
    // A bare name refers to the dialog's folder, which is why the folder is set first.
    if (!request.FileName.isEmpty())
        dialog.selectFile(request.FileName);
}

QStringList TVLDialogPicker::PickFiles(const TVLFileRequest& request)
{
    QFileDialog dialog(QApplication::activeWindow());
    VLSetUpFileDialog(dialog, request);
    return dialog.exec() == QDialog::Accepted ? dialog.selectedFiles() : QStringList();
}

namespace {
// Qt's folder dialog refuses a folder typed that does not exist; this one offers to
// create it first.
class TFolderDialog : public QFileDialog {
public:
    TFolderDialog(QWidget* parent, bool mayCreate) : QFileDialog(parent), fMayCreate(mayCreate) {}
    void accept() override
    {
        // Returning without the base call keeps the dialog open for another choice, both after a
        // "Nein" and after a failed creation. A folder that exists, or one that may not be
        // created, goes straight to Qt's own check.
        const QStringList chosen = selectedFiles();
        if (fMayCreate && !chosen.isEmpty() && !QFileInfo::exists(chosen.first()) &&
            !VLConfirmNewFolder(chosen.first()))
            return;
        QFileDialog::accept();
    }

private:
    bool fMayCreate;
};
}  // namespace

void VLSetUpFolderDialog(QFileDialog& dialog, const TVLFolderRequest& request)
{
    dialog.setOption(QFileDialog::DontUseNativeDialog, true);
    dialog.setWindowTitle(request.Title);
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly, true);
    if (!request.Folder.isEmpty())
        dialog.setDirectory(request.Folder);
    dialog.setLabelText(QFileDialog::Accept,
                        request.AcceptLabel.isEmpty() ? QString::fromUtf8("Aus&wählen") : request.AcceptLabel);
    dialog.setLabelText(QFileDialog::Reject, QStringLiteral("Abbrechen"));
    dialog.setLabelText(QFileDialog::FileName, QStringLiteral("&Verzeichnis:"));
}

bool VLConfirmNewFolder(const QString& folder)
{
    TVLMessageRequest ask;
    ask.Type = mtConfirmation;
    ask.Buttons = {mbYes, mbNo};
    ask.Text = QStringLiteral("Das Verzeichnis\r\n") + folder + QStringLiteral("\r\nexistiert nicht. Soll es angelegt werden ?");
    // Any answer but yes, the close box included, counts as a refusal.
    if (VLMessages().Show(ask) != mrYes)
        return false;
    // Zero means success; another value is the error number shown to the operator.
    if (const int e = VL_MakePath(folder)) {
        TVLMessageRequest error;
        error.Type = mtError;
        error.Buttons = {mbOK};
        // arg() applies to the last literal alone, before the parts are joined, so a "%1" in the
        // folder's name stays as it is.
        error.Text = QStringLiteral("Das Verzeichnis\r\n") + folder +
                     QStringLiteral("\r\nkann nicht angelegt werden (Error: %1) ").arg(e);
        VLMessages().Show(error);
        return false;
    }
    return true;
}

QString TVLDialogPicker::PickFolder(const TVLFolderRequest& request)
{
    TFolderDialog dialog(QApplication::activeWindow(), request.MayCreate);
    VLSetUpFolderDialog(dialog, request);
    // Both a cancelled dialog and an empty selection give the empty string, so first() is not
    // reached on an empty list.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    return dialog.selectedFiles().first();
}

void VLApplyPrinterChoice(QPrinter& printer, const TVLPrinterChoice& choice)
{
    // An output file wins over a printer name: with both given, the name is ignored and a PDF is
    // written.
    if (!choice.OutputFile.isEmpty()) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(choice.OutputFile);
    } else {
        printer.setOutputFormat(QPrinter::NativeFormat);
        // An empty name keeps the printer that the object already has.
        if (!choice.PrinterName.isEmpty())
            printer.setPrinterName(choice.PrinterName);
    }
    // A count of zero or less becomes one copy.
    printer.setCopyCount(qMax(1, choice.Copies));
    printer.setPageOrientation(choice.Landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
}

TVLPrinterChoice VLPrinterChoiceOf(const QPrinter& printer)
{
    // The reverse of VLApplyPrinterChoice: the output format decides which of file and printer
    // name is filled in, and the other keeps its initial value.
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
    // The dialog changes this local printer only, so a cancel leaves nothing to undo.
    QPrinter printer;
    VLApplyPrinterChoice(printer, request.Current);
    QPrintDialog dialog(&printer, QApplication::activeWindow());
    if (!request.Title.isEmpty())
        dialog.setWindowTitle(request.Title);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return VLPrinterChoiceOf(printer);
}
