/*
 * Checks the binary file classes against bytes built by hand: device files of two families, the
 * generic positioned access, the data file and the event log. Each Files test works in its own
 * temporary directory, with a trace file and a scripted message service whose boxes can be
 * inspected. A device file is written in the order MakeNewFile, AddBufferByPointer, CommitNewFile,
 * and read by setting the path, then calling IsValid or Init, then the block getters.
 * TVLFileFaultScope makes chosen file operations fail with an errno while it lives, so that the
 * tests can look at what a failure leaves on disk.
 */
#include <gtest/gtest.h>

#include <QRandomGenerator>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <sys/resource.h>

#include "VLBytes.h"
#include "VLFileFixture.h"
#include "VLFiles.h"
#include "VLFiles_WDLV2.h"
#include "VLMessageService.h"
#include "VLTestSupport.h"
#include "VLTrace.h"

using namespace vlfiletest;

namespace {

// Bit 31 of a record's time is a marker, not part of the time: a record stored as M | 20 is
// reported by TVLFileDTA as 20.
constexpr quint32 M = 0x80000000u;

// The trace is set up for every test but attached to a file object only where a test calls
// SetTrace.
class Files : public ::testing::Test {
protected:
    QString path(const QString& name) const { return dir.path() + "/" + name; }
    QString traceText() const { return QString::fromLatin1(readFile(path("t.trc"))); }
    void SetUp() override
    {
        trace.Directory = dir.path();
        trace.FileName = "t.trc";
        trace.TraceLevel = 1;
    }
    // Members are destroyed in reverse order, so the directory outlives the trace that points into
    // it, and boxScope ends while the boxes it refers to still exist. Keep this order.
    QTemporaryDir dir;
    TVLTrace trace;
    TVLScriptedMessages boxes;
    TVLMessageServiceScope boxScope{&boxes};
};

// A probe header as the writer makes it, with the given fields.
QByteArray qdlHeader(const char* version, int numOfSen, int options, int recSizeWithT, int sensorOffset)
{
    // Sixteen bytes, numbers low byte first: magic at 0, version digits at 3, channel count at 6,
    // options at 8, record size at 10, offset of the channel blocks at 12. An offset of 400, or
    // 0x0190, becomes 90 01.
    QByteArray h("QDL");
    h += version;
    h += char(numOfSen);
    h += '\0';
    h += char(options);
    h += '\0';
    h += char(recSizeWithT & 0xFF);
    h += char(recSizeWithT >> 8);
    h += char(sensorOffset & 0xFF);
    h += char(sensorOffset >> 8);
    h += QByteArray(2, '\0');
    return h;
}

}  // namespace

// ---- Probe-family device file ----

TEST_F(Files, ProbeHeaderAsWritten)
{
    TVLFileDEV dev;
    dev.SetPath(path("AL1A2B03.DEV"));
    // The record size passed in leaves out the time: 10 bytes of values become 14 (0E 00) in the
    // header, with the 4 bytes of the time added. The extra block moves the channel blocks from
    // 144 to 400 (90 01).
    ASSERT_TRUE(dev.MakeNewFile(3, 10, true, false));
    ASSERT_TRUE(dev.CommitNewFile());
    EXPECT_EQ(VLTest_Hex(readFile(path("AL1A2B03.DEV"))), "51 44 4C 35 30 30 03 00 01 00 0E 00 90 01 00 00");
    EXPECT_EQ(dev.RecSizeWithT(), 14);
    EXPECT_EQ(dev.SensorOffset(), 400);

    struct Row {
        bool dbs, usr;
        int options, info1, info2, sensors;
    };
    // Without extra blocks the channels start at 144, the 16 byte header plus 128 bytes. Extra
    // blocks take 256 bytes each, hence 400 and 656. The option bits record both flags as given,
    // even in the last row, where the offset does not move.
    const Row rows[] = {{false, false, 0, 144, 144, 144},
                        {true, false, 1, 144, 144, 400},
                        {true, true, 3, 144, 400, 656},
                        {false, true, 2, 144, 144, 144}};  // the user block alone makes no room
    for (const Row& r : rows) {
        ASSERT_TRUE(dev.MakeNewFile(2, 4, r.dbs, r.usr));
        ASSERT_TRUE(dev.CommitNewFile());
        EXPECT_EQ(int(dev.Options()), r.options);
        EXPECT_EQ(dev.InfoOffset1(), r.info1);
        EXPECT_EQ(dev.InfoOffset2(), r.info2);
        EXPECT_EQ(dev.SensorOffset(), r.sensors);
        const QByteArray h = readFile(path("AL1A2B03.DEV"));
        // Both halves need quint8: the low byte of 400 is 0x90, which as a signed char would be
        // negative and would set all the upper bits once widened.
        EXPECT_EQ(quint8(h[12]) | quint8(h[13]) << 8, r.sensors);
        EXPECT_EQ(int(h[8]), r.options);
    }
}

TEST_F(Files, ProbeIsValid)
{
    struct Row {
        const char* what;
        QByteArray bytes;
        bool valid;
    };
    // Much less than the 255 * 64 = 16320 bytes that the row with 255 channels would need, so a
    // reader trusting that count would run past the end.
    const QByteArray blocks(400, '\0');
    // A valid file has the magic, a version of 500 or more, at least 144 bytes, at most 8 channels
    // and room for each 64 byte channel block. Three channels at 144 end at 144 + 192 = 336, and
    // one byte less is refused. The row with 9 channels has its full size, so that the count alone
    // decides.
    const Row rows[] = {
        {"version 500", qdlHeader("500", 3, 0, 10, 144) + QByteArray(128 + 3 * 64, '\0'), true},
        {"version 600", qdlHeader("600", 3, 0, 10, 144) + QByteArray(128 + 3 * 64, '\0'), true},
        {"version 499", qdlHeader("499", 3, 0, 10, 144) + QByteArray(128 + 3 * 64, '\0'), false},
        {"143 bytes", qdlHeader("500", 0, 0, 10, 144) + QByteArray(127, '\0'), false},
        {"144 bytes, no channel", qdlHeader("500", 0, 0, 10, 144) + QByteArray(128, '\0'), true},
        {"magic", QByteArray("QDM") + qdlHeader("500", 0, 0, 10, 144).mid(3) + QByteArray(128, '\0'), false},
        {"8 channels", qdlHeader("500", 8, 0, 10, 144) + QByteArray(128 + 8 * 64, '\0'), true},
        {"9 channels", qdlHeader("500", 9, 0, 10, 144) + QByteArray(128 + 9 * 64, '\0'), false},
        {"255 channels", qdlHeader("500", 255, 0, 10, 144) + blocks, false},
        {"last block cut short", qdlHeader("500", 3, 0, 10, 144) + QByteArray(128 + 3 * 64 - 1, '\0'), false},
        {"blocks past the end", qdlHeader("500", 1, 0, 10, 60000) + QByteArray(400, '\0'), false},
        {"blocks inside the header", qdlHeader("500", 1, 0, 10, 4) + QByteArray(400, '\0'), false},
    };
    TVLFileDEV dev;
    dev.SetPath(path("AL1A2B03.DEV"));
    // The same object checks each rewritten file, so IsValid must not answer from an earlier
    // result.
    for (const Row& r : rows) {
        writeFile(path("AL1A2B03.DEV"), r.bytes);
        EXPECT_EQ(dev.IsValid(), r.valid) << r.what;
    }
    dev.SetPath(path("missing.DEV"));
    EXPECT_FALSE(dev.IsValid());
}

TEST_F(Files, ProbeInitAndSensorBlocks)
{
    // Header and 640 zeros reach exactly to 656, the offset named in the header. Block 0 therefore
    // starts at 656 and block 1 at 720, and the file ends at 784.
    QByteArray file = qdlHeader("501", 2, 3, 8, 656) + QByteArray(640, '\0');
    file += QByteArray(64, 'a') + QByteArray(64, 'b');
    writeFile(path("dev"), file);
    TVLFileDEV dev;
    dev.SetPath(path("dev"));
    ASSERT_TRUE(dev.IsValid());
    ASSERT_TRUE(dev.Init());
    EXPECT_TRUE(dev.IsInitDone());
    EXPECT_EQ(dev.Version(), 501);
    EXPECT_EQ(dev.NumOfSen(), 2);
    EXPECT_EQ(dev.Options(), 3u);
    EXPECT_EQ(dev.RecSizeWithT(), 8);
    EXPECT_EQ(dev.RecSize(), 4);
    EXPECT_EQ(dev.SensorOffset(), 656);
    EXPECT_EQ(dev.Size(), file.size());
    char block[64];
    EXPECT_EQ(dev.GetSensorBuffer(1, block), 0);
    EXPECT_EQ(QByteArray(block, 64), QByteArray(64, 'b'));
    // Block 2 would start at 784, the end of the file. The getter clears the buffer, so the 'b'
    // bytes of the read before do not linger in it.
    EXPECT_EQ(dev.GetSensorBuffer(2, block), -1);  // past the end: zeros
    EXPECT_EQ(QByteArray(block, 64), QByteArray(64, '\0'));
    TVLBytes bytes(64);
    EXPECT_EQ(dev.GetSensorBuffer(0, bytes), 0);
    EXPECT_EQ(bytes.GetBufferData(), QByteArray(64, 'a'));

    // A failed Init also withdraws an earlier success: IsInitDone ends up false although the first
    // Init of this object went through. The second file, cut to 10 bytes, does not even hold the
    // 16 byte header.
    writeFile(path("dev"), qdlHeader("500", 200, 0, 3, 144));
    EXPECT_FALSE(dev.Init());  // more channels than a probe logger has
    writeFile(path("dev"), qdlHeader("500", 1, 0, 3, 144).left(10));
    EXPECT_FALSE(dev.Init());
    EXPECT_FALSE(dev.IsInitDone());
}

TEST_F(Files, NewDeviceFileReplacesTheOldOnlyWhenComplete)
{
    // Filled with 'o' where the new file has 'm', so that a comparison tells which of the two is
    // on disk.
    const QByteArray old = qdlHeader("500", 1, 0, 6, 144) + QByteArray(128 + 64, 'o');
    writeFile(path("AL1A2B03.DEV"), old);
    TVLFileDEV dev;
    dev.SetPath(path("AL1A2B03.DEV"));
    dev.SetTrace(&trace);

    // Cancelled, or never committed: the old file stays.
    ASSERT_TRUE(dev.MakeNewFile(1, 2, false, false));
    const QByteArray block(128, 'm');
    ASSERT_TRUE(dev.AddBufferByPointer(block.size(), block.constData()));
    EXPECT_EQ(readFile(path("AL1A2B03.DEV")), old);
    dev.CancelNewFile();
    EXPECT_EQ(readFile(path("AL1A2B03.DEV")), old);
    // The listing shows that cancelling leaves no temporary file behind. There is no t.trc yet
    // either, since nothing has failed so far.
    EXPECT_EQ(entries(dir.path()), "AL1A2B03.DEV");

    // A block that cannot be written: the commit refuses and the old file stays.
    ASSERT_TRUE(dev.MakeNewFile(1, 2, false, false));
    {
        // Only Write fails, and only inside these braces; the fault ends with the scope.
        TVLFileFaultScope full([](TVLFileOp op, const QString&) { return op == TVLFileOp::Write ? ENOSPC : 0; });
        EXPECT_FALSE(dev.AddBufferByPointer(block.size(), block.constData()));
    }
    // Writing works again here, yet the block is refused. After one lost block a later one would
    // land in its place, so the failure sticks until the next MakeNewFile.
    EXPECT_FALSE(dev.AddBufferByPointer(block.size(), block.constData()));  // nothing goes to the old file
    EXPECT_FALSE(dev.CommitNewFile());
    EXPECT_EQ(readFile(path("AL1A2B03.DEV")), old);
    // 28 is ENOSPC: the errno of the failed write reaches the trace together with the path of the
    // device file.
    EXPECT_TRUE(traceText().contains("[28]: " + path("AL1A2B03.DEV"))) << traceText().toStdString();

    // A new file that cannot even be begun: its blocks do not land in the old file either.
    {
        TVLFileFaultScope noFile([](TVLFileOp op, const QString&) { return op == TVLFileOp::Open ? EACCES : 0; });
        EXPECT_FALSE(dev.MakeNewFile(1, 2, false, false));
    }
    ASSERT_EQ(boxes.Shown.size(), 1);
    // The error number takes two columns: 13 (EACCES) follows the text directly, while 5 (EIO) in
    // the logger's test has a blank before it.
    EXPECT_EQ(boxes.Shown[0].Text.toStdString(), "Datei-E/A-Fehler13");
    EXPECT_FALSE(dev.AddBufferByPointer(block.size(), block.constData()));
    EXPECT_FALSE(dev.CommitNewFile());
    EXPECT_EQ(readFile(path("AL1A2B03.DEV")), old);

    // A failed rename keeps the old file too.
    ASSERT_TRUE(dev.MakeNewFile(1, 2, false, false));
    ASSERT_TRUE(dev.AddBufferByPointer(block.size(), block.constData()));
    {
        // The rename is the step that puts the new file in the place of the old one. Until it
        // succeeds, the path keeps its former contents.
        TVLFileFaultScope noRename([](TVLFileOp op, const QString&) { return op == TVLFileOp::Rename ? EIO : 0; });
        EXPECT_FALSE(dev.CommitNewFile());
    }
    EXPECT_EQ(readFile(path("AL1A2B03.DEV")), old);
    // None of the failures above has left a temporary file; only the trace has joined the device
    // file.
    EXPECT_EQ(entries(dir.path()), "AL1A2B03.DEV,t.trc");

    ASSERT_TRUE(dev.MakeNewFile(1, 2, false, false));
    ASSERT_TRUE(dev.AddBufferByPointer(block.size(), block.constData()));
    ASSERT_TRUE(dev.CommitNewFile());
    // Two bytes of values and four of time give the record size 6, and without extra blocks the
    // offset stays at 144.
    EXPECT_EQ(readFile(path("AL1A2B03.DEV")), qdlHeader("500", 1, 0, 6, 144) + block);
    EXPECT_FALSE(dev.CommitNewFile());                  // nothing pending
    EXPECT_FALSE(dev.MakeNewFile(9, 2, false, false));  // no more channels than a probe logger has
    // The blocks the caller appends next belong to the refused file, not to the old one.
    EXPECT_FALSE(dev.AddBufferByPointer(block.size(), block.constData()));
    EXPECT_FALSE(dev.CommitNewFile());
    EXPECT_EQ(readFile(path("AL1A2B03.DEV")), qdlHeader("500", 1, 0, 6, 144) + block);
}

// ---- Multi-channel logger device file ----

TEST_F(Files, LoggerHeaderAsWrittenAndRead)
{
    TVLFileDEV_WDLV2 dev;
    dev.SetPath(path("AM123007.DEV"));
    // The caller passes the block offsets in, and they form a chain: the main block ends at 32 +
    // 128 = 160, one port block of 48 bytes at 208, a digital input of 64 at 272, an analog input
    // at 336 and the last channel at 400. The blocks appended below have to follow in this order.
    ASSERT_TRUE(dev.MakeNewFile(58, 0x10123, 3, 12, 160, 208, 272, 336));
    QByteArray main(128, '\0');
    main[0] = 1;  // digital inputs
    main[1] = 1;  // analog inputs
    main[2] = 1;  // ports
    ASSERT_TRUE(dev.AddBufferByPointer(main.size(), main.constData()));
    const QByteArray rest(48 + 3 * 64, 'b');
    ASSERT_TRUE(dev.AddBufferByPointer(rest.size(), rest.constData()));
    ASSERT_TRUE(dev.CommitNewFile());
    const QByteArray f = readFile(path("AM123007.DEV"));
    // The 12 bytes of values are stored as 16 (10 00), the time included. 0x10123 does not fit
    // into its two bytes, so only the low half remains, 23 01.
    EXPECT_EQ(VLTest_Hex(f.left(32)),
              "57 44 4C 31 30 30 00 00 10 00 03 00 00 00 00 00 3A 00 23 01 A0 00 00 00 D0 00 10 01 50 01 00 00");
    ASSERT_TRUE(dev.IsValid());
    TVLFileDEV_WDLV2 back;
    back.SetPath(path("am123007.dev"));  // found regardless of case
    ASSERT_TRUE(back.Init());
    EXPECT_EQ(back.Version(), 100);
    EXPECT_EQ(back.NumOfSen(), 3);
    EXPECT_EQ(back.RecSizeWithT(), 16);
    EXPECT_EQ(back.RecSize(), 12);
    EXPECT_EQ(back.OffsetPB(), 160);
    EXPECT_EQ(back.OffsetSenDI(), 208);
    EXPECT_EQ(back.OffsetSenAI(), 272);
    EXPECT_EQ(back.OffsetSenPB(), 336);
    TVLBytes b(64);
    EXPECT_EQ(back.GetSenPBBuffer(0, b), 0);
    // Three channels less two inputs leave one block here, so index 1 would start at 400, the end
    // of the file.
    EXPECT_EQ(back.GetSenPBBuffer(1, b), -1);
    TVLBytes p(48);
    EXPECT_EQ(back.GetPBBuffer(0, p), 0);
    EXPECT_EQ(p.GetBufferData(), QByteArray(48, 'b'));
}

TEST_F(Files, LoggerIsValid)
{
    // Builds a logger file whose offsets follow from its counts. It works on at least 32 bytes, so
    // that the writes to the header stay inside the array, and cuts the result to the wanted size
    // at the end.
    auto file = [](int version, int numOfSen, int di, int ai, int pb, int size) {
        QByteArray h(std::max(size, 32), '\0');
        std::memcpy(h.data(), "WDL", 3);
        const QByteArray v = QByteArray::number(version).rightJustified(3, '0');
        std::memcpy(h.data() + 3, v.constData(), 3);
        h[10] = char(numOfSen & 0xFF);
        h[11] = char(numOfSen >> 8);
        // With 4 digital inputs, 2 analog inputs and 1 port the offsets are 160, 208, 208 + 256 =
        // 464 and 464 + 128 = 592. The other 3 of 9 channels then end at 784, the size that need()
        // gives.
        const int offPB = 160, offDI = offPB + 48 * pb, offAI = offDI + 64 * di, offSen = offAI + 64 * ai;
        for (auto [at, v] : {std::pair{20, offPB}, {24, offDI}, {26, offAI}, {28, offSen}}) {
            h[at] = char(v & 0xFF);
            h[at + 1] = char(v >> 8);
        }
        // The counts of inputs and ports are the first bytes of the main block, right behind the
        // 32 byte header.
        if (h.size() > 34) {
            h[32] = char(di);
            h[33] = char(ai);
            h[34] = char(pb);
        }
        return h.left(size);
    };
    // Exact size for the given counts. Rows that exceed a limit use it too, so that a lack of
    // bytes cannot be what refuses them.
    auto need = [](int numOfSen, int di, int ai, int pb) {
        return 160 + 48 * pb + 64 * (di + ai) + 64 * (numOfSen - di - ai);
    };
    struct Row {
        const char* what;
        QByteArray bytes;
        bool valid;
    };
    // The limits of 128 channels, 32 digital inputs and 8 ports are each tried at the limit and
    // one beyond. Without channels 144 bytes are enough, although the offsets say 160. The row
    // with 3 channels but 2 + 2 inputs gets the space for 4, which leaves only the contradiction
    // between the counts to refuse.
    const Row rows[] = {
        {"as written", file(100, 9, 4, 2, 1, need(9, 4, 2, 1)), true},
        {"version 200", file(200, 9, 4, 2, 1, need(9, 4, 2, 1)), true},
        {"version 099", file(99, 9, 4, 2, 1, need(9, 4, 2, 1)), false},
        {"143 bytes", file(100, 0, 0, 0, 0, 143), false},
        {"144 bytes", file(100, 0, 0, 0, 0, 144), true},
        {"channel block cut short", file(100, 9, 4, 2, 1, need(9, 4, 2, 1) - 1), false},
        {"128 channels", file(100, 128, 32, 32, 8, need(128, 32, 32, 8)), true},
        {"129 channels", file(100, 129, 32, 32, 8, need(129, 32, 32, 8)), false},
        {"33 digital inputs", file(100, 40, 33, 0, 0, need(40, 33, 0, 0)), false},
        {"9 ports", file(100, 9, 0, 0, 9, need(9, 0, 0, 9)), false},
        {"inputs beyond the channels", file(100, 3, 2, 2, 0, need(4, 2, 2, 0)), false},
    };
    TVLFileDEV_WDLV2 dev;
    dev.SetPath(path("AM123007.DEV"));
    for (const Row& r : rows) {
        writeFile(path("AM123007.DEV"), r.bytes);
        EXPECT_EQ(dev.IsValid(), r.valid) << r.what;
    }
}

TEST_F(Files, LoggerMakeNewFileErrorBox)
{
    TVLFileDEV_WDLV2 dev;
    dev.SetPath(path("AM123007.DEV"));
    // With Open failing, no new file is begun. The box appears although SetShowErrMessage was not
    // called on this object.
    TVLFileFaultScope noFile([](TVLFileOp op, const QString&) { return op == TVLFileOp::Open ? EIO : 0; });
    EXPECT_FALSE(dev.MakeNewFile(58, 1, 0, 0, 160, 160, 160, 160));
    ASSERT_EQ(boxes.Shown.size(), 1);
    EXPECT_EQ(boxes.Shown[0].Text.toStdString(), "Datei-E/A-Fehler 5");
    EXPECT_EQ(boxes.Shown[0].Type, mtError);
}

// ---- Generic positioned access ----

TEST_F(Files, PositionedWritesAndReads)
{
    TVLCustomFile f;
    f.SetPath(path("data"));
    // A missing file is created and written at the index asked for, not at 0.
    ASSERT_TRUE(f.WriteBuffer_V6(10, 3, "abc"));
    EXPECT_EQ(readFile(path("data")), QByteArray(10, '\0') + "abc");
    ASSERT_TRUE(f.WriteBuffer_V6(VLX_APPEND, 2, "de"));
    ASSERT_TRUE(f.AddBufferByPointer(1, "f"));
    ASSERT_TRUE(f.AddBuffer("g", 1));
    // Index 0 overwrites in place: one byte changes and the length stays at 17.
    ASSERT_TRUE(f.WriteBuffer_V6(0, 1, "z"));
    EXPECT_EQ(readFile(path("data")), "z" + QByteArray(9, '\0') + "abcdefg");

    char buf[8];
    // Starts at a value that no read can give, so that a count left unset would show.
    int got = -5;
    EXPECT_EQ(f.GetBuffer(10, 4, buf, got), 0);
    EXPECT_EQ(QByteArray(buf, got), "abcd");
    // Only bytes 15 and 16 exist. A short read returns -1, puts 2 into got and clears the rest of
    // the eight bytes. A full read returns 0, and a file that cannot be opened, further down, -2.
    EXPECT_EQ(f.GetBuffer(15, 8, buf, got), -1);
    EXPECT_EQ(QByteArray(buf, 8), QByteArray("fg") + QByteArray(6, '\0'));
    EXPECT_EQ(got, 2);
    TVLBytes bytes(4);
    // Put in so that the read has something to overwrite.
    bytes.GetBufferData()[0] = 'q';
    EXPECT_EQ(f.ReadBuffer(10, 4, bytes, got), 0);
    EXPECT_EQ(bytes.GetBufferData(), "abcd");
    EXPECT_EQ(f.ReadBuffer(10, 100, bytes, got), -1);  // never beyond the buffer
    EXPECT_TRUE(f.SyncToDisk());

    f.SetPath(path("missing"));
    f.SetTrace(&trace);
    f.SetShowErrMessage(true);
    EXPECT_EQ(f.GetBuffer(0, 8, buf, got), -2);
    // The 2 in brackets is ENOENT, the errno for a missing file. Trace and box carry the same
    // error text.
    EXPECT_TRUE(traceText().contains("[1] allgemeiner Ein/Ausgabe Fehler [2]: " + path("missing")))
        << traceText().toStdString();
    ASSERT_EQ(boxes.Shown.size(), 1);
    EXPECT_EQ(boxes.Shown[0].Instruction.toStdString(), "Datei-E/A-Fehler");
    EXPECT_EQ(boxes.Shown[0].Text, "allgemeiner Ein/Ausgabe Fehler [2]\n" + path("missing"));
    EXPECT_TRUE(f.Erase());  // a missing file is no error
    f.SetPath(path("data"));
    EXPECT_TRUE(f.Erase());
    EXPECT_FALSE(QFileInfo::exists(path("data")));
    f.SetInvalid();
    EXPECT_TRUE(f.GetPath().isEmpty());
    EXPECT_FALSE(f.IsInitDone());
}

TEST_F(Files, AFailedAppendLeavesNoPartOfItsRecord)
{
    // A disk that fills up in the middle of a record: the write stops after some of its
    // bytes. Those bytes would shift every record appended after them.
    const QByteArray rec = records({200000000}, 32);
    TVLCustomFile f;
    f.SetPath(path("D.QDL"));
    ASSERT_TRUE(f.AddBufferByPointer(rec.size(), rec.constData()));
    struct rlimit former;
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &former), 0);
    // A write beyond the limit raises SIGXFSZ, whose default action ends the process. With the
    // signal ignored the write fails with EFBIG instead, and the class gets the chance to handle
    // it.
    const auto formerSignal = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = former;
    // Only the soft limit is lowered, so it can be raised again later. It allows 32 + 10 = 42
    // bytes, so 10 of the second record's 32 bytes still fit.
    small.rlim_cur = rlim_t(rec.size() + 10);
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    // The result is kept, and limit and signal are restored before it is checked: both apply to
    // the whole process, so a check that ended the test early would leave them set for the tests
    // that follow.
    const bool appended = f.AddBufferByPointer(rec.size(), rec.constData());
    setrlimit(RLIMIT_FSIZE, &former);
    std::signal(SIGXFSZ, formerSignal);
    EXPECT_FALSE(appended);
    EXPECT_EQ(readFile(path("D.QDL")), rec);
    // This append has to start at byte 32 again, which it can only do if the 10 bytes were taken
    // back.
    ASSERT_TRUE(f.AddBufferByPointer(rec.size(), rec.constData()));
    EXPECT_EQ(readFile(path("D.QDL")), rec + rec);
}

// ---- Data file ----

TEST_F(Files, DataFileInit)
{
    struct Row {
        const char* what;
        QByteArray bytes;
        int recSize;
        bool done;
        qint64 numOfRec;
        quint32 first, last;
    };
    // The time takes 4 bytes, so a record size of 4 leaves no values and is refused, although the
    // 16 bytes of the file would divide evenly. Where Init fails, First is 0 and Last 0xFFFFFFFF,
    // while RecSizeWithT still gives the size passed in.
    const Row rows[] = {
        {"2.5 records: the last whole one", records({10, M | 20, 30}, 8).left(20), 8, true, 2, 10, 20},
        {"one record", records({M | 77}, 8), 8, true, 1, 77, 77},
        {"shorter than a record", records({10}, 8).left(7), 8, false, 0, 0, 0xFFFFFFFF},
        {"record size 4", records({10, 20}, 8), 4, false, 0, 0, 0xFFFFFFFF},
        {"empty", QByteArray(), 8, false, 0, 0, 0xFFFFFFFF},
    };
    for (const Row& r : rows) {
        writeFile(path("D.QDL"), r.bytes);
        // A new object for each row, so that no value of the row before can pass for a result.
        TVLFileDTA dta;
        dta.SetPath(path("D.QDL"));
        EXPECT_EQ(dta.Init(r.recSize), r.done) << r.what;
        EXPECT_EQ(dta.IsInitDone(), r.done) << r.what;
        EXPECT_EQ(dta.NumOfRec(), r.numOfRec) << r.what;
        EXPECT_EQ(dta.First(), r.first) << r.what;
        EXPECT_EQ(dta.Last(), r.last) << r.what;
        EXPECT_EQ(dta.RecSizeWithT(), r.recSize) << r.what;
    }
    TVLFileDTA missing;
    missing.SetPath(path("missing"));
    EXPECT_FALSE(missing.Init(8));
}

TEST_F(Files, SeekTimeOffsetAndAddFile)
{
    // The records lie at 0, 8, 16 and 24, and two stray bytes bring the file to 34.
    writeFile(path("D.QDL"), records({10, M | 15, 20, 30}, 8) + "xy");
    TVLFileDTA dta;
    dta.SetPath(path("D.QDL"));
    dta.Init(8);
    EXPECT_EQ(dta.SeekTimeOffset(0), 0);
    // Offset 8 holds M | 15. As a signed number it is below 11, so the search passes it and stops
    // at the record of 20, at offset 16.
    EXPECT_EQ(dta.SeekTimeOffset(11), 16);  // the marker reads as negative
    EXPECT_EQ(dta.SeekTimeOffset(20), 16);
    EXPECT_EQ(dta.SeekTimeOffset(31), 32);  // past the last whole record
    char buf[8];
    EXPECT_EQ(dta.GetValueBuffer(24, 8, buf), 8);
    // The return value is the number of bytes read, here the two stray ones.
    EXPECT_EQ(dta.GetValueBuffer(32, 8, buf), 2);

    writeFile(path("S"), records({25, 40}, 8));
    // The records are merged by time, not appended: 25 goes between 20 and 30. NumOfRec and Last
    // follow without another Init.
    EXPECT_TRUE(dta.AddFile(path("S"), 8));
    EXPECT_EQ(times(readFile(path("D.QDL")), 8), std::vector<quint32>({10, M | 15, 20, 25, 30, 40}));
    EXPECT_EQ(dta.NumOfRec(), 6);
    EXPECT_EQ(dta.Last(), 40u);
}

// ---- Event log ----

namespace {

TVLFileLOGItem depthItem(quint32 time, qint32 pa, quint32 cm)
{
    // Zeroed first, so that the bytes not set below are the same in every item.
    TVLFileLOGItem item{};
    item.Time = time;
    item.User = 0x4241;
    item.What = 1;
    item.ActionLong = 67;
    item.ActionTime = pa;
    item.ActionParam = cm;
    return item;
}

}  // namespace

TEST_F(Files, EventLogItemLayout)
{
    const TVLFileLOGItem item = depthItem(0x01020304, -2, 0x80000000);
    // Seventeen bytes without padding: Time at 0, User at 4, What at 6, ActionLong at 7,
    // ActionTime at 9, ActionParam at 13. Ordinary alignment would move the four byte fields and
    // change the file format.
    EXPECT_EQ(VLTest_Hex(reinterpret_cast<const unsigned char*>(&item), 17),
              "04 03 02 01 41 42 01 43 00 FE FF FF FF 00 00 00 80");
    // The logger's fields share the bytes behind What with those above: ActionWDL lies at 7, where
    // ActionLong begins, and TimeWDL follows at 8.
    TVLFileLOGItem wdl{};
    wdl.What = 5;
    wdl.ActionWDL = 7;
    wdl.TimeWDL = 1;
    wdl.ParamWDL1 = 2;
    wdl.ParamWDL2 = 3;
    std::memcpy(wdl.TextWDL, "ABC", 3);
    EXPECT_EQ(VLTest_Hex(reinterpret_cast<const unsigned char*>(&wdl) + 6, 13),
              "05 07 01 00 00 00 02 00 03 00 41 42 43");
}

TEST_F(Files, EventLogItems)
{
    TVLFileLOG log;
    log.SetPath(path("LL1A2B03.LOG"));
    log.SetTrace(&trace);
    // No file exists yet, so the result is not checked.
    log.Init(VLX_LOG_SIZE);
    ASSERT_TRUE(log.AddItem(depthItem(100, 1, 2)));
    ASSERT_TRUE(log.AddItem(depthItem(200, 3, 4)));
    // Two items and seven stray bytes make 71. The next item has to start at 64, a multiple of the
    // item size 32, which gives 96 bytes in all.
    writeFile(path("LL1A2B03.LOG"), readFile(path("LL1A2B03.LOG")) + "partial");
    ASSERT_TRUE(log.AddItem(depthItem(300, 5, 6)));  // after the last whole item
    EXPECT_EQ(readFile(path("LL1A2B03.LOG")).size(), 96);
    ASSERT_TRUE(log.Init(VLX_LOG_SIZE));
    EXPECT_FALSE(log.IsEx());
    EXPECT_EQ(log.NumOfRec(), 3);

    TVLFileLOGItem item{};
    ASSERT_TRUE(log.GetItem(1, item));
    // The casts hand copies to EXPECT_EQ, which takes its arguments by reference; the item has
    // four byte fields at odd offsets, such as ActionTime at 9.
    EXPECT_EQ(quint32(item.Time), 200u);
    EXPECT_EQ(qint32(item.ActionTime), 3);
    EXPECT_FALSE(log.GetItem(3, item));  // past the end, reported
    EXPECT_TRUE(traceText().contains("Lesefehler [100]: " + path("LL1A2B03.LOG"))) << traceText().toStdString();

    ASSERT_TRUE(log.SeekItem(100, item));
    EXPECT_EQ(quint32(item.Time), 100u);
    EXPECT_EQ(quint32(item.ActionParam), 2u);
    // A miss still fills the item, with the time asked for and 255 in What, so a caller must not
    // take a changed item for a hit.
    EXPECT_FALSE(log.SeekItem(150, item));
    EXPECT_EQ(quint32(item.Time), 150u);
    EXPECT_EQ(int(item.What), 255);
    EXPECT_FALSE(log.SeekItem(M | 100, item));  // bit 31 counts here

    // Opened as a log of extended items, SeekItem does not read at all.
    log.Init(VLX_LOG_SIZE_EX);
    EXPECT_TRUE(log.IsEx());
    int opens = 0;
    {
        // Returning 0 lets every operation go ahead; the function only counts the opens.
        TVLFileFaultScope count([&](TVLFileOp op, const QString&) { return op == TVLFileOp::Open ? ++opens, 0 : 0; });
        EXPECT_FALSE(log.SeekItem(100, item));
    }
    EXPECT_EQ(opens, 0);
    EXPECT_EQ(int(item.What), 255);
}

TEST_F(Files, ExtendedEventLogItems)
{
    TVLFileLOG log;
    log.SetPath(path("LM123.LOGX"));
    TVLFileLOGItemEx a{};
    a.ui32Time = 1000;
    a.ui8What = 3;
    a.fParam[0] = 1.5f;
    // The object has had no Init at this point; appending does not depend on one.
    ASSERT_TRUE(log.AddItemEx(a));
    a.ui32Time = 2000;
    ASSERT_TRUE(log.AddItemEx(a));
    ASSERT_TRUE(log.Init(VLX_LOG_SIZE_EX));
    EXPECT_EQ(log.NumOfRec(), 2);
    EXPECT_EQ(log.Last(), 2000u);
    TVLFileLOGItemEx b{};
    ASSERT_TRUE(log.GetItemEx(0, b));
    EXPECT_EQ(float(b.fParam[0]), 1.5f);
    ASSERT_TRUE(log.SeekItemEx(2000, b));
    EXPECT_EQ(quint32(b.ui32Time), 2000u);
    EXPECT_FALSE(log.SeekItemEx(3000, b));
    EXPECT_EQ(int(b.ui8What), 255);
}

// ---- Random and truncated files ----

TEST_F(Files, RandomAndTruncatedFilesNeverCrash)
{
    // A fixed seed gives the same files in each run, so a failure can be repeated.
    QRandomGenerator rng(5);
    TVLFileDEV qdl;
    TVLFileDEV_WDLV2 wdl;
    TVLFileDTA dta;
    TVLFileLOG log;
    for (TVLCustomFile* f : std::initializer_list<TVLCustomFile*>{&qdl, &wdl, &dta, &log})
        f->SetPath(path("f"));
    // The three blocks end at 400 + 192 = 592 of 616 bytes. Cuts at 592 or later leave a valid
    // file, shorter ones do not.
    const QByteArray good = qdlHeader("500", 3, 1, 10, 400) + QByteArray(600, 's');
    for (int round = 0; round < 1000; ++round) {
        QByteArray bytes;
        // One round in three cuts the good file short, one has random bytes behind a real magic,
        // QDL in odd and WDL in even rounds, and one is random throughout.
        if (round % 3 == 0) {
            bytes = good.left(int(rng.bounded(good.size())));
        } else {
            bytes.resize(int(rng.bounded(0, 800)));
            for (char& c : bytes)
                c = char(rng.bounded(256));
            if (round % 3 == 1 && bytes.size() > 3)
                std::memcpy(bytes.data(), round % 2 ? "QDL" : "WDL", 3);
        }
        writeFile(path("f"), bytes);
        // Whatever IsValid accepts must also be readable, so each channel's block has to come in
        // full.
        if (qdl.IsValid() && qdl.Init()) {
            char block[64];
            for (int ch = 0; ch < qdl.NumOfSen(); ++ch)
                EXPECT_EQ(qdl.GetSensorBuffer(ch, block), 0);
        }
        if (wdl.IsValid() && wdl.Init()) {
            TVLBytes b(64);
            wdl.GetSenDIBuffer(0, b);
            wdl.GetPBBuffer(7, b);
        }
        // Sizes from 0 to 39 include some that Init refuses. The search is called all the same and
        // has to cope with an object that is not initialised.
        dta.Init(int(rng.bounded(0, 40)));
        dta.SeekTimeOffset(rng.generate());
        log.Init(round % 2 ? 32 : 48);
        TVLFileLOGItem item;
        log.GetItem(rng.bounded(4), item);
        log.SeekItem(rng.generate(), item);
    }
}
