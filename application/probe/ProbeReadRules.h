// When the probe program reads out by itself: right after contact with a device that
// holds newer records than the recording's main file, and in the background while the
// device is polled, at most once per read interval of device time.
#pragma once

#include <QtGlobal>

struct TProbeReadOnContact {
    int RecStatus = 0;
    bool AutoRead = true;        // the program option
    bool FirstContact = true;    // no read-out was started in this connection yet
    quint8 Flags = 0;            // bit 0: the device holds data not yet read
    bool MainReady = false;      // the main data file exists and is initialised
    quint32 MainLast = 0;        // its last record time
    quint32 DeviceLast = 0;      // the device's last record time
};

struct TProbeBackgroundRead {
    bool AutoRead = true;
    quint8 Flags = 0;
    bool AutoReadError = false;  // an automatic read-out failed in this connection
    bool MainReady = false;
    quint32 Actual = 0;          // the device clock
    qint32 LastAutoRead = 0;     // the device clock at the last decision
    qint32 ReadInterval = 60;    // seconds
};

// The read-out on contact (no range dialog).
bool ProbeReadsOnContact(const TProbeReadOnContact& in);
// A background read-out is due.
bool ProbeReadsInBackground(const TProbeBackgroundRead& in);
