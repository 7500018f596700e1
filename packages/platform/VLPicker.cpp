/*
 * Routes each request for a file, folder or printer through one process-wide pointer, and falls
 * back to a picker that warns and cancels while that pointer is null. VLSetPicker replaces the
 * pointer outright, while a scope object puts the former one back, so nested scopes must end in
 * reverse order. The pointer owns nothing: a picker has to live as long as it is installed.
 */
#include "VLPicker.h"

namespace {
class TUnattended : public IVLPicker {
public:
    QStringList PickFiles(const TVLFileRequest& r) override
    {
        qWarning("No file dialog without a window: %s", qUtf8Printable(r.Title));
        return {};
    }
    QString PickFolder(const TVLFolderRequest& r) override
    {
        qWarning("No folder dialog without a window: %s", qUtf8Printable(r.Title));
        return {};
    }
    std::optional<TVLPrinterChoice> PickPrinter(const TVLPrinterRequest& r) override
    {
        qWarning("No printer dialog without a window: %s", qUtf8Printable(r.Title));
        return std::nullopt;
    }
};

IVLPicker*& current()
{
    static IVLPicker* picker = nullptr;
    return picker;
}
}  // namespace

IVLPicker& VLPicker()
{
    static TUnattended unattended;
    IVLPicker* p = current();
    return p ? *p : unattended;
}

void VLSetPicker(IVLPicker* picker)
{
    current() = picker;
}

QString VLPickFile(const TVLFileRequest& request)
{
    const QStringList files = VLPicker().PickFiles(request);
    return files.isEmpty() ? QString() : files.first();
}

// The initialiser saves the picker in force before the body replaces it; the other way round the
// destructor would restore the wrong one.
TVLPickerScope::TVLPickerScope(IVLPicker* picker) : fFormer(current())
{
    current() = picker;
}

TVLPickerScope::~TVLPickerScope()
{
    current() = fFormer;
}

QStringList TVLScriptedPicker::PickFiles(const TVLFileRequest& request)
{
    FileRequests.append(request);
    // takeFirst needs a list that is not empty, hence the test.
    return FileAnswers.isEmpty() ? QStringList() : FileAnswers.takeFirst();
}

QString TVLScriptedPicker::PickFolder(const TVLFolderRequest& request)
{
    FolderRequests.append(request);
    return FolderAnswers.isEmpty() ? QString() : FolderAnswers.takeFirst();
}

std::optional<TVLPrinterChoice> TVLScriptedPicker::PickPrinter(const TVLPrinterRequest& request)
{
    PrinterRequests.append(request);
    return PrinterAnswers.isEmpty() ? std::nullopt : PrinterAnswers.takeFirst();
}
