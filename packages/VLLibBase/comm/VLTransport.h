// What the action engine needs of the line to a logger. The serial transport and the
// TCP transport implement it; an action without a transport (a file converter) runs on
// its timer alone. Received bytes do not pass through here: the form feeds them to the
// receive detector.
//
// Every operation is called on the GUI thread. A fault of the line (port gone, write
// refused by the driver) is thrown as ECommError; the engine catches it and ends the
// running action in error, so it never reaches the event loop.
#pragma once

#include <QString>
#include <cstdint>

class TVLTransport {
public:
    virtual ~TVLTransport() = default;

    // Writes a frame of ALen bytes (the engine passes the outgoing packet's buffer and
    // its frame length). Returns the bytes written, -1 when the write timed out, 0 or
    // less when the line refused it.
    virtual int Send(const uint8_t* ABuf, int ALen) = 0;
    // Writes a wake-up burst of ALen bytes (zeros); same results as Send.
    virtual int WakeUp(const uint8_t* ABuf, int ALen) = 0;
    // Writes one byte, without the send notification of Send.
    virtual int WriteByte(uint8_t AByte) = 0;

    // Drops what waits in the receive and the send queue. Lines without queues do nothing.
    virtual void PurgeIn() {}
    virtual void PurgeOut() {}

    // Line speed in bit/s (9600 ... 115200); 0 for a line without a speed (TCP).
    virtual int BaudRate() const { return 0; }
    // Stores the speed; the engine closes the line before and opens it after.
    virtual void SetBaudRate(int ABitsPerSecond) {}
    // The bit rate of a speed index of the probe command set (0 9600, 1 19200,
    // 2 38400, 3 57600, 4 115200; any other index 9600).
    virtual int BaudRateOfIndex(int AIndex) const { return 9600; }
    virtual void Open() {}
    virtual void Close() {}

    // The line's settings as one text for traces, for example "Com2,9600,8,N,1".
    virtual QString GetConfigStr() const = 0;
};
