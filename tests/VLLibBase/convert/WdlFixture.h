// Recordings of a multi-channel logger built for the converter tests: a private home
// (settings, export folder), a data root with the device file and the data file of one
// recording in their folders, records from times, input bits and raw values, and the
// export folder's contents read back. The model is filled as the logger reports it and
// written as its device file; a converter reads it back like any recording.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <vector>

#include "VLFiles_WDLV2.h"
#include "VLTarget_WDLV2.h"
#include "VLTestHome.h"

struct TWdlRec {
    quint32 Time;
    quint32 Bits;                 // digital input i in bit i
    std::vector<quint16> Values;  // recorded analog inputs, then the recorded probe channels
};

class TWdlFixture {
public:
    TWdlFixture();

    TVLTestHome Home;
    QString Root;       // data root, ends in "/"
    QString ExportDir;  // ends in "/"
    // Serial 0x1A2, recording counter 3.
    QString NameDEV = QStringLiteral("AM1A2003.DEV");
    TVLFileDEV_WDLV2 FileDEV;
    TVLTarget_WDLV2 Dev;

    void SetRecording(const char* testSite, const char* measPoint, const char* recName);
    // The next digital input, recorded unless told otherwise.
    TSenWDL& AddDI(const char* alias, const char* off, const char* on, bool recorded = true);
    // The next analog input: a 4-20 mA input of 20000 digits scaled into the alias range.
    TSenWDL& AddAI(const char* alias, const char* aliasUnit, double aliasMin, double aliasMax, bool recorded = true);
    // A probe on the port (0..7) with no channel yet; heights in metres above datum, a
    // negative one undefined.
    TPbWDL& AddProbe(int port, const char* name, double rokM, double gokM, bool recorded = true);
    // The next channel of the probe on the port; the display unit is the column's.
    TSenWDL& AddProbeChannel(int port, int kind, int unit, int digits, int lo, int hi, int viewUnit);
    // The depth-to-water parameters of a channel: ONE and TWO in 0.1 mm.
    void SetParams(TSenWDL& channel, double one, double two);

    // Writes the device file; the logger's UTC option is set in it afterwards.
    void SaveDevice(bool utc = false);
    int RecSizeWithT() const;
    QString PathDEV() const;
    QString PathDTA() const;
    QByteArray Record(const TWdlRec& rec) const;
    void WriteData(const std::vector<TWdlRec>& recs);

    // The export folder's entries (hidden work files included), sorted.
    QStringList ExportFiles() const;
    static QByteArray Read(const QString& path);
};

// Limn time of a local civil date and time.
quint32 WdlLimn(int y, int mo, int d, int h, int mi, int s);
