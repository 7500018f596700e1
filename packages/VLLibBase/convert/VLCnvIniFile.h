// The user conversion-format file (".lfw"): the name of a format, its decimal-point
// switch, its header lines and the elements of its data line, read and written as INI
// text in the code page with CR LF line ends; and the list of the formats of a folder
// from which an operator picks one. The format editor, the option lists of the
// programs and the user-defined export reach these files only through this unit.
//
// Format files travel between people, so reading trusts nothing: counts, widths,
// decimals and texts are bounded, a missing file reads as an empty format, and a text
// that holds commas (a "," separator) reads back whole although the file does not
// escape it.
#pragma once

#include <QString>
#include <vector>

#include "VLCnvList.h"
#include "VLIniFile.h"

// One format of a folder.
struct TVLCnvIniListItem {
    QString FileName;  // the file's name without folder, upper case
    QString Name;      // the format's name, read with GetName
    QString Path;      // the file's full path as it is on disk
};

class TVLCnvIniFile : public TVLIniFile {
public:
    // Bounds of what a file may ask for; larger values read as these.
    static constexpr int MAX_COUNT = 1000;     // header lines, elements of a line
    static constexpr int MAX_LEN = 4096;       // field width, and characters of a text
    static constexpr int MAX_PREC = 18;        // decimals

    using TVLIniFile::TVLIniFile;

    // Binds to the path and writes the format, replacing the file only when the new one
    // is complete. False when it cannot be written (Error() holds the errno); the former
    // file then stays as it was. Empty entries of the lists are not written.
    bool SaveToFile(const QString& APath, const QString& AName, const TCnvElemList& AListItems,
                    const TCnvRowList& ARows, bool AComma);
    // Binds to the path and reads the format: the lists are emptied first. A missing
    // file gives an empty name, the switch off, no header lines and no elements.
    void ReadFromFile(const QString& APath, QString& AName, TCnvElemList& AListItems, TCnvRowList& ARows,
                      bool& AComma);
    // The format's name in the bound file; empty when the file or the name is missing.
    QString GetName();
    // Writes the standard format to the bound path (seven lines); false as SaveToFile.
    bool MakeDefault();

    int Error() const { return fError; }

    // One element as a line value ("Item<j>=" is not part of it) and back.
    static AnsiString ElemToText(const TCnvElem& AElem);
    static TCnvElem TextToElem(const AnsiString& AText);

private:
    bool writeLines(const QString& APath, const AnsiString& AText);
    int fError = 0;
};

// The formats ("*.lfw" in any case) in the folder, in name order: plain files only
// (no folders, links, hidden files or unfinished work files). Empty when the folder is
// missing.
std::vector<TVLCnvIniListItem> CNV_ReadIniFileList(const QString& AFolder);
