// The first picture at a zoom step with many records per pixel column, where every
// drawn channel's value depends on one raw word alone (VLPlotWords.h): one pass over
// the data file keeps, per column of the whole recording and per channel, only the
// words a column's run is drawn from (first, last, smallest and largest, the extremes
// also without the last point) and works out no value and no row per record. Where a
// channel's values rise, or fall, with its word over every word from the smallest to
// the largest met, and each of those words has a value, the envelope's cells follow
// from these words exactly as a pass taking every record's value fills them
// (VLPlotEnvelope.h), and the picture is drawn from the envelope. Elsewhere the pass
// gives up and the plot draws record by record. Only the few points near the picture's
// edges, where every row of a run counts, are given their row in the pass. A large file
// is read in pieces side by side (VLPieces.h), joined to what one pass gives.
#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>
#include <functional>
#include <vector>

#include "VLPlotRuns.h"

class TVLPlotEnvelope;
class TVLPlotWords;

struct TVLPlotWordPass {
    QString Path;
    int RecordSize = 0;
    // The time origin (the first record's time) and the thinning distance (0: every
    // record later than the last drawn one).
    quint32 First = 0;
    quint32 Zip = 0;
    // The whole records the file component counted: a file found shorter than that,
    // or ending in part of a record, is left to the plain pass, which reports it.
    qint64 Announced = 0;
    // For the picture being drawn, optionally: the row of a word of lane j on it and
    // the rule of the edges' reach of its runs (VLPlotRuns.h). Then Edges[j][k] holds
    // what column k's points give a run beyond its extremes.
    std::function<qint32(size_t, quint16)> RowOf;
    const TVLPlotRunner* Rules = nullptr;
    std::vector<std::vector<TVLPlotEdgeRows>> Edges;

    // The pieces the file is read in side by side (0: as many as its size and the
    // machine suggest).
    int Pieces = 0;

    // Records read; the error of a failed read (0 none).
    qint64 Read = 0;
    int Error = 0;

    // Fills env's columns, which are fresh (sized to the span of the recording at the
    // step), and the cells under keys[j] of the words' lanes j, which Begin set up
    // for the drawn channels. False, with env's columns and those cells empty again,
    // when the words cannot stand for the values (env.Usable false when no envelope
    // can hold the recording at this step).
    bool Run(TVLPlotEnvelope& env, TVLPlotWords& words, const std::vector<QByteArray>& keys);

private:
    struct TRun;
};
