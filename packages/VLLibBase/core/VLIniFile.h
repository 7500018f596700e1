// Reads line-oriented INI files (section lines in square brackets, key=value lines)
// without caching: every lookup opens the file, reads it from the top and closes it, so
// a file edited by another program is always seen as it is now. The base of the user
// conversion-format files.
#pragma once

#include <QFile>
#include <QString>
#include <array>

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

// Cuts a comma-separated text into fields; quotes do not protect commas.
void VLINI_Split(const AnsiString& text, TVLIniParams& fields);
// The text inside its double quotes (the length - 2 characters after the first quote);
// a text without a quote unchanged.
AnsiString VLINI_GetText(const AnsiString& text);
