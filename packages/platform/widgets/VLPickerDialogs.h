// The picker of every program with windows: the file, folder and printer requests of
// the picker interface as modal dialogs over the active window, with German captions.
#pragma once

#include "VLPicker.h"

class QFileDialog;
class QPrinter;

class TVLDialogPicker : public IVLPicker {
public:
    QStringList PickFiles(const TVLFileRequest& request) override;
    QString PickFolder(const TVLFolderRequest& request) override;
    std::optional<TVLPrinterChoice> PickPrinter(const TVLPrinterRequest& request) override;
};

// The dialogs as the picker sets them up, not yet shown (for tests of their set-up).
void VLSetUpFileDialog(QFileDialog& dialog, const TVLFileRequest& request);
void VLSetUpFolderDialog(QFileDialog& dialog, const TVLFolderRequest& request);
// The folder dialog's confirmation of a folder that does not exist: asks whether to
// create it and does; true when the folder exists afterwards.
bool VLConfirmNewFolder(const QString& folder);
void VLApplyPrinterChoice(QPrinter& printer, const TVLPrinterChoice& choice);
TVLPrinterChoice VLPrinterChoiceOf(const QPrinter& printer);
