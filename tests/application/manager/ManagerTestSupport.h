// What the manager's tests share: recordings written below a project root as the
// device programs leave them (the header fields the scan reads, the data records), a
// project made the active one in the test's settings, and a main window on manual
// tickers.
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <memory>

#include "VLTicker.h"

class TMainForm;
class TVLCommandLine;

struct TTestRecording {
    char IDChar = 'L';        // family: L P I B U M
    int Serial = 1;
    int RecNo = 1;
    QByteArray Field;         // measuring field
    QByteArray Point;         // measuring point
    QByteArray Name;          // recording name
    int Records = 0;          // data records; 0 writes no data file
    quint32 First = 0;        // time of the first record
    quint32 Step = 60;        // seconds between records
    int DevSize = 256;        // bytes of the device file (below 160: names unreadable)
    int RecSizeWithT = 8;
    bool EmptyDataFile = false;
};

// The device file name of a recording ("AL1A2B03.DEV").
QString TestDeviceName(const TTestRecording& r);
// Writes the device file (and the data file) below root (ending in "/"); the device
// file's path.
QString WriteTestRecording(const QString& root, const TTestRecording& r);
// Makes the project the active one of the settings; its folder, ending in "/".
QString MakeActiveProject(const QString& documents, const QString& name, const QString& info = QString());

// A recording as a device program leaves it, readable by the models of its family:
// a probe (ID 'L' or 'P') with a level and a temperature channel, or a multi-channel
// logger ('M') with two analog inputs; records and event-log items at times of 2021.
struct TRealRecording {
    char IDChar = 'L';
    int Serial = 0x1A2B;
    int RecNo = 3;
    QByteArray Field = "MESSFELD NORD";
    QByteArray Point = "GWM 12";
    QByteArray Name = "BRUNNEN 7";
    int Records = 20;
    int Events = 0;   // event-log items, each between two records
    int FirstRecord = 0;  // index of the first record (a later part of a recording)
};
// Limn time of a record of such recordings.
quint32 RealRecordTime(int index);
// Writes its device file, data file and (with events) event log side by side into the
// folder, as a read-out or an export leaves them; the device file's path.
QString WriteFlatRecording(const QString& folder, const TRealRecording& r);
// The same recording in a project's layout below root (ending in "/"): the device file
// in its device folder, the data file and event log in its recording folder; the
// device file's path.
QString WriteProjectRecording(const QString& root, const TRealRecording& r);
// The device file name ("AL1A2B03.DEV", "AM1A2003.DEV").
QString RealDeviceName(const TRealRecording& r);

// A main window whose tickers are manual.
std::unique_ptr<TMainForm> MakeTestForm(const TVLCommandLine& commandLine);
TVLManualTicker& Ticker(IVLTicker* ticker);
