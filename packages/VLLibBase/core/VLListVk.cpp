/*
 * Walks a folder tree and builds a list item for each usable device file. scanDevice takes the
 * texts and the record size from the file's header, then derives the path of the data file to get
 * times and record count. Items are allocated here and pass to the list, whose owner has to
 * release them with FreeList. A failure is traced and costs only the file or folder concerned.
 */
#include "VLListVk.h"

#include <QByteArray>
#include <algorithm>
#include <limits>

#include "VLFileDecl.h"
#include "VLFileIO.h"
#include "VLFileTools.h"
#include "VLFileTrace.h"
#include "VLFormat.h"

namespace {

// Covers the furthest header field read below: the recording name at 80 + 64 with 16 bytes ends
// exactly at 160.
constexpr int HEAD = 160;

// Plainly upper-cased: QByteArray::toUpper changes only the letters a to z.
AnsiString textAt(const QByteArray& head, int offset, int length)
{
    return FRMT_BytesToAnsiString(head.constData() + offset, uint16_t(length)).toUpper();
}

bool isDEV(const QString& name)
{
    // The length test rejects a file named just ".DEV".
    return name.size() > 4 && name.right(4).compare(u".DEV", Qt::CaseInsensitive) == 0;
}

// The item of one device file, or nullptr when it cannot be read.
PVLFileListItemVk scanDevice(const QString& folder, const TVLFolderEntry& entry, TVLTrace* trace)
{
    const QString path = folder + entry.Name;
    QByteArray head(HEAD, '\0');
    TVLRawFile f;
    if (!f.Open(path, TVLRawFile::ReadOnly)) {
        VLFileTraceError(
            trace, QStringLiteral("DirectoriesToListVk: cannot read device file [%1]: %2").arg(f.Error()).arg(path));
        return nullptr;
    }
    const qint64 size = f.Size();
    if (size >= HEAD && f.ReadAt(0, head.data(), HEAD) != HEAD) {
        VLFileTraceError(
            trace, QStringLiteral("DirectoriesToListVk: cannot read device file [%1]: %2").arg(f.Error()).arg(path));
        return nullptr;
    }
    if (size < HEAD)
        head.fill('\0');  // a short file counts as an empty header
    f.Close();

    auto item = new TVLFileListItemVk;
    const QString name = entry.Name.toUpper();
    // The second letter of the upper-cased name selects the header layout, which moves both the
    // texts and the record size, and also the extension of the data file.
    const bool wdl = name.size() >= 2 && name.at(1) == u'M';
    item->sFileName = (name + QStringLiteral(".DEV")).left(VLX_LIST_FILENAME_LEN);
    item->iFileSize = qint32(quint32(size));
    item->iStatus = 0;
    const int base = wdl ? 80 : 64;
    item->iRecSizeWithT = FRMT_BytesToUInt16(head.constData() + (wdl ? 8 : 10));
    item->sPrjName = textAt(head, base, VLX_LIST_PRJNAME_LEN);
    item->sMesName = textAt(head, base + 32, VLX_LIST_MESNAME_LEN);
    item->sRecName = textAt(head, base + 64, VLX_LIST_RECNAME_LEN);

    // The data file's name replaces the first letter by D and keeps the next seven: "XM012345.DEV"
    // leads to "DM012345.WDL".
    const QString dataName = u'D' + name.mid(1, 7) + (wdl ? QStringLiteral(".WDL") : QStringLiteral(".QDL"));
    // The record digits name a folder beside the device file; digits with a dot ("..")
    // would name the device folder or its parent instead.
    const QString recDigits = ExtractRecNoFromFileName(name);
    // The item is still listed, with its record count and both times left at 0.
    if (recDigits.contains(u'.'))
        return item;
    const QString dataPath = VL_ResolvePath(folder + recDigits + u'/' + dataName);
    const qint64 dataSize = VL_FileSize(dataPath);
    // Without a data file, or with a record size of 4 or less, times and count stay 0. The test
    // also keeps the division below from dividing by zero.
    if (item->iRecSizeWithT > 4 && dataSize > 0) {
        item->iFirst = GetFirstTimeFromDTA(dataPath) & VLX_TIME_MASK;
        item->iLast = GetLastTimeFromDTA(dataPath, item->iRecSizeWithT) & VLX_TIME_MASK;
        // A partial record at the end is not counted: 1000 bytes at 12 per record give 83. The
        // limit keeps the count within 32 bits.
        item->iNumOfRec = qint32(std::min<qint64>(dataSize / item->iRecSizeWithT, std::numeric_limits<qint32>::max()));
    }
    return item;
}

}  // namespace

void DirectoriesToListVk(const QString& aFolder, TVLFileListVk& list, TVLTrace* trace)
{
    QString folder = aFolder;
    // File and folder names are appended directly to this path, and the recursive call passes a
    // path without a closing slash.
    AddSlashToPath(folder);
    QList<TVLFolderEntry> entries;
    int error = 0;
    if (!VL_ListFolder(folder, entries, &error)) {
        VLFileTraceError(trace,
                         QStringLiteral("DirectoriesToListVk: cannot list folder [%1]: %2").arg(error).arg(folder));
        return;
    }
    for (const TVLFolderEntry& e : entries) {
        if (e.Kind != TVLEntryKind::File || !isDEV(e.Name))
            continue;
        PVLFileListItemVk item = scanDevice(folder, e, trace);
        // An item that is not taken into the list has no other owner and must be deleted here;
        // deleting nullptr does nothing.
        if (item && item->iFileSize > 0)
            list.append(item);
        else
            delete item;
    }
    // A second pass over the same entries puts this folder's own items ahead of those of its
    // subfolders.
    for (const TVLFolderEntry& e : entries) {
        if (e.Kind == TVLEntryKind::Link)
            VLFileTraceInfo(trace, QStringLiteral("DirectoriesToListVk: link not followed: %1").arg(folder + e.Name));
        else if (e.Kind == TVLEntryKind::Folder && e.Name != QLatin1String(VLX_FOLDER_NEW))
            DirectoriesToListVk(folder + e.Name, list, trace);
    }
}

void FreeList(TVLFileListVk* list)
{
    if (!list)
        return;
    // Clearing a list of raw pointers does not delete what they point to, so the items go first.
    qDeleteAll(*list);
    list->clear();
}
