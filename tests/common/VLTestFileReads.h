// Counts what components do with files through the file layer (VLFileIO): opens and
// reads per file, so a test proves that a view reads a data file once per repaint, or
// not at all. Installs itself as the file layer's hook for its lifetime; a fault hook
// of the test can be chained behind it.
#pragma once

#include <QHash>
#include <QMutex>
#include <QString>

#include "VLFileIO.h"

class TVLTestFileReads {
public:
    explicit TVLTestFileReads(TVLFileFaultHook inner = {});
    TVLTestFileReads(const TVLTestFileReads&) = delete;
    TVLTestFileReads& operator=(const TVLTestFileReads&) = delete;

    // Per file (the path as the component named it, made absolute and clean).
    int Opens(const QString& path) const;
    int Reads(const QString& path) const;
    // Over all files.
    int TotalOpens() const;
    int TotalReads() const;
    void Reset();

private:
    struct TCount {
        int Opens = 0;
        int Reads = 0;
    };
    int count(const QString& path, int TCount::*field) const;
    int total(int TCount::*field) const;
    mutable QMutex fLock;
    QHash<QString, TCount> fCounts;
    TVLFileFaultHook fInner;
    TVLFileFaultScope fScope;
};
