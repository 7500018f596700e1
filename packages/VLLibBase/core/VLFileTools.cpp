/*
 * Builds and takes apart the fixed-layout names of recording files, maps them to folders, and
 * creates, erases and searches those folders. A base name is a kind letter, a device letter and
 * hexadecimal digits for serial and record number; the device letter M selects the
 * three-plus-three digit layout, any other the four-plus-two layout. The name builders feed
 * numbers through hex(), the readers cut the same positions out again, and the folder functions
 * reuse those cuts, so a layout change must be made on both sides. The erasing and listing
 * functions work on disk and rely on the name checks before they touch or read anything.
 */
#include "VLFileTools.h"

#include <QByteArray>
#include <cerrno>

#include "VLCodePage.h"
#include "VLDecl.h"
#include "VLErrors.h"
#include "VLFileIO.h"
#include "VLFormat.h"
#include "VLFileTrace.h"

namespace {

constexpr QChar ID_CHAR_NONE = u'#';

// The digit count is a minimum width, not a limit, so callers mask the value first; 0x1A with
// three digits gives 01A.
QString hex(int value, int digits)
{
    return QStringLiteral("%1").arg(uint(value), digits, 16, QChar(u'0')).toUpper();
}

// Hexadecimal digits only, read as a number; anything else gives 0.
int hexOrZero(QStringView digits)
{
    if (digits.isEmpty())
        return 0;
    // There is no overflow check; the callers here pass at most four digits, so the largest result
    // is 0xFFFF. For 1F the loop gives 1 * 16 + 15 = 31. A result of 0 can mean either real zeros
    // or a bad digit.
    int value = 0;
    for (QChar c : digits) {
        const char16_t u = c.unicode();
        int d;
        if (u >= u'0' && u <= u'9')
            d = u - u'0';
        else if (u >= u'A' && u <= u'F')
            d = u - u'A' + 10;
        else if (u >= u'a' && u <= u'f')
            d = u - u'a' + 10;
        else
            return 0;
        value = value * 16 + d;
    }
    return value;
}

bool isHexDigits(QStringView digits)
{
    for (QChar c : digits) {
        const char16_t u = c.unicode();
        if (!((u >= u'0' && u <= u'9') || (u >= u'A' && u <= u'F') || (u >= u'a' && u <= u'f')))
            return false;
    }
    return !digits.isEmpty();
}

// Decides the digit layout for all readers of a name. The comparison is case-sensitive, so a name
// that may be in lower case has to be upper-cased before it gets here.
bool isWDLName(const QString& name)
{
    return name.size() >= 2 && name.at(1) == u'M';
}

// Without a slash lastIndexOf gives -1, so mid(0) returns the whole text.
QString bareName(const QString& path)
{
    return path.mid(path.lastIndexOf(u'/') + 1);
}

// Does no bounds check of its own: offset plus length must lie within the block.
AnsiString textAt(const QByteArray& block, int offset, int length)
{
    return FRMT_BytesToAnsiString(block.constData() + offset, uint16_t(length));
}

// A bare ".DEV" does not count, since a name must precede the extension, and neither does ".DEVX",
// whose last four characters are DEVX.
bool hasDEVExtension(const QString& name)
{
    return name.size() > 4 && name.right(4).compare(u".DEV", Qt::CaseInsensitive) == 0;
}

// The access number matters only for a data file that is not the main one in the four-plus-two
// layout, where it becomes the extension itself: 26 gives ".01A". Kinds without an extension in a
// layout get ".###".
QString extensionOf(TVLFileType kind, int accessNo, bool isMain, bool isWDL)
{
    if (kind > VLX_FILE_TMP)
        return QStringLiteral(".###");
    if (isWDL) {
        switch (kind) {
        case VLX_FILE_DEV: return QStringLiteral(".DEV");
        case VLX_FILE_DEVX: return QStringLiteral(".DEVX");
        case VLX_FILE_DTA: return isMain ? QStringLiteral(".WDL") : QStringLiteral(".TMP");
        case VLX_FILE_DTAX: return isMain ? QStringLiteral(".WDLX") : QStringLiteral(".WDLX.TMP");
        case VLX_FILE_DTAX_MIN: return QStringLiteral(".WDLX.MIN");
        case VLX_FILE_DTAX_MAX: return QStringLiteral(".WDLX.MAX");
        case VLX_FILE_DTAX_ONLINE: return QStringLiteral(".WDLX.ONLINE");
        // Shares ".TMP" with the data file that is not the main one; the kind letter at the start
        // of the name keeps the two apart.
        case VLX_FILE_LOG: return isMain ? QStringLiteral(".LOG") : QStringLiteral(".TMP");
        case VLX_FILE_LOGX:
        case VLX_FILE_SYSTEMLOGX: return isMain ? QStringLiteral(".LOGX") : QStringLiteral(".LOGX.TMP");
        case VLX_FILE_CFG_GRP: return QStringLiteral("_GRP.JSON");
        case VLX_FILE_CFG_DTA: return QStringLiteral("_DTA.JSON");
        case VLX_FILE_CFG_LOG: return QStringLiteral("_LOG.JSON");
        case VLX_FILE_GRP: return QStringLiteral(".JSON");
        case VLX_FILE_TMP: return QStringLiteral(".TMP");
        default: return QStringLiteral(".XML");  // OPT, ENV, REC, STA, INF, PAR
        }
    }
    switch (kind) {
    case VLX_FILE_DEV: return QStringLiteral(".DEV");
    case VLX_FILE_DEVX: return QStringLiteral(".DEVX");
    case VLX_FILE_DTA: return isMain ? QStringLiteral(".QDL") : u'.' + hex(accessNo & 0xFFF, 3);
    case VLX_FILE_LOG: return isMain ? QStringLiteral(".LOG") : QStringLiteral(".TMP");
    case VLX_FILE_LOGX: return isMain ? QStringLiteral(".LOGX") : QStringLiteral(".TMPX");
    case VLX_FILE_GRP:
    case VLX_FILE_OPT:
    case VLX_FILE_ENV:
    case VLX_FILE_REC:
    case VLX_FILE_STA:
    case VLX_FILE_INF:
    case VLX_FILE_PAR: return QStringLiteral(".XML");
    case VLX_FILE_TMP: return QStringLiteral(".TMP");
    default: return QStringLiteral(".###");
    }
}

// Expects the upper-case name without its folder. DL00121A gives 1A, DM01200A gives 00A.
QString recDigits(const QString& name)
{
    return isWDLName(name) ? name.mid(5, 3) : name.mid(6, 2);
}

}  // namespace

// Changes the caller's string and also returns it. An empty path stays empty, as a slash would
// turn a relative location into the root folder.
QString AddSlashToPath(QString& path)
{
    if (!path.isEmpty() && !path.endsWith(u'/'))
        path += u'/';
    return path;
}

// ---- Characters of a name ----

QChar GetFileTypeIDChar(quint8 typeID)
{
    switch (typeID) {
    case TYPE_ID_VLL10:
    case TYPE_ID_VLL30: return u'L';
    case TYPE_ID_VLI00: return u'I';
    case TYPE_ID_VLP00: return u'P';
    case TYPE_ID_VLP10: return u'B';
    case TYPE_ID_KRV10:
    case TYPE_ID_KRV30: return u'U';
    case TYPE_ID_WDL00:
    case TYPE_ID_WDL01: return u'M';
    default: return ID_CHAR_NONE;
    }
}

QChar GetFileTypeChar(TVLFileType kind)
{
    // Indexed by the enumeration value, so the letters must stay in the order of TVLFileType up to
    // VLX_FILE_TMP. A kind inserted in the enumeration needs its letter at the same place here.
    static constexpr char16_t CHARS[] = u"AADDDDDLLLCCCGOERSIPT";
    if (kind > VLX_FILE_TMP)
        return ID_CHAR_NONE;
    return QChar(CHARS[kind]);
}

// Not a full inverse of GetFileTypeIDChar: where two type IDs share a letter, one of them comes
// back, so TYPE_ID_VLL30 becomes L and then TYPE_ID_VLL10.
quint8 GetTypeIDOfFileTypeIDChar(QChar idChar)
{
    switch (idChar.unicode()) {
    case u'B': return TYPE_ID_VLP10;
    case u'I': return TYPE_ID_VLI00;
    case u'L': return TYPE_ID_VLL10;
    case u'M': return TYPE_ID_WDL00;
    case u'P': return TYPE_ID_VLP00;
    case u'U': return TYPE_ID_KRV10;
    default: return TYPE_ID_NONE;
    }
}

// ---- Building names ----

QString GenerateFileNameNoExt(TVLFileType aFileType, int aTypeID, int aSerialID, int aRecNo, bool aIsWDL)
{
    QString name;
    name += GetFileTypeChar(aFileType);
    name += GetFileTypeIDChar(quint8(aTypeID & 0xFF));
    if (aIsWDL) {
        name += hex(aSerialID & 0xFFF, 3);
        // A system log belongs to the device rather than to one recording, so its base name ends
        // after the serial, at five characters.
        if (aFileType != VLX_FILE_SYSTEMLOGX)
            name += hex(aRecNo & 0xFFF, 3);
    } else {
        name += hex(aSerialID & 0xFFFF, 4);
        name += hex(aRecNo & 0xFF, 2);
    }
    return name;
}

QString GenerateFileName(TVLFileType aFileType, int aTypeID, int aSerialID, int aRecNo, int aAccessNo, bool aIsMain,
                         bool aIsWDL)
{
    return GenerateFileNameNoExt(aFileType, aTypeID, aSerialID, aRecNo, aIsWDL) +
           extensionOf(aFileType, aAccessNo, aIsMain, aIsWDL);
}

QString GenerateFileNameCnvLmx(int aTypeID, int aSerialID, int aRecNo, bool aIsWDL)
{
    return QStringLiteral("LM_") + GenerateFileNameNoExt(VLX_FILE_DTA, aTypeID, aSerialID, aRecNo, aIsWDL) +
           QStringLiteral(".TXT");
}

QString GenerateFileNameCnvHpc(int aTypeID, int aSerialID, int aRecNo, bool aIsWDL)
{
    return GenerateFileNameNoExt(VLX_FILE_DTA, aTypeID, aSerialID, aRecNo, aIsWDL) + QStringLiteral(".HYD");
}

namespace {

// An extension from a user's format file joined to a base name; a separator in it would
// put the export outside its folder, so such an extension gives no name at all.
QString withExtension(const QString& base, const QString& ext)
{
    return ext.contains(u'/') ? QString() : base + ext;
}

}  // namespace

// Adds the dot itself, so aExt comes without one; an empty result means that the extension was
// refused.
QString GenerateFileNameCnvTxt(int aTypeID, int aSerialID, int aRecNo, bool aIsWDL, const QString& aExt)
{
    return withExtension(GenerateFileNameNoExt(VLX_FILE_DTA, aTypeID, aSerialID, aRecNo, aIsWDL) + u'.', aExt);
}

QString GenerateFileNameCnvXls(int aTypeID, int aSerialID, int aRecNo, bool aIsWDL)
{
    return GenerateFileNameNoExt(VLX_FILE_DTA, aTypeID, aSerialID, aRecNo, aIsWDL) + QStringLiteral(".xlsx");
}

// Unlike the text export, adds no dot, so aExt must bring its own, and the four-plus-two layout is
// always used.
QString GenerateFileNameCnvUsr(int aTypeID, int aSerialID, int aRecNo, const QString& aExt)
{
    return withExtension(GenerateFileNameNoExt(VLX_FILE_DTA, aTypeID, aSerialID, aRecNo, false), aExt);
}

// ---- Taking names apart ----

namespace {

// Serial and record number of a full name: the bare name, upper-cased, of exactly 12
// characters. Returns that name, or the empty text (and zeros) for any other name.
QString splitSerialAndRecNo(const QString& path, quint16& serial, quint16& recNo)
{
    serial = 0;
    recNo = 0;
    const QString name = bareName(path).toUpper();
    // Twelve characters are eight of base name, a dot and a three-character extension, so names
    // ending in .DEVX or .WDLX are turned down here.
    if (name.size() != 12)
        return QString();
    // DL00121A.003 gives serial 0x0012 = 18 and record 0x1A = 26; DM01200A.WDL gives serial 0x012
    // = 18 and record 0x00A = 10.
    serial = quint16(hexOrZero(QStringView(name).mid(2, isWDLName(name) ? 3 : 4)));
    recNo = quint16(hexOrZero(recDigits(name)));
    return name;
}

}  // namespace

void SplitFileNameOfDEV(const QString& aName, quint8& aTypeID, quint16& aSerialID, quint16& aRecNo)
{
    const QString name = splitSerialAndRecNo(aName, aSerialID, aRecNo);
    aTypeID = name.isEmpty() ? 0 : GetTypeIDOfFileTypeIDChar(name.at(1));
}

void SplitFileNameOfDTA(const QString& aPath, quint16& aSerialID, quint16& aRecNo, quint16& aAccessNo)
{
    const QString name = splitSerialAndRecNo(aPath, aSerialID, aRecNo);
    // Reads the extension as a hexadecimal number: .003 gives 3, while .QDL and .WDL contain other
    // letters and give 0, which thus also stands for a main file.
    aAccessNo = name.isEmpty() ? 0 : quint16(hexOrZero(QStringView(name).mid(9, 3)));
}

QString ExtractTypeIDCharFromFileName(const QString& aName)
{
    return aName.mid(1, 1);
}

// The result keeps the device letter before the serial, such as L0012 or M012, and so serves as
// the name of the device folder.
QString ExtractIDFromFileName(const QString& aName)
{
    return aName.mid(1, isWDLName(aName) ? 4 : 5);
}

QString ExtractRecNoFromFileName(const QString& aName)
{
    return recDigits(aName);
}

// Digits that are not hexadecimal give 0, the same as record number zero.
int ExtractRecNoFromFileNameAsInt(const QString& aName)
{
    return hexOrZero(recDigits(aName));
}

// ---- Folders ----

QString ExpandFilePathDTA(const QString& aName)
{
    return ExtractTypeIDCharFromFileName(aName) + u'/' + ExtractIDFromFileName(aName) + u'/' + recDigits(aName);
}

// The root is joined as it is, so it must already end with a slash; AddSlashToPath provides that.
QString GetFullPathOfDTA(const QString& aRoot, const QString& aName)
{
    return aRoot + ExpandFilePathDTA(aName) + u'/' + aName;
}

QString ExpandFilePathDEV(const QString& aName)
{
    return ExtractTypeIDCharFromFileName(aName) + u'/' + ExtractIDFromFileName(aName);
}

QString GetFullPathOfDEV(const QString& aRoot, const QString& aName)
{
    return aRoot + ExpandFilePathDEV(aName) + u'/' + aName;
}

// Characters 2 to 8 hold the device letter and all six digits in either layout, so the name
// carries over without being parsed: AL00121A.DEV becomes DL00121A.QDL.
QString ConvertFileNameDEVToQDL(const QString& aName)
{
    return u'D' + aName.mid(1, 7) + QStringLiteral(".QDL");
}

QString ConvertFileNameDEVToWDL(const QString& aName)
{
    return u'D' + aName.mid(1, 7) + QStringLiteral(".WDL");
}

QString ConvertFileNameDEVToFDL(const QString& aName)
{
    return u'D' + aName.mid(1, 7) + QStringLiteral(".FDL");
}

QString ConvertFileNameDEVToLOG(const QString& aName)
{
    return u'L' + aName.mid(1, 7) + QStringLiteral(".LOG");
}

bool IsDeviceFileName(const QString& aName)
{
    if (aName.size() != 12 || aName.at(0).toUpper() != u'A' || !hasDEVExtension(aName) || aName.at(8) != u'.')
        return false;
    const QChar id = aName.at(1).toUpper();
    // The character # is accepted although it maps to no type, because GetFileTypeIDChar puts it
    // into the names of devices of unknown type.
    if (id != ID_CHAR_NONE && GetTypeIDOfFileTypeIDChar(id) == TYPE_ID_NONE)
        return false;
    // Serial and record digits: 4 + 2 in the QDL layout, 3 + 3 in the WDL layout.
    return isHexDigits(QStringView(aName).mid(2, 6));
}

// Looks only at the folder itself, not below it; a folder that cannot be listed counts as holding
// none.
bool FileExistsAnyDEV(const QString& aFolder)
{
    QList<TVLFolderEntry> entries;
    if (!VL_ListFolder(aFolder, entries))
        return false;
    for (const TVLFolderEntry& e : entries)
        if (e.Kind == TVLEntryKind::File && hasDEVExtension(e.Name))
            return true;
    return false;
}

// ---- Creating and erasing ----

bool CreateRecordingFolders(const QString& aRoot, const QString& aName)
{
    // Checked like a device-file name: the folders come from characters 2 to 8.
    if (aName.size() < 8 || !IsDeviceFileName(u'A' + aName.mid(1, 7) + QStringLiteral(".DEV")))
        return false;
    // Upper case keeps one folder per recording whatever the case of the given name, and lets the
    // layout check recognise the letter M.
    const QString name = aName.toUpper();
    QString root = aRoot;
    AddSlashToPath(root);
    return VL_MakePath(VL_ResolvePath(root + ExpandFilePathDTA(name))) == 0;
}

// A missing file or a folder is passed over silently; only a failed deletion throws, with the
// error code in the exception.
void EraseFile(const QString& aPath)
{
    const QString path = VL_ResolvePath(aPath);
    if (!VL_Exists(path) || VL_IsFolder(path))
        return;
    if (const int e = VL_RemoveFile(path))
        throw EInOutError(QStringLiteral("EraseFile: cannot delete %1 (Error: %2) ").arg(path).arg(e).toStdString(), e);
}

// Deletes a recording's folder and then its device file. Without the device file nothing happens,
// even if the folder exists; a malformed name or a missing folder throws before anything is
// deleted.
void EraseDEVAndRecData(const QString& aPath)
{
    const QString path = VL_ResolvePath(aPath);
    if (!VL_IsFile(path))
        return;
    const QString name = bareName(path);
    // The folder to delete is named by the name's record digits: only a name of the
    // family's own pattern may name it, or a malformed name would delete its parent.
    if (!IsDeviceFileName(name))
        throw EInOutError(QStringLiteral("EraseDEVAndRecData: not a device file name: %1").arg(path).toStdString(),
                          EINVAL);
    const QString recFolder = VL_ResolvePath(VL_FolderOf(path) + u'/' + recDigits(name.toUpper()));
    if (!VL_IsFolder(recFolder))
        throw EInOutError(QStringLiteral("EraseDEVAndRecData: no recording folder %1").arg(recFolder).toStdString(),
                          ENOENT);
    // The folder goes first, so that if its deletion fails the exception leaves the device file in
    // place and the recording can still be found.
    if (const int e = VL_RemoveTree(recFolder))
        throw EInOutError(
            QStringLiteral("EraseDEVAndRecData: cannot delete %1 (Error: %2) ").arg(recFolder).arg(e).toStdString(), e);
    EraseFile(path);
}

// ---- Texts of all device files ----

void CreateFileListOutOfDEV(const QString& aFolder, int aSelector, QStringList& aList, TVLTrace* aTrace)
{
    // Checked up front so that the default branch of the switch below can only mean STR_RECNAME.
    if (aSelector != STR_PROJECT && aSelector != STR_NAME && aSelector != STR_RECNAME)
        return;
    QString folder = aFolder;
    AddSlashToPath(folder);
    QList<TVLFolderEntry> entries;
    int error = 0;
    if (!VL_ListFolder(folder, entries, &error)) {
        VLFileTraceError(aTrace, QStringLiteral("CreateFileListOutOfDEV: cannot list [%1]: %2").arg(error).arg(folder));
        return;
    }
    // The end of the furthest text read below: base 80 + 64 + 16 bytes = 160. Shorter files are
    // skipped without a trace, and a new field beyond this end needs a larger value.
    constexpr int HEAD = 160;
    for (const TVLFolderEntry& e : entries) {
        if (e.Kind != TVLEntryKind::File || !hasDEVExtension(e.Name) || e.Size < HEAD)
            continue;
        const QString path = folder + e.Name;
        TVLRawFile f;
        QByteArray head(HEAD + 1, '\0');
        if (!f.Open(path, TVLRawFile::ReadOnly) || f.ReadAt(0, head.data(), HEAD) != HEAD) {
            VLFileTraceError(aTrace, QStringLiteral("CreateFileListOutOfDEV: cannot read device file [%1]: %2")
                                         .arg(f.Error())
                                         .arg(path));
            continue;
        }
        const bool wdl = isWDLName(e.Name.toUpper());
        // The three texts lie at the same distances from a base that depends on the layout: at 80,
        // 112 and 144 for names with M, at 64, 96 and 128 for the others.
        const int base = wdl ? 80 : 64;
        AnsiString text;
        switch (aSelector) {
        case STR_PROJECT: text = textAt(head, base, 28); break;
        case STR_NAME: text = textAt(head, base + 32, 28); break;
        default: text = textAt(head, base + 64, 16); break;
        }
        // The multi-channel logger's project text has always been upper-cased with
        // umlauts; every other text plainly (QByteArray::toUpper changes only a to z).
        text = (wdl && aSelector == STR_PROJECT) ? CP_UpperCase(text) : text.toUpper();
        aList.append(CP_ToUnicode(text));
    }
    for (const TVLFolderEntry& e : entries)
        if (e.Kind == TVLEntryKind::Folder && e.Name != QLatin1String(VLX_FOLDER_NEW))
            CreateFileListOutOfDEV(folder + e.Name, aSelector, aList, aTrace);
}
