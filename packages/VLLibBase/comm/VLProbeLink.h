// The device link of the probe programs: the serial port to a probe, the probe job
// queue, and the form's packets, detector, timer and actions on them (VLDeviceLink.h).
// Every byte the port receives goes to the detector; a port that hangs up or can no
// longer be read (a USB adapter pulled) is reported once as a lost line.
//
//     TVLProbeLink link;
//     link.Trace = ...;                        // before adding the actions
//     link.Add(query); link.Add(read); ...     // wired as the form wires them
//     link.OnLineLost = [](TVLDeviceLink*, const QString& why) { ... };
//     QString error;
//     if (!link.Open("/dev/ttyUSB0", 9600, &error)) ...   // the port's message
//     link.Exec.OnQuery = ...; link.Exec.Insert(VLExecPBB::DO_QUERY); ...
//     // the program's queue timer calls link.Exec.Execute()
#pragma once

#include <QString>

#include "VLComm.h"
#include "VLDeviceLink.h"
#include "VLExecPBB.h"

// The port comes to life before the link that keeps a reference to it.
struct TVLProbeLinkPort {
    TVLComm fPort;
};

class TVLProbeLink : private TVLProbeLinkPort, public TVLDeviceLink {
public:
    TVLProbeLink();
    ~TVLProbeLink() override;

    // The serial port; its speed changes with the actions' speed switches.
    TVLComm& Port() { return fPort; }
    // The jobs of the probe program.
    TVLExecPBB Exec;
    TVLExec* Jobs() override { return &Exec; }

    // Opens the device (a path, or a COM name the port mapper knows) at the bit rate
    // (9600 ... 115200; another rate opens at 9600). False, with the port's message in
    // AError, when the device cannot be opened; an open port is closed first.
    bool Open(const QString& ADevice, int ABitsPerSecond = 9600, QString* AError = nullptr);
    void Close() override;
    bool IsOpen() const override { return fPort.IsOpen(); }

private:
    void Received(int ACount);
};
