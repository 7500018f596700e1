/*
 * Answers section and key lookups on INI files in two ways. TVLIniFile scans the file afresh for
 * each lookup, or keeps it open for a walk that FindFirst starts and FindNext continues.
 * TVLIniSnapshot splits the bytes once and indexes the lines by upper-cased section and key. Both
 * rely on the same line reader and the same key and value rules, so a change to those helpers
 * affects both. The two functions at the end take apart a value already read.
 */
#include "VLIniFile.h"

#include <QBuffer>
#include <algorithm>

namespace {

// Plain upper-casing: ASCII letters only, as the lines are compared.
AnsiString Upper(const AnsiString& s)
{
    AnsiString out = s;
    // Bytes outside a to z stay as they are, so names that differ in the case of an umlaut do not
    // match.
    for (char& c : out)
        if (c >= 'a' && c <= 'z')
            c = char(c - 'a' + 'A');
    return out;
}

// One line ended by LF, CR LF or a lone CR; false at the end of the file or on an error.
bool ReadLine(QIODevice& file, AnsiString& line)
{
    line.clear();
    char c = 0;
    // Tells an empty line, which has at least its line end, from the end of the file. A last line
    // without a line end is still returned.
    bool any = false;
    while (file.getChar(&c)) {
        any = true;
        if (c == '\n')
            return true;
        if (c == '\r') {
            char next = 0;
            // Peeking leaves the character in place when it is not LF, so a lone CR does not
            // swallow the start of the next line.
            if (file.peek(&next, 1) == 1 && next == '\n')
                file.getChar(&next);
            return true;
        }
        line += c;
    }
    return any;
}

// The whole line is compared, so a blank before "[" or after "]" prevents a match. The section is
// passed without brackets.
bool IsSection(const AnsiString& line, const AnsiString& section)
{
    return Upper(line) == "[" + Upper(section) + "]";
}

// The key part of a line as lookups compare it (a line without "=" loses its last character).
AnsiString KeyOf(const AnsiString& line)
{
    const qsizetype eq = line.indexOf('=');
    // The lower bound of 0 covers the empty line, whose key is empty too.
    return eq >= 0 ? line.left(eq) : line.left(std::max<qsizetype>(line.size() - 1, 0));
}

bool IsKey(const AnsiString& line, const AnsiString& key)
{
    // Blanks are not trimmed: "Key =1" has the key "Key " and is not found as "Key".
    return Upper(KeyOf(line)) == Upper(key);
}

// The first "=" separates key and value, so "A=b=c" gives "b=c". A value of a single quote
// character is kept, as the size test excludes it.
AnsiString ValueOf(const AnsiString& line)
{
    const qsizetype eq = line.indexOf('=');
    AnsiString value = eq >= 0 ? line.mid(eq + 1) : AnsiString();
    if (value.size() > 1 && value.startsWith('"'))
        value = value.mid(1, value.size() - 2);
    return value;
}

}  // namespace

// In a destructor the call reaches this class's Done, not an override of a derived class.
TVLIniFile::~TVLIniFile()
{
    Done();
}

void TVLIniFile::Init(const QString& path)
{
    // A running walk is ended before the path changes, as it belongs to the old file.
    Done();
    IniPath = path;
    IsOpen = false;
    IniIndex = 0;
}

void TVLIniFile::Done()
{
    if (IsOpen)
        IniFile.close();
    IsOpen = false;
}

// A null key asks for the section line itself. The search uses its own QFile, so it does not
// disturb a walk in progress. With the lines "[A]", "x=1", "[B]", "y=2", key y looked up in
// section A gives 4. foundLine is written only on a match.
int TVLIniFile::Find(const AnsiString& section, const AnsiString* key, AnsiString* foundLine)
{
    QFile file(IniPath);
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    AnsiString line;
    int n = 0;
    bool inSection = false;
    while (ReadLine(file, line)) {
        ++n;
        if (!inSection) {
            if (IsSection(line, section)) {
                if (!key)
                    return n;
                inSection = true;
            }
        } else if (IsKey(line, *key)) {
            if (foundLine)
                *foundLine = line;
            return n;
        }
    }
    return -1;
}

int TVLIniFile::FindHeader(const AnsiString& section)
{
    return Find(section, nullptr, nullptr);
}

int TVLIniFile::FindItem(const AnsiString& section, const AnsiString& key)
{
    return Find(section, &key, nullptr);
}

AnsiString TVLIniFile::GetItemParam(const AnsiString& section, const AnsiString& key)
{
    AnsiString line;
    // An absent key and an empty value look the same to the caller; FindItem tells them apart.
    if (Find(section, &key, &line) < 0)
        return AnsiString();
    return ValueOf(line);
}

int TVLIniFile::FindFirst(const AnsiString& section)
{
    Done();
    IniIndex = 0;
    IniFile.setFileName(IniPath);
    if (!IniFile.open(QIODevice::ReadOnly))
        return -1;
    AnsiString line;
    int n = 0;
    while (ReadLine(IniFile, line)) {
        ++n;
        if (IsSection(line, section)) {
            // The read position now stands just behind the section line, where FindNext goes on.
            // Only this place sets IsOpen.
            IsOpen = true;
            IniIndex = n;
            return n;
        }
    }
    // Done would not close the file here, because IsOpen is still false.
    IniFile.close();
    return -1;
}

int TVLIniFile::FindNext(AnsiString& line)
{
    line.clear();
    if (!IsOpen)
        return -1;
    AnsiString next;
    // The line that ends the walk is not handed out. After that each call gives -1 until FindFirst
    // succeeds again.
    if (ReadLine(IniFile, next) && !next.isEmpty() && !next.startsWith('[')) {
        line = next;
        return ++IniIndex;
    }
    Done();
    IniIndex = 0;
    return -1;
}

// ---- TVLIniSnapshot ----

bool TVLIniSnapshot::Load(const QString& path)
{
    // Clearing first leaves an empty snapshot, not the previous file's lines, when opening fails.
    Clear();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const AnsiString bytes = file.read(MAX_BYTES);
    // The buffer lets ReadLine split the bytes exactly as it splits a file.
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    AnsiString line;
    while (ReadLine(buffer, line)) {
        const int n = int(fLines.size());
        const AnsiString upper = Upper(line);
        if (upper.startsWith('[') && !fFirstSection.contains(upper))
            fFirstSection.insert(upper, n);
        // Section lines are entered as keys as well, just as TVLIniFile tests them once inside a
        // section. Appending in line order keeps each index list ascending, which the binary
        // search in FindItem needs.
        fKeyLines[Upper(KeyOf(line))].push_back(n);
        fLines.push_back(line);
    }
    return true;
}

void TVLIniSnapshot::Clear()
{
    fLines.clear();
    fFirstSection.clear();
    fKeyLines.clear();
}

int TVLIniSnapshot::FindHeader(const AnsiString& section) const
{
    const auto it = fFirstSection.constFind("[" + Upper(section) + "]");
    return it == fFirstSection.cend() ? -1 : it.value() + 1;
}

int TVLIniSnapshot::FindItem(const AnsiString& section, const AnsiString& key) const
{
    const int header = FindHeader(section);
    if (header < 0)
        return -1;
    const auto it = fKeyLines.constFind(Upper(key));
    if (it == fKeyLines.cend())
        return -1;
    // Line indexes count from 0, line numbers from 1: the first key line after the section line.
    const auto next = std::upper_bound(it->begin(), it->end(), header - 1);
    // With the section line at index 2 (header 3) and the key at indexes 1 and 4, the search
    // passes 1, stops at 4 and returns line number 5.
    return next == it->end() ? -1 : *next + 1;
}

AnsiString TVLIniSnapshot::GetItemParam(const AnsiString& section, const AnsiString& key) const
{
    const int n = FindItem(section, key);
    return n < 0 ? AnsiString() : ValueOf(fLines[size_t(n - 1)]);
}

void VLINI_Split(const AnsiString& text, TVLIniParams& fields)
{
    // Fields beyond the last one found must not keep texts from an earlier call.
    for (AnsiString& f : fields)
        f.clear();
    AnsiString rest = text;
    // Up to 15 fields are filled, and text after the fifteenth comma is dropped. Empty fields keep
    // their place: "a,,b" gives "a", "" and "b".
    for (int i = 0; i < MAX_INI_PARAM - 1; ++i) {
        const qsizetype comma = rest.indexOf(',');
        if (comma < 0) {
            fields[i] = rest;
            return;
        }
        fields[i] = rest.left(comma);
        rest = rest.mid(comma + 1);
    }
}

AnsiString VLINI_GetText(const AnsiString& text)
{
    const qsizetype quote = text.indexOf('"');
    if (quote < 0)
        return text;
    // For a text that begins with its quote this drops both quotes: "abc" with quotes has 5
    // characters, and the 3 after the first quote are taken.
    return text.mid(quote + 1, std::max<qsizetype>(text.size() - 2, 0));
}
