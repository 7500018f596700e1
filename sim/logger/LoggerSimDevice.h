// The simulated multi-channel logger without its network: a request frame goes in,
// the bytes to send back (and how to send them) come out. It logs every request and
// applies the scripted faults. Not thread-safe by itself; TLoggerSim guards it.
#pragma once

#include <QByteArray>
#include <QString>

#include "LoggerSimAnswer.h"
#include "LoggerSimFaults.h"
#include "LoggerSimFrame.h"
#include "LoggerSimModel.h"
#include "LoggerSimRequestLog.h"

namespace LoggerSim {

// How one answer goes out on the connection.
struct TDelivery {
    QByteArray Bytes;       // a whole frame, or the single ACK or NAK byte
    bool Send = true;       // false: dropped
    int64_t DelayMs = 0;    // virtual milliseconds before the first byte
    int Segment = 0;        // piece size; 0: all at once
    int PaceMs = 0;         // virtual milliseconds between pieces
    int CloseAfter = -1;    // send this many bytes, then close the connection
    int CutAfter = -1;      // send this many bytes, then nothing more
    TAnswer Answer;         // the answer as the logger meant it, after answer faults
};

class TDevice {
public:
    TModel Model;
    TFaultList Faults;
    TRequestLog Log;

    // One request frame from connection AConnection: logged, answered, faults applied.
    // ALogged receives the log entry.
    TDelivery Handle(const TFrame& AFrame, int AConnection = 0, TRequest* ALogged = nullptr);
    // One request as the logger answers it without faults and without logging; it
    // acts on the state as on the line (writes change it, reads move the read-out).
    TAnswer Answer(uint8_t ACommand, const QByteArray& APayload = {});
    // The bytes of an answer on the line.
    QByteArray Encode(const TAnswer& AAnswer) const;

    // Moves the virtual clock; recordings store what falls due.
    void Advance(int64_t AMs);

private:
    void ApplyAnswerFault(const TFault& AFault, uint8_t ACommand, TAnswer& AAnswer) const;
};

}  // namespace LoggerSim
