// What one pass over a data file keeps of it for one linear time zoom step and one
// thinning rule, so that later pictures at that step are drawn without reading the
// file: per pixel column of the whole recording (column k holds the drawn records whose
// x is k at offset 0) the file indexes of its first and last drawn record and the time
// of the last, and per channel axis the values of its first and last point, its
// extremes (also without the last point) and how many points had no value. A column
// whose points all have a value inside the window is drawn from these alone (its run,
// VLPlotRuns.h); any other column is read again from its first to its last record.
#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QtGlobal>
#include <vector>

#include "VLFileIO.h"

struct TVLEnvColumn {
    qint64 FirstIndex = -1;  // no drawn record: the column is empty
    qint64 LastIndex = -1;
    quint32 LastTime = 0;
    bool Empty() const { return FirstIndex < 0; }
};

struct TVLEnvCell {
    double First = 0, Last = 0;
    double Min = 0, Max = 0;        // over the points with a value
    double MinBL = 0, MaxBL = 0;    // the same without the last point
    quint32 Count = 0;
    quint32 Invalid = 0;            // points without a value
    bool FirstInvalid = false, LastInvalid = false;
    bool HaveValue = false, HaveValueBL = false;

    void Add(double value, bool invalid);
};

// Which file, step and rule an envelope belongs to.
struct TVLEnvKey {
    QString Path;
    TVLFileStamp Stamp;
    int RecordSize = 0;
    quint32 First = 0;
    int ZoomIndex = 0;
    quint32 ZipStep = 0;  // 0: every record later than the last drawn one
    bool operator==(const TVLEnvKey&) const = default;
};

class TVLPlotEnvelope {
public:
    // At most this many columns are kept: a finer step has too few records per column
    // to gain from an envelope.
    static constexpr qint64 MAX_COLUMNS = 65536;

    TVLEnvKey Key;
    int MarkDist = 1;
    int GridStep = 1;
    std::vector<TVLEnvColumn> Columns;
    // False when the pass met a drawn record that has no column (before the time
    // origin, or past the last column kept).
    bool Usable = true;

    // The column of a time after the origin.
    qint64 ColumnOf(quint32 t) const { return qint64(t) * MarkDist / GridStep; }

    // The cells of an axis by its value key; nullptr when no pass has filled them.
    const std::vector<TVLEnvCell>* Cells(const QByteArray& valueKey) const;
    // Empty cells for an axis, one per column, filled by the next pass.
    std::vector<TVLEnvCell>& NewCells(const QByteArray& valueKey);
    void DropCells(const QByteArray& valueKey) { fCells.remove(valueKey); }
    // Bytes held, for the cache's limit.
    qint64 Bytes() const;

private:
    QHash<QByteArray, std::vector<TVLEnvCell>> fCells;
};
