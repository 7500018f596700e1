// What the spreadsheet tests share: a private temporary folder for the workbooks' work
// files (so that a test sees whether any are left), a numeric locale with a decimal
// comma for the whole process, and the bytes the heap holds at a moment.
#pragma once

#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <cstddef>
#include <string>

#include "VLTestXlsx.h"
#include "VLWorkbook.h"

// TMPDIR points into a folder of its own while the object lives; with AUsable false at
// a file in it instead, so that no work folder can be made there.
class TXlsTempScope {
public:
    explicit TXlsTempScope(bool AUsable = true);
    ~TXlsTempScope();
    TXlsTempScope(const TXlsTempScope&) = delete;
    TXlsTempScope& operator=(const TXlsTempScope&) = delete;
    QString Path() const { return fDir.path(); }
    // Everything below the folder, relative paths, sorted.
    QStringList Entries() const;

private:
    QTemporaryDir fDir;
    QByteArray fFormer;
    bool fHad;
};

// The C library's numeric locale is German (decimal comma) while the object lives; the
// locale is built into a private folder when the system has none. Active() is false
// when neither works.
class TXlsCommaLocale {
public:
    TXlsCommaLocale();
    ~TXlsCommaLocale();
    TXlsCommaLocale(const TXlsCommaLocale&) = delete;
    TXlsCommaLocale& operator=(const TXlsCommaLocale&) = delete;
    bool Active() const { return fActive; }

private:
    QTemporaryDir fDir;
    bool fActive = false;
    bool fLocPath = false;
};

// The workbooks opened for showing while the object lives (nothing is started).
struct TXlsOpened {
    QStringList Paths;
    TVLWorkbookOpenerScope Scope{[this](const QString& APath) {
        Paths << APath;
        return true;
    }};
};

// Lines of a dump as one text, so that a failing comparison shows them readably.
std::string XlsLines(const QStringList& ALines);
#define EXPECT_XLS(actual, expected) EXPECT_EQ(XlsLines(actual), XlsLines(expected))

// The cells of a sheet as "B4 1.23" lines, one a cell that holds something, numbers in
// one spelling: from a sheet read back, and from the CSV text a spreadsheet program
// made of it (cells by their place).
QStringList XlsDumpCells(const TVLXlsxSheet& ASheet);
QStringList XlsCsvCells(const QString& ACsv);

// Bytes the program holds on the heap now.
size_t XlsHeapBytes();
