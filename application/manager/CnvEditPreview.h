// The format editor's preview: what a user conversion format writes for a made-up
// recording (a VLL10 probe with a temperature, a conductivity and a pressure sensor,
// five records two minutes apart), so that the operator sees the layout of the header
// lines and of the record line before any real recording is converted. It depends on
// nothing but the elements, the regional settings and the clock time handed in.
#pragma once

#include <QString>
#include <QStringList>

#include "VLCnvList.h"
#include "VLDateTime.h"

// The values of the made-up recording, at the record the preview is writing.
struct TCnvDemoValues {
    qint64 iIndex = 1;
    quint32 iTimeLast = 0;
    quint32 iTimeFirst = 0;
    quint32 iTime = 0;
    qint64 iTimeDiffFirst = 0;
    qint64 iTimeDiffPrev = 0;
    qint64 iNumOfRec = 2749;
    double dPUS = 7.447;
    double dNN = 284.238;
    double dAbstichROK = 24.921;
    double dAbstichGOK = 24.911;
    double dTmp = 10.47, dTmpRel = -14.53;
    double dCnd = 12419.0, dCndRel = 2419.0;
    double dPhv = 4.98, dPhvRel = -2.02;
    double dRdx = 450.0, dRdxRel = 200.0;
    double dAmp = 5.45, dAmpRel = -2.45;
    double dVlt = 3.65, dVltRel = -2.65;
    double dROK = 309.159, dGOK = 308.149;
    double dDichte = 9998.8;
    double dWInkel = 0.0;
    QString sMessfeld = QStringLiteral("Gewerbegebiet XYZ");
    QString sMesstelle = QStringLiteral("Brunnen 24T");
    QString sNameAufz = QStringLiteral("Pumpversuch nach DIN");

    // The first record of a recording whose last record is at the limn time.
    static TCnvDemoValues Start(quint32 timeLast);
    // On to the next record (two minutes later).
    void Step();
};

// One line of elements for the record the values stand at; comma: every comma of a
// number becomes a point.
QString CnvPreview_GetLine(const TCnvElemList& elements, const TCnvDemoValues& values, bool comma);

// The whole preview: one line per header line, five record lines when the record line
// has elements, and "..." for the rest of the file. The clock time is the last record's.
QStringList CnvPreview_Lines(const TCnvRowList& rows, const TCnvElemList& recordLine, bool comma, TDateTime now);
