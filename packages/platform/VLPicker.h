// The one way every program asks the operator for a file, a folder or a printer. Code
// without windows asks through it too; a program with windows installs the dialogs of
// platform/widgets; tests install a scripted picker that answers without a person.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

struct TVLFileRequest {
    QString Title;
    QString Folder;          // where the dialog opens; empty: the last folder used
    QString FileName;        // the name proposed
    QStringList Filters;     // "Textdateien (*.txt)", "Alle Dateien (*)"; the first applies
    QString DefaultSuffix;   // save: appended to a name typed without one ("txt")
    bool Save = false;       // a save dialog; else an open dialog for existing files
    bool OverwritePrompt = true;  // save: ask before an existing file is chosen
    bool Multi = false;      // open: several files may be chosen
    QString AcceptLabel;     // the confirm button's caption; empty: "&Speichern" or "Ö&ffnen"
};

struct TVLFolderRequest {
    QString Title;
    QString Folder;
    QString AcceptLabel{};   // empty: "Aus&wählen"
    // A folder typed that does not exist yet is created, once the operator agreed.
    bool MayCreate = false;
};

// A printer and what the operator chose for the job; a program's printer wrapper
// applies it to its own printer object.
struct TVLPrinterChoice {
    QString PrinterName;     // empty: the system's default printer
    QString OutputFile;      // not empty: the job goes to this PDF file instead
    int Copies = 1;
    bool Landscape = false;
    bool operator==(const TVLPrinterChoice&) const = default;
};

struct TVLPrinterRequest {
    QString Title;
    TVLPrinterChoice Current;  // what the dialog shows at first
};

class IVLPicker {
public:
    virtual ~IVLPicker() = default;
    // The chosen files (one unless Multi); empty when the operator cancelled.
    virtual QStringList PickFiles(const TVLFileRequest& request) = 0;
    // The chosen folder; empty when cancelled.
    virtual QString PickFolder(const TVLFolderRequest& request) = 0;
    // The chosen printer and job settings; none when cancelled.
    virtual std::optional<TVLPrinterChoice> PickPrinter(const TVLPrinterRequest& request) = 0;
};

// The picker in force; never null. Without one installed every request is cancelled
// (and noted with qWarning), so headless code never blocks on a dialog.
IVLPicker& VLPicker();
// Installs a picker (not owned); nullptr goes back to the unattended one.
void VLSetPicker(IVLPicker* picker);

// The first chosen file, or empty when cancelled.
QString VLPickFile(const TVLFileRequest& request);

class TVLPickerScope {
public:
    explicit TVLPickerScope(IVLPicker* picker);
    ~TVLPickerScope();
    TVLPickerScope(const TVLPickerScope&) = delete;
    TVLPickerScope& operator=(const TVLPickerScope&) = delete;

private:
    IVLPicker* fFormer;
};

// Answers without a person: records every request and gives the queued answers of its
// kind in order; an empty queue cancels.
class TVLScriptedPicker : public IVLPicker {
public:
    QStringList PickFiles(const TVLFileRequest& request) override;
    QString PickFolder(const TVLFolderRequest& request) override;
    std::optional<TVLPrinterChoice> PickPrinter(const TVLPrinterRequest& request) override;

    QList<TVLFileRequest> FileRequests;
    QList<TVLFolderRequest> FolderRequests;
    QList<TVLPrinterRequest> PrinterRequests;
    QList<QStringList> FileAnswers;
    QStringList FolderAnswers;
    QList<std::optional<TVLPrinterChoice>> PrinterAnswers;
};
