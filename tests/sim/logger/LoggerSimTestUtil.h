// Helpers of the simulator's own tests: payload fields read straight from bytes, a
// request built field by field, and a blocking TCP client for the network tests.
#pragma once

#include <QByteArray>
#include <QElapsedTimer>
#include <QHostAddress>
#include <QTcpSocket>
#include <cstdint>
#include <cstring>
#include <initializer_list>

#include "LoggerSim.h"
#include "LoggerSimFrame.h"

namespace LoggerSimTest {

// The cast through uint8_t comes before the widening, so a stored 0xFF reads as 255 even where
// char is signed. The wider readers build on this one, so APos and the bytes after it that they
// need must lie inside the array.
inline uint32_t U8(const QByteArray& AData, int APos)
{
    return uint8_t(AData.at(APos));
}
// Low byte first: the bytes 0x42 0x41 read as 0x4142.
inline uint32_t U16(const QByteArray& AData, int APos)
{
    return U8(AData, APos) | (U8(AData, APos + 1) << 8);
}
inline uint32_t U32(const QByteArray& AData, int APos)
{
    return U16(AData, APos) | (U16(AData, APos + 2) << 16);
}
inline int32_t I32(const QByteArray& AData, int APos)
{
    return int32_t(U32(AData, APos));
}
inline float F32(const QByteArray& AData, int APos)
{
    const uint32_t bits = U32(AData, APos);
    float f;
    // The bit pattern is copied rather than reached through a cast pointer, which would break the
    // aliasing rules.
    std::memcpy(&f, &bits, sizeof f);
    return f;
}
// The field's bytes up to the first zero.
inline QByteArray Text(const QByteArray& AData, int APos, int ALen)
{
    QByteArray t = AData.mid(APos, ALen);
    const qsizetype z = t.indexOf('\0');
    return z >= 0 ? t.left(z) : t;
}

// A request payload written field by field: Put(offset, value, width).
class TPayload {
public:
    // Every byte starts as zero, so a test sets only the fields it cares about.
    explicit TPayload(int ASize) : fData(ASize, '\0') {}
    // Writes the low byte first, the mirror of U16 and U32: uint32_t(-500) with width 4 becomes 0C
    // FE FF FF. APos + AWidth must stay within the size given to the constructor.
    TPayload& Put(int APos, uint32_t AValue, int AWidth = 1)
    {
        for (int i = 0; i < AWidth; ++i)
            fData[APos + i] = char((AValue >> (8 * i)) & 0xFF);
        return *this;
    }
    TPayload& PutF(int APos, float AValue)
    {
        uint32_t bits;
        std::memcpy(&bits, &AValue, sizeof bits);
        return Put(APos, bits, 4);
    }
    // No terminator is written; the zeros from the constructor end a text that is shorter than its
    // field.
    TPayload& PutText(int APos, const QByteArray& AText)
    {
        for (int i = 0; i < AText.size(); ++i)
            fData[APos + i] = AText[i];
        return *this;
    }
    operator QByteArray() const { return fData; }

private:
    QByteArray fData;
};

inline QByteArray Bytes(std::initializer_list<int> ABytes)
{
    // Taking int lets callers list values above 127, such as 0xFF, without a narrowing error.
    QByteArray b;
    for (int v : ABytes)
        b.append(char(v));
    return b;
}

inline LoggerSim::TFrame Request(uint8_t ACommand, const QByteArray& APayload = {})
{
    LoggerSim::TFrame f;
    f.Command = ACommand;
    f.Payload = APayload;
    return f;
}

// A client that waits for bytes with a safety time-out; it never sleeps.
class TClient {
public:
    bool Connect(quint16 APort)
    {
        fSocket.connectToHost(QHostAddress::LocalHost, APort);
        return fSocket.waitForConnected(5000);
    }
    void Send(const QByteArray& ABytes)
    {
        fSocket.write(ABytes);
        // write() only queues the bytes; without a running event loop this wait is what pushes
        // them out.
        fSocket.waitForBytesWritten(5000);
    }
    void Ask(uint8_t ACommand, const QByteArray& APayload = {})
    {
        Send(LoggerSim::EncodeFrame(ACommand, APayload));
    }
    // The next answer: one ACK or NAK byte or a whole frame; empty after the time-out.
    QByteArray ReadAnswer(int ATimeoutMs = 5000)
    {
        QElapsedTimer t;
        t.start();
        for (;;) {
            // The buffer is examined before any waiting, because one earlier read may have brought
            // several answers at once.
            if (!fBuffer.isEmpty()) {
                const uint8_t first = uint8_t(fBuffer[0]);
                if (first == LoggerSim::FRAME_ACK || first == LoggerSim::FRAME_NAK)
                    return Take(1);
                const int need = FrameLength();
                if (need > 0 && fBuffer.size() >= need)
                    return Take(need);
            }
            // The time left is worked out anew in each round, so bytes that trickle in cannot
            // stretch the total wait. After a time-out, a partial answer stays in fBuffer for the
            // next call.
            const qint64 left = ATimeoutMs - t.elapsed();
            if (left <= 0 || !Fill(int(left)))
                return {};
        }
    }
    // Exactly ACount bytes, or fewer after the time-out.
    QByteArray ReadBytes(int ACount, int ATimeoutMs = 5000)
    {
        QElapsedTimer t;
        t.start();
        while (fBuffer.size() < ACount) {
            const qint64 left = ATimeoutMs - t.elapsed();
            if (left <= 0 || !Fill(int(left)))
                break;
        }
        return Take(qMin<int>(ACount, int(fBuffer.size())));
    }
    // What has arrived so far, without waiting.
    QByteArray Available()
    {
        // A zero wait lets the socket notice data that has already arrived, though no event loop
        // runs.
        fSocket.waitForReadyRead(0);
        fBuffer.append(fSocket.readAll());
        return Take(int(fBuffer.size()));
    }
    bool WaitClosed(int ATimeoutMs = 5000)
    {
        // waitForDisconnected() returns false on a socket that is already unconnected, so that
        // state is tested first.
        if (fSocket.state() == QAbstractSocket::UnconnectedState)
            return true;
        return fSocket.waitForDisconnected(ATimeoutMs);
    }
    QTcpSocket& Socket() { return fSocket; }

private:
    bool Fill(int ATimeoutMs)
    {
        // waitForReadyRead() waits for new data, so bytes the socket already holds must be taken
        // without it.
        if (fSocket.bytesAvailable() == 0 && !fSocket.waitForReadyRead(ATimeoutMs))
            return false;
        fBuffer.append(fSocket.readAll());
        return true;
    }
    // The whole length of the frame at the start of fBuffer, or -1 while too few bytes are there
    // to tell. The low ten bits of bytes 2 and 3 hold the payload length: 36 gives 44 bytes in
    // all. The value 0x3FF means that the length stands in bytes 6 and 7 instead, which adds two
    // bytes: 1100 gives 1110.
    int FrameLength() const
    {
        if (fBuffer.size() < 6)
            return -1;
        const int bits = (uint8_t(fBuffer[2]) | (uint8_t(fBuffer[3]) << 8)) & 0x3FF;
        if (bits != 0x3FF)
            return bits + 8;
        if (fBuffer.size() < 8)
            return -1;
        return (uint8_t(fBuffer[6]) | (uint8_t(fBuffer[7]) << 8)) + 10;
    }
    QByteArray Take(int ACount)
    {
        const QByteArray part = fBuffer.left(ACount);
        fBuffer.remove(0, ACount);
        return part;
    }

    QTcpSocket fSocket;
    // Bytes received but not yet handed out; what one read leaves over is the start of the next.
    QByteArray fBuffer;
};

// The payload of a reply frame.
inline QByteArray PayloadOf(const QByteArray& AFrame)
{
    LoggerSim::TFrameReader r;
    r.Feed(AFrame);
    const std::optional<LoggerSim::TFrame> f = r.Next();
    // An incomplete or invalid frame gives an empty array, the same as a valid frame without
    // payload.
    return f && f->Valid ? f->Payload : QByteArray();
}

}  // namespace LoggerSimTest
