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

// A main window whose tickers are manual.
std::unique_ptr<TMainForm> MakeTestForm(const TVLCommandLine& commandLine);
TVLManualTicker& Ticker(IVLTicker* ticker);
