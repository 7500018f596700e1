// Reads line-oriented INI files (section lines in square brackets, key=value lines)
// without caching: every lookup opens the file, reads it from the top and closes it, so
// a file edited by another program is always seen as it is now. The base of the user
// conversion-format files.
#pragma once

#include <QFile>
#include <QHash>
#include <QString>
#include <array>
#include <vector>

#include "VLCodePage.h"

// Number of entries VLINI_Split clears; it fills at most MAX_INI_PARAM - 1 of them.
constexpr int MAX_INI_PARAM = 16;
using TVLIniParams = std::array<AnsiString, MAX_INI_PARAM>;

class TVLIniFile {
public:
    TVLIniFile() = default;
    explicit TVLIniFile(const QString& path) { Init(path); }
    virtual ~TVLIniFile();
    TVLIniFile(const TVLIniFile&) = delete;
    TVLIniFile& operator=(const TVLIniFile&) = delete;

    void Init(const QString& path);
    // Closes the file when a section walk holds it open.
    virtual void Done();

    // Line number (from 1) of the section line, -1 when the file or the section is missing.
    int FindHeader(const AnsiString& section);
    // Line number of the key: searched from the section line to the end of the file,
    // past later section lines. -1 when absent.
    int FindItem(const AnsiString& section, const AnsiString& key);
    // The text after the key's "=", without its enclosing double quotes; empty when absent.
    AnsiString GetItemParam(const AnsiString& section, const AnsiString& key);

    // A walk over the lines of one section: FindFirst keeps the file open on success;
    // FindNext returns each following line until an empty line, a section line or the
    // end of the file closes it again.
    int FindFirst(const AnsiString& section);
    int FindNext(AnsiString& line);

    QString IniPath;
    int IniIndex = 0;
    bool IsOpen = false;

private:
    int Find(const AnsiString& section, const AnsiString* key, AnsiString* foundLine);
    QFile IniFile;
};

// A whole INI file read once and answering lookups by the rules of TVLIniFile (section
// and key compared without regard to case, a key searched from its section line to the
// end of the file). For readers that look up many keys, such as the conversion-format
// files: a file is not reopened for each key, so a long file cannot make reading it
// quadratic, and every key comes from the same state of the file.
class TVLIniSnapshot {
public:
    // Bytes read at most; a longer file is read up to there.
    static constexpr qint64 MAX_BYTES = 16 * 1024 * 1024;

    // False (and an empty snapshot) when the file cannot be read.
    bool Load(const QString& path);
    void Clear();

    int FindHeader(const AnsiString& section) const;
    int FindItem(const AnsiString& section, const AnsiString& key) const;
    AnsiString GetItemParam(const AnsiString& section, const AnsiString& key) const;

private:
    std::vector<AnsiString> fLines;
    QHash<AnsiString, int> fFirstSection;            // upper-case section line -> first line index
    QHash<AnsiString, std::vector<int>> fKeyLines;   // upper-case key -> line indexes, ascending
};

// Cuts a comma-separated text into fields; quotes do not protect commas.
void VLINI_Split(const AnsiString& text, TVLIniParams& fields);
// The text inside its double quotes (the length - 2 characters after the first quote);
// a text without a quote unchanged.
AnsiString VLINI_GetText(const AnsiString& text);
