/*
 * Turns style files into checked style records and keeps the list of selectable styles together
 * with the one in force. Bytes go through the parser into a TVLStyleFile, which the engine
 * applies, and TVLStyles remembers it only after that succeeds. The name and file lists share
 * their indexes, with the built-in style first under an empty file name. Because
 * LoadStylesFromFiles rebuilds both lists, LoadRegisteredStyles has to run after it.
 */
#include "VLStyles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

#include "VLMessageBox.h"

namespace {
// In bytes, 1048576; a file of exactly this size is still accepted.
constexpr qint64 kMaxStyleFile = 1 << 20;

bool fail(QString* error, const QString& text)
{
    if (error)
        *error = text;
    return false;
}

// The length check limits the number to six hex digits, so "#353535" gives 0x353535. On failure
// rgb keeps its value.
bool parseColour(QStringView text, quint32& rgb)
{
    if (text.size() != 7 || text.at(0) != u'#')
        return false;
    bool ok = false;
    const uint v = text.mid(1).toUInt(&ok, 16);
    if (!ok)
        return false;
    rgb = v;
    return true;
}

// Case matters, and "All" is no group name: a key reaches all groups by leaving the group part
// out.
bool parseGroup(QStringView name, TVLStyleGroup& group)
{
    if (name == u"Active")
        group = sgActive;
    else if (name == u"Inactive")
        group = sgInactive;
    else if (name == u"Disabled")
        group = sgDisabled;
    else
        return false;
    return true;
}

}  // namespace

const QStringList& VLStyle_RoleNames()
{
    static const QStringList names = {
        QStringLiteral("WindowText"), QStringLiteral("Button"), QStringLiteral("Light"), QStringLiteral("Midlight"),
        QStringLiteral("Dark"), QStringLiteral("Mid"), QStringLiteral("Text"), QStringLiteral("BrightText"),
        QStringLiteral("ButtonText"), QStringLiteral("Base"), QStringLiteral("Window"), QStringLiteral("Shadow"),
        QStringLiteral("Highlight"), QStringLiteral("HighlightedText"), QStringLiteral("Link"), QStringLiteral("LinkVisited"),
        QStringLiteral("AlternateBase"), QStringLiteral("ToolTipBase"), QStringLiteral("ToolTipText"),
        QStringLiteral("PlaceholderText"),
    };
    return names;
}

// Fields are collected in a local record and copied out at the very end. After a failure the
// caller therefore holds an empty style, not a half-read one. On success the error text is not
// touched.
bool VLStyle_Parse(const QByteArray& bytes, TVLStyleFile& style, QString* error)
{
    style = TVLStyleFile();
    if (bytes.size() > kMaxStyleFile)
        return fail(error, QStringLiteral("file too large"));
    // Stateless makes a multi-byte character cut off at the end of the file an error; otherwise
    // the decoder would wait for the rest of it.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    // Decoding happens in the conversion to QString, so hasError means something only after this
    // line.
    const QString text = utf8.decode(bytes);
    if (utf8.hasError())
        return fail(error, QStringLiteral("not UTF-8"));

    TVLStyleFile s;
    QStringList seen;
    bool magicSeen = false;
    qsizetype pos = 0;
    int lineNo = 0;
    while (pos < text.size()) {
        qsizetype end = text.indexOf(u'\n', pos);
        if (end < 0)
            end = text.size();
        QStringView line = QStringView(text).mid(pos, end - pos);
        // For a last line without a line feed this lies one past the end of the text, which ends
        // the loop and is why the StyleSheet branch tests pos again.
        pos = end + 1;
        ++lineNo;
        if (line.endsWith(u'\r'))
            line.chop(1);
        const QStringView trimmed = line.trimmed();
        // The format line must come first; even a blank line or a comment before it is rejected.
        if (!magicSeen) {
            if (trimmed != u"VLSTYLE 1")
                return fail(error, QStringLiteral("line %1: not a style file").arg(lineNo));
            magicSeen = true;
            continue;
        }
        if (trimmed.isEmpty() || trimmed.startsWith(u'#'))
            continue;
        // The rest is taken raw, line ends included, and the loop stops, so Name, Base and colours
        // have to stand above this line.
        if (trimmed == u"StyleSheet:") {
            s.StyleSheet = pos < text.size() ? text.mid(pos) : QString();
            break;
        }
        const qsizetype eq = trimmed.indexOf(u'=');
        // Covers both a missing "=" (-1) and an empty key (0). The split is at the first "=", so a
        // value may contain more of them.
        if (eq <= 0)
            return fail(error, QStringLiteral("line %1: key=value expected").arg(lineNo));
        const QString key = trimmed.left(eq).trimmed().toString();
        const QString value = trimmed.mid(eq + 1).trimmed().toString();
        // The whole key is compared: Color.Text and Color.Disabled.Text may stand together, and
        // their colours are kept in file order.
        if (seen.contains(key))
            return fail(error, QStringLiteral("line %1: %2 given twice").arg(lineNo).arg(key));
        seen.append(key);
        if (key == u"Name") {
            s.Name = value;
        } else if (key == u"Base") {
            s.Base = value;
        } else if (key == u"Author") {
            s.Author = value;
        } else if (key == u"Description") {
            s.Description = value;
        } else if (key.startsWith(u"Color.")) {
            const QStringList parts = key.split(u'.');
            TVLStyleColor c;
            // "Color.Disabled.Text" has three parts and needs a known group; "Color.Text" has two
            // and keeps the default sgAll. Any other number of parts is refused.
            if (parts.size() == 3 ? !parseGroup(parts.at(1), c.Group) : parts.size() != 2)
                return fail(error, QStringLiteral("line %1: unknown colour group").arg(lineNo));
            c.Role = parts.last();
            if (!VLStyle_RoleNames().contains(c.Role))
                return fail(error, QStringLiteral("line %1: unknown colour role %2").arg(lineNo).arg(c.Role));
            if (!parseColour(value, c.Rgb))
                return fail(error, QStringLiteral("line %1: colour #RRGGBB expected").arg(lineNo));
            s.Colors.append(c);
        } else {
            return fail(error, QStringLiteral("line %1: unknown key %2").arg(lineNo).arg(key));
        }
    }
    if (!magicSeen)
        return fail(error, QStringLiteral("empty file"));
    if (s.Name.isEmpty())
        return fail(error, QStringLiteral("no Name"));
    if (s.Base.isEmpty())
        return fail(error, QStringLiteral("no Base"));
    style = s;
    return true;
}

namespace {
// The size is tested before opening, so an oversized file is never read into memory. The parser's
// reason for a refusal is dropped here.
bool loadStyle(const QString& fileName, TVLStyleFile& style)
{
    QFile f(fileName);
    if (f.size() > kMaxStyleFile || !f.open(QIODevice::ReadOnly))
        return false;
    return VLStyle_Parse(f.readAll(), style);
}

}  // namespace

bool VLStyle_IsValidFile(const QString& fileName)
{
    TVLStyleFile style;
    return loadStyle(fileName, style);
}

namespace {
void styleError(const QString& text)
{
    VLMessageDlg(text, mtError, {mbOK}, 0);
}
}  // namespace

TVLStyles::TVLStyles(IVLStyleEngine* engine, QObject* owner) : QObject(owner), fEngine(engine)
{
    fActiveStyle.Name = DefaultStyleName();
}

// Both lists start over, which also drops registered names added earlier. When two files carry the
// same style name, the first by file name wins.
void TVLStyles::LoadStylesFromFiles(const QString& folder)
{
    fStyles = {DefaultStyleName()};
    fFiles = {QString()};
    if (folder.isEmpty())
        return;
    QDir dir(folder);
    dir.setNameFilters({QStringLiteral("*.vsf")});
    dir.setFilter(QDir::Files | QDir::Readable);
    dir.setSorting(QDir::Name);
    for (const QFileInfo& fi : dir.entryInfoList()) {
        TVLStyleFile style;
        if (!loadStyle(fi.filePath(), style) || fStyles.contains(style.Name))
            continue;
        fStyles.append(style.Name);
        fFiles.append(fi.filePath());
    }
}

// Only the name list grows. With three listed files' worth of entries, a registered style gets
// index 3, for which GetFileByIndex returns the empty text.
void TVLStyles::LoadRegisteredStyles()
{
    if (!fEngine)
        return;
    for (const QString& name : fEngine->RegisteredStyles())
        if (!fStyles.contains(name))
            fStyles.append(name);
}

void TVLStyles::SetStyleByIndex(int index)
{
    // Without this test an index outside the list would yield an empty file name and switch to the
    // built-in style.
    if (index < 0 || index >= fStyles.size())
        return;
    // A registered style has no file of its own and stands for the built-in one here.
    SetStyleFromFile(GetFileByIndex(index));
}

// The active file and style change last, so each error return leaves them as they were. Without an
// engine a valid file is remembered straight away.
void TVLStyles::SetStyleFromFile(const QString& fileName)
{
    if (fileName.isEmpty()) {
        SetDefaultStyle();
        return;
    }
    const QString head = QStringLiteral("Fehler bei Setzen von Style\n\r") + fileName;
    if (!QFileInfo(fileName).isFile()) {
        styleError(head + QStringLiteral("\r\nDatei nicht gefunden !"));
        return;
    }
    TVLStyleFile style;
    if (!loadStyle(fileName, style)) {
        styleError(head + QString::fromUtf8("\r\nDie Datei ist ungültig !"));
        return;
    }
    if (fEngine && !fEngine->Apply(style)) {
        styleError(head);
        return;
    }
    fActiveFile = fileName;
    fActiveStyle = style;
}

void TVLStyles::SetDefaultStyle()
{
    if (fEngine)
        fEngine->ApplyDefault();
    fActiveFile.clear();
    // A fresh record removes the colours and style sheet of the previous style as well.
    fActiveStyle = TVLStyleFile();
    fActiveStyle.Name = DefaultStyleName();
}

QString TVLStyles::GetStyleByIndex(int index) const
{
    return index >= 0 && index < fStyles.size() ? fStyles.at(index) : QString();
}

QString TVLStyles::GetFileByIndex(int index) const
{
    return index >= 0 && index < fFiles.size() ? fFiles.at(index) : QString();
}
