// The client socket and the TCP transport over loopback, against a QTcpServer that
// plays the logger: order across segments, the peer closing, refused connections.
#include <gtest/gtest.h>

#include <QTcpServer>
#include <QTcpSocket>
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "CommTestSupport.h"
#include "VLTCPIP.h"
#include "VLTestSupport.h"

namespace {

// Test fixture with both ends of one loopback connection: server and peer play the logger, while
// sock and tcp are the code under test. The callbacks only record into events, received and the
// two counters, and the tests compare those records.
class LoopbackTcp : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Port 0 lets the system pick a free port, so the port can be read for SetPort only after
        // listen has succeeded.
        ASSERT_TRUE(server.listen(QHostAddress::LocalHost, 0));
        QObject::connect(&server, &QTcpServer::newConnection, [this] {
            // The server owns this socket, so nothing here deletes peer. It stays null until
            // newConnection has been delivered.
            peer = server.nextPendingConnection();
            peer->setSocketOption(QAbstractSocket::LowDelayOption, 1);
        });
        sock.SetHost("127.0.0.1");
        sock.SetPort(server.serverPort());
        sock.OnLookup = [this](TVLClientSocket*) { events.push_back("lookup"); };
        sock.OnConnecting = [this](TVLClientSocket*) { events.push_back("connecting"); };
        sock.OnConnect = [this](TVLClientSocket*) { events.push_back("connect"); };
        sock.OnDisconnect = [this](TVLClientSocket*) { events.push_back("disconnect"); };
        sock.OnError = [this](TVLClientSocket*, int code) { events.push_back("error " + std::to_string(code)); };
        // The program's read handler: everything waiting, in order.
        sock.OnRead = [this](TVLClientSocket* s) {
            char buf[512];
            int n;
            // Reads until nothing is left, so more than 512 waiting bytes simply take several
            // rounds.
            while ((n = s->ReceiveBuf(buf, sizeof buf)) > 0)
                received.append(buf, n);
        };
        tcp.SetClientSocket(&sock);
        tcp.OnSend = [this](QObject*) { ++sends; };
        tcp.OnWakeUp = [this](QObject*) { ++wakeUps; };
    }

    void Connect()
    {
        sock.Open();
        // The client can be connected before the server has handed over its socket. The tests
        // write to peer straight away, so both ends have to be ready.
        ASSERT_TRUE(WaitUntil([&] { return peer && sock.Connected(); }));
    }

    QByteArray PeerRead(int count)
    {
        QByteArray got;
        // The result of the wait is ignored. If it fails, the caller gets the bytes that did
        // arrive, and its comparison shows what is missing.
        WaitUntil([&] {
            got += peer->readAll();
            return got.size() >= count;
        });
        return got;
    }

    QTcpServer server;
    QTcpSocket* peer = nullptr;
    TVLClientSocket sock;
    TVLTcpIp tcp;
    std::vector<std::string> events;
    QByteArray received;
    int sends = 0;
    int wakeUps = 0;
};

} // namespace

TEST_F(LoopbackTcp, ConnectingReportsItsSteps)
{
    Connect();
    EXPECT_EQ(events, (std::vector<std::string>{"lookup", "connecting", "connect"}));
    EXPECT_EQ(tcp.GetConfigStr(), QString("127.0.0.1:%1").arg(server.serverPort()));
}

TEST_F(LoopbackTcp, BytesArriveInOrderAcrossSplitSegments)
{
    Connect();
    QByteArray sent;
    // The numbers 0 to 299 with their commas make 1090 bytes, more than one 512-byte read. As each
    // number occurs once, a lost, doubled or swapped chunk changes the text.
    for (int i = 0; i < 300; ++i) {
        const QByteArray chunk = QByteArray::number(i) + ',';
        sent += chunk;
        peer->write(chunk);
        peer->flush();
        // Every tenth chunk waits until it is through, so that reads see both
        // single segments and runs of them.
        if (i % 10 == 0) {
            ASSERT_TRUE(WaitUntil([&] { return received.size() == sent.size(); }));
        }
    }
    // Uses >= so that surplus bytes end the wait too and show up in the comparison below.
    ASSERT_TRUE(WaitUntil([&] { return received.size() >= sent.size(); }));
    EXPECT_EQ(received, sent);
}

TEST_F(LoopbackTcp, AFrameSplitInTheMiddleArrivesWhole)
{
    Connect();
    const QByteArray frame = VLTest_FromHex("02 10 00 00 00 00 ED 03");
    // The frame has 8 bytes, so the cuts run from 1 to 7 and neither part is ever empty.
    for (int cut = 1; cut < frame.size(); ++cut) {
        received.clear();
        peer->write(frame.left(cut));
        peer->flush();
        // The first part must have been received before the second is written, otherwise TCP could
        // join them and nothing would be split.
        ASSERT_TRUE(WaitUntil([&] { return received.size() == cut; }));
        peer->write(frame.mid(cut));
        peer->flush();
        ASSERT_TRUE(WaitUntil([&] { return received.size() == frame.size(); }));
        EXPECT_EQ(received, frame) << cut;
    }
}

TEST_F(LoopbackTcp, SendWakeUpAndSingleBytesReachThePeer)
{
    Connect();
    const QByteArray frame = VLTest_FromHex("02 10 00 00 00 00 ED 03");
    // Set beforehand so that the check after Send shows the flag being cleared, not merely its
    // starting value.
    tcp.IsWakeUp = true;
    EXPECT_EQ(tcp.Send(reinterpret_cast<const uint8_t*>(frame.constData()), int(frame.size())), 8);
    EXPECT_EQ(sends, 1);
    EXPECT_FALSE(tcp.IsWakeUp);
    const uint8_t zeros[3] = {};
    EXPECT_EQ(tcp.WakeUp(zeros, 3), 3);
    EXPECT_EQ(wakeUps, 1);
    EXPECT_TRUE(tcp.IsWakeUp);
    TVLTransport& line = tcp;
    EXPECT_EQ(line.WriteByte(0x06), 1);
    EXPECT_EQ(sends, 2);  // a single byte over TCP is sent like a frame
    EXPECT_FALSE(tcp.IsWakeUp);
    // The peer sees one plain byte stream: 8 frame bytes, 3 wake-up zeros and the single 06 make
    // the 12 bytes awaited, in the order of the calls.
    EXPECT_EQ(VLTest_Hex(PeerRead(12)), "02 10 00 00 00 00 ED 03 00 00 00 06");
    EXPECT_EQ(line.BaudRate(), 0);
}

TEST_F(LoopbackTcp, ReadByteTellsNothingYetFromGone)
{
    sock.OnRead = nullptr;  // leave the bytes in the socket
    Connect();
    uint8_t b = 0;
    // 0 means connected with nothing waiting; the -1 at the end of the test means the connection
    // is gone.
    EXPECT_EQ(tcp.ReadByte(b), 0);
    peer->write("AB");
    peer->flush();
    // Both bytes must be in the socket before the peer closes, since the reads below are about
    // data that outlives the connection.
    ASSERT_TRUE(WaitUntil([&] { return sock.ReceiveLength() == 2; }));
    peer->disconnectFromHost();
    ASSERT_TRUE(WaitUntil([&] { return !events.empty() && events.back() == "disconnect"; }));
    // What came before the close is still there, then the connection is gone.
    EXPECT_EQ(tcp.ReadByte(b), 1);
    EXPECT_EQ(b, 'A');
    EXPECT_EQ(tcp.ReadByte(b), 1);
    EXPECT_EQ(b, 'B');
    EXPECT_EQ(tcp.ReadByte(b), -1);
}

TEST_F(LoopbackTcp, APeerThatClosesIsADisconnect)
{
    Connect();
    peer->write("last words");
    peer->flush();
    peer->disconnectFromHost();
    ASSERT_TRUE(WaitUntil([&] { return !events.empty() && events.back() == "disconnect"; }));
    EXPECT_EQ(events, (std::vector<std::string>{"lookup", "connecting", "connect", "disconnect"}));
    EXPECT_EQ(received, "last words");
    EXPECT_FALSE(sock.Connected());
    // Sending now is refused without a notification.
    const uint8_t byte = 0x10;
    // Zero and a negative result both count as refused; what matters is that OnSend stays silent.
    EXPECT_LE(tcp.Send(&byte, 1), 0);
    EXPECT_EQ(sends, 0);
    // The program can connect again.
    peer = nullptr;
    events.clear();
    Connect();
    EXPECT_EQ(events.back(), "connect");
}

TEST_F(LoopbackTcp, ClosingOurSideIsADisconnectToo)
{
    Connect();
    sock.Close();
    ASSERT_TRUE(WaitUntil([&] { return !events.empty() && events.back() == "disconnect"; }));
    EXPECT_FALSE(sock.Active());
    sock.Close();  // again: nothing
    EXPECT_EQ(std::count(events.begin(), events.end(), "disconnect"), 1);
}

TEST_F(LoopbackTcp, ARefusedConnectionIsAnErrorNotADisconnect)
{
    // Kept before close, because a server that no longer listens reports port 0. With the listener
    // gone, connecting to this port is refused.
    const quint16 port = server.serverPort();
    server.close();
    sock.SetPort(port);
    sock.Open();
    // Searching backwards from position 0 can match only at the start, so this tests for the
    // prefix "error" whatever code follows.
    ASSERT_TRUE(WaitUntil([&] { return !events.empty() && events.back().rfind("error", 0) == 0; }));
    EXPECT_EQ(events.back(), "error " + std::to_string(int(QAbstractSocket::ConnectionRefusedError)));
    EXPECT_EQ(std::count(events.begin(), events.end(), "connect"), 0);
    EXPECT_EQ(std::count(events.begin(), events.end(), "disconnect"), 0);
}

// Covers two stages: a transport with no socket set, then one whose socket was never opened. Both
// must refuse to send and report the connection as gone.
TEST(TVLTcpIp, WithoutAConnectedSocketNothingIsSent)
{
    TVLTcpIp tcp;
    int sends = 0;
    tcp.OnSend = [&](QObject*) { ++sends; };
    const uint8_t byte = 1;
    tcp.IsWakeUp = true;
    EXPECT_EQ(tcp.Send(&byte, 1), 0);
    // The wake-up flag is cleared even though nothing was sent.
    EXPECT_FALSE(tcp.IsWakeUp);
    uint8_t b;
    EXPECT_EQ(tcp.ReadByte(b), -1);
    TVLClientSocket unconnected;
    tcp.SetClientSocket(&unconnected);
    EXPECT_LE(tcp.Send(&byte, 1), 0);
    EXPECT_EQ(tcp.ReadByte(b), -1);
    EXPECT_EQ(sends, 0);
    // An unconfigured socket has an empty host and port 0, which leaves just the separator and the
    // number.
    EXPECT_EQ(tcp.GetConfigStr(), ":0");
}
