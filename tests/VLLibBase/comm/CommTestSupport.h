// Test peers of the transports: a pseudo-terminal pair whose slave side is the port
// under test, and bounded waits that run the event loop or poll a descriptor.
#pragma once

#include <QByteArray>
#include <QString>
#include <functional>

// The master side stays with the test; SlavePath is the device the port opens.
class TestPty
{
public:
    TestPty();
    ~TestPty();
    TestPty(const TestPty&) = delete;
    TestPty& operator=(const TestPty&) = delete;

    int Master() const { return fMaster; }
    QString SlavePath() const { return fSlavePath; }
    void Write(const QByteArray& bytes);
    // Reads until count bytes arrived or timeoutMs passed.
    QByteArray Read(int count, int timeoutMs = 2000);
    // Bytes the master has waiting to be read.
    int Queued() const;
    void CloseMaster();

private:
    int fMaster = -1;
    QString fSlavePath;
};

// Runs the event loop until done() holds or timeoutMs passed; returns done().
bool WaitUntil(const std::function<bool()>& done, int timeoutMs = 2000);

// Polls done() until it holds or timeoutMs passed, without running the event loop
// (for states in which a posted event must stay unhandled); returns done().
bool PollUntil(const std::function<bool()>& done, int timeoutMs = 2000);

// Milliseconds on the monotonic clock.
qint64 NowMs();
