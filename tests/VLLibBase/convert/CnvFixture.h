// Recordings of a probe built for the converter tests: a private home (settings, export
// folder), a data root with the device file, data file and event log of one recording
// in their folders, records from a list of times and raw values, and the export folder's
// contents read back.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <vector>

#include "VLTarget.h"
#include "VLTestHome.h"

struct TCnvRec {
    quint32 Time;
    std::vector<quint16> Values;  // one per recorded channel, in channel order
};

class TCnvFixture {
public:
    TCnvFixture();

    TVLTestHome Home;
    QString Root;       // data root, ends in "/"
    QString ExportDir;  // ends in "/"
    QString NameDEV = QStringLiteral("AP123405.DEV");
    TVLTarget Dev;      // the WRITE side and the channels are what the device file gets

    // Site texts and heights (metres above sea datum; a negative height stays undefined).
    void SetSite(const char* testSite, const char* measPoint, const char* recName, double rokM, double gokM);
    // A channel in the next slot, recorded unless told otherwise.
    TSensor& AddChannel(quint8 kind, quint8 unit, quint32 digits, qint32 lo, qint32 hi, bool recorded = true,
                        quint8 size = 2);
    // A depth-to-water reference of the channel: ONE (depth) and TWO (level over the
    // probe) in centimetres.
    void SetReference(int channel, qint32 oneCm, qint32 twoCm);

    // The probe most exports are tested with: a level channel in millimetres with a
    // reference (5 m depth, 2 m over the probe), temperature in thousandths of a degree
    // and conductivity, at "MESSFELD \xC4USSERE", "GWM 12", recording "FRUEHJAHR", heights
    // 101.25 m and 100.5 m.
    void ThreeChannels();
    // After those: pH, redox, a 4-20 mA input "DURCHFLUSS" scaled to 0..50 m3/h, a
    // temperature channel that is not recorded and a digital input (a kind without values).
    void MoreKinds();
    // Four records of those three channels on 1 March 2021: at 14:00 a value each, at
    // 14:15 no level measurement, a marker at 14:20, at 14:30 the temperature at the
    // bottom of its range and no conductivity measurement.
    static std::vector<TCnvRec> ThreeChannelRecords();
    // The recording the progress dialogs are tested with: a level channel in millimetres
    // and a temperature channel at "MF", "MP", recording "REC", no heights, one record a
    // minute from 1 March 2021, 14:00 (level 1000 + the record's number, 20 °C), the
    // device (recording in UTC when asked) and data files written.
    void MinuteRecording(int records, bool utc = false);
    // A level channel in millimetres at "MF", "MP", recording "REC", of a device that
    // records in UTC: levels 1.00, 1.01, 1.02 and 1.03 m every half hour from the time
    // returned, 28 March 2021, 00:00 UTC, the night summer time begins in Europe/Berlin.
    quint32 UTCAcrossDaylightSaving();

    // Writes the device file (the record size from the recorded channels, or the one given).
    void SaveDevice(int recSizeWithT = -1);
    int RecSizeWithT() const;
    QString PathDEV() const;
    QString PathDTA() const;
    QString PathFDL() const;
    QString PathLOG() const;
    // Writes the data file whole from the records (markers: bit 31 set in the time).
    void WriteData(const std::vector<TCnvRec>& recs, const QString& path = QString());
    QByteArray Record(const TCnvRec& rec) const;
    // Appends a depth-to-water reference event (depth in cm, level over the probe in Pa).
    void AddSectionEvent(quint32 time, quint32 depthCm, qint32 levelPa);

    // The export folder's entries (hidden work files included), sorted.
    QStringList ExportFiles() const;
    static QByteArray Read(const QString& path);
    static void Write(const QString& path, const QByteArray& bytes);
};

// Limn time of a local civil date and time.
quint32 CnvLimn(int y, int mo, int d, int h, int mi, int s);
