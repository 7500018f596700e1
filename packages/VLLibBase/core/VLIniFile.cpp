#include "VLIniFile.h"

#include <algorithm>

namespace {

// Plain upper-casing: ASCII letters only, as the lines are compared.
AnsiString Upper(const AnsiString& s)
{
    AnsiString out = s;
    for (char& c : out)
        if (c >= 'a' && c <= 'z')
            c = char(c - 'a' + 'A');
    return out;
}

// One line ended by LF, CR LF or a lone CR; false at the end of the file or on an error.
bool ReadLine(QFile& file, AnsiString& line)
{
    line.clear();
    char c = 0;
    bool any = false;
    while (file.getChar(&c)) {
        any = true;
        if (c == '\n')
            return true;
        if (c == '\r') {
            char next = 0;
            if (file.peek(&next, 1) == 1 && next == '\n')
                file.getChar(&next);
            return true;
        }
        line += c;
    }
    return any;
}

bool IsSection(const AnsiString& line, const AnsiString& section)
{
    return Upper(line) == "[" + Upper(section) + "]";
}

bool IsKey(const AnsiString& line, const AnsiString& key)
{
    const qsizetype eq = line.indexOf('=');
    const AnsiString name = eq >= 0 ? line.left(eq) : line.left(std::max<qsizetype>(line.size() - 1, 0));
    return Upper(name) == Upper(key);
}

}  // namespace

TVLIniFile::~TVLIniFile()
{
    Done();
}

void TVLIniFile::Init(const QString& path)
{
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
    if (Find(section, &key, &line) < 0)
        return AnsiString();
    const qsizetype eq = line.indexOf('=');
    AnsiString value = eq >= 0 ? line.mid(eq + 1) : AnsiString();
    if (value.size() > 1 && value.startsWith('"'))
        value = value.mid(1, value.size() - 2);
    return value;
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
            IsOpen = true;
            IniIndex = n;
            return n;
        }
    }
    IniFile.close();
    return -1;
}

int TVLIniFile::FindNext(AnsiString& line)
{
    line.clear();
    if (!IsOpen)
        return -1;
    AnsiString next;
    if (ReadLine(IniFile, next) && !next.isEmpty() && !next.startsWith('[')) {
        line = next;
        return ++IniIndex;
    }
    Done();
    IniIndex = 0;
    return -1;
}

void VLINI_Split(const AnsiString& text, TVLIniParams& fields)
{
    for (AnsiString& f : fields)
        f.clear();
    AnsiString rest = text;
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
    return text.mid(quote + 1, std::max<qsizetype>(text.size() - 2, 0));
}
