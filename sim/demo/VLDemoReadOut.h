// The demo's recordings: each is recorded by a simulated logger on its virtual clock
// and read out of it by the product's own actions (connect query, then read-out) over
// the real transports, then stored below a project root as the device programs store
// a read-out: the device file in the device folder, the data and event-log files in
// the recording folder.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <vector>

class TVLDemoLive;

struct TVLDemoRecording {
    QByteArray Name;        // recording name, at most 16 characters
    uint32_t Start = 0;     // Limn time of the first record
    int Records = 0;
    uint32_t Interval = 0;  // seconds
};

struct TVLDemoDevice {
    int TypeID = 0;         // 1, 6, 8, 9, 56 (probes) or 58 (multi-channel logger)
    uint16_t Serial = 0;
    QByteArray Field;       // measuring field
    QByteArray Point;       // measuring point
    std::vector<TVLDemoRecording> Recordings;
};

// Records and reads out every recording of the device into the project root (ending
// in "/"); the device file names written are appended to files. With live, the
// simulated device is kept there after its last read-out, to run on. False, with the
// reason, when a step failed.
bool VLDemo_ReadOut(const TVLDemoDevice& device, const QString& root, QStringList& files, QString* error,
                    TVLDemoLive* live = nullptr);

// Reads the recording of the probe of that type at the device path out into the root
// as the demo does (a recording already there is replaced).
bool VLDemo_ReadOutProbe(const QString& devicePath, int typeID, const QString& root, QStringList& files,
                         QString* error);
