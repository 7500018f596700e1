// The file download action against a scripted logger: chunked reads, an empty file,
// a destination that only changes when the whole file arrived, refused and short
// downloads, write faults that still close the file on the logger, and destinations
// that would leave the recording folder.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <string>
#include <vector>

#include "VLAction_WDLV2File.h"
#include "VLDecl_WDLV2.h"
#include "VLFileIO.h"
#include "WDBReadRig.h"

using namespace wdbread;

namespace {

// Each byte depends on its position alone (07 26 45 ...), so Content(512) is also the start of
// Content(1200).
QByteArray Content(int n)
{
    QByteArray b(n, '\0');
    for (int i = 0; i < n; ++i)
        b[i] = char((i * 31 + 7) & 0xFF);
    return b;
}

// Eight bytes, low byte first: handle, a zero word, then the size at offset 4. OpenReply(7, 1200)
// is 07 00 00 00 B0 04 00 00.
QByteArray OpenReply(uint16_t handle, int32_t size)
{
    return LE16(handle) + LE16(0) + LE32(uint32_t(size));
}

class FileReadWDB : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        // Only names the folder and does not create it; a test that needs it there calls OldCopy
        // or mkpath first.
        folder = dir.filePath("M/1234/0001");
        dest = folder + "/wdl.log";
        fr.SetRecordingFolder(folder);
        fr.SetDestPath(dest);
        fr.SetSourcePath("\\CompactFlash\\wdl.log");
        fr.SetPktSize(512);
        rig.Attach(fr);
        fr.OnActionOK = [this](TVLAction*, int, int) { results.push_back("ok"); };
        fr.OnActionCancel = [this](TVLAction*, int, int) { results.push_back("cancel"); };
        // Step and info are kept for errors only, because the info value tells an incomplete file
        // from a write fault or a refused destination.
        fr.OnActionError = [this](TVLAction*, int step, int info) {
            results.push_back("error " + std::to_string(step) + " " + std::to_string(info));
        };
        fr.OnActionMessage = [this](TVLAction*, const QString& m) { messages.push_back(m); };
    }

    void OldCopy(const QByteArray& bytes)
    {
        // mkpath also succeeds on an existing folder, so this can be called again in a loop. The
        // file is closed when f goes out of scope, before the action looks at it.
        ASSERT_TRUE(QDir().mkpath(folder));
        QFile f(dest);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    QByteArray Dest() const
    {
        QFile f(dest);
        // The marker keeps a missing file apart from an empty one, which reads as an empty array.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }
    // Nothing but the destination (or nothing at all) is left in the folder.
    QStringList Folder() const { return QDir(folder).entryList(QDir::Files | QDir::Hidden); }

    // Serves the byte requests from data, ASize announced.
    void Serve(const QByteArray& data, int32_t size)
    {
        fr.Start();
        ASSERT_EQ(rig.Last().Command, WDCB_FILE_READ_INIT);
        rig.Reply(WDCB_FILE_READ_INIT, OpenReply(7, size));
        rig.Pause();
        while (fr.Enabled() && rig.Last().Command == WDCB_FILE_READ_BYTES) {
            // A byte request carries the handle at offset 0 and the wanted file position at offset
            // 4. Answering from that position means a wrong offset shows up in the copied data.
            const uint32_t at = GetLE32(rig.Last().Payload, 4);
            rig.Reply(WDCB_FILE_READ_BYTES, data.mid(at, 512));
            rig.Pause();
        }
        // An action that ended early or is waiting for something else gets no ACK.
        if (fr.Enabled() && rig.Last().Command == WDCB_FILE_READ_DONE)
            rig.Ack();
    }

    QTemporaryDir dir;
    QString folder;
    QString dest;
    TRig rig;
    TVLFileReadWDB fr;
    std::vector<std::string> results;
    std::vector<QString> messages;
};

}  // namespace

TEST_F(FileReadWDB, A1200ByteFileComesInChunksOf512)
{
    OldCopy("old");
    const QByteArray data = Content(1200);
    fr.Start();
    // The open request is the packet size as a 16-bit word followed directly by the path on the
    // logger.
    EXPECT_EQ(rig.Last().Payload, LE16(512) + QByteArray("\\CompactFlash\\wdl.log"));
    EXPECT_EQ(rig.Timer.Interval(), 8000);
    rig.Reply(WDCB_FILE_READ_INIT, OpenReply(7, 1200));
    EXPECT_EQ(fr.PercentDone(), 0);
    rig.Pause();
    std::vector<uint32_t> offsets;
    while (rig.Last().Command == WDCB_FILE_READ_BYTES) {
        EXPECT_EQ(GetLE16(rig.Last().Payload, 0), 7);
        const uint32_t at = GetLE32(rig.Last().Payload, 4);
        offsets.push_back(at);
        // Until the whole file is there, the old copy stays as it was.
        EXPECT_EQ(Dest(), "old");
        rig.Reply(WDCB_FILE_READ_BYTES, data.mid(at, 512));
        rig.Pause();
    }
    // 1200 bytes are 512 + 512 + 176. The announced size is reached with the third block, so no
    // fourth request follows.
    EXPECT_EQ(offsets, (std::vector<uint32_t>{0, 512, 1024}));
    ASSERT_EQ(rig.Last().Command, WDCB_FILE_READ_DONE);
    // The closing request names the handle from the open reply, so the logger can tell which file
    // to close.
    EXPECT_EQ(rig.Last().Payload, LE16(7) + LE16(0));
    EXPECT_EQ(fr.PercentDone(), 100);
    rig.Ack();
    EXPECT_EQ(results, std::vector<std::string>{"ok"});
    EXPECT_EQ(Dest(), data);
    EXPECT_EQ(Folder(), QStringList{"wdl.log"});
}

// A file that is empty on the logger is empty here too: the old copy is replaced by
// what the logger holds.
TEST_F(FileReadWDB, AnEmptyFileAsksOnceAndEndsWithAnEmptyCopy)
{
    OldCopy("old");
    fr.Start();
    rig.Reply(WDCB_FILE_READ_INIT, OpenReply(3, 0));
    rig.Pause();
    // Size 0 does not skip the read: one request at offset 0 goes out, and its empty answer ends
    // the file.
    ASSERT_EQ(rig.Last().Command, WDCB_FILE_READ_BYTES);
    EXPECT_EQ(GetLE32(rig.Last().Payload, 4), 0u);
    rig.Reply(WDCB_FILE_READ_BYTES, {});
    rig.Pause();
    ASSERT_EQ(rig.Last().Command, WDCB_FILE_READ_DONE);
    rig.Nak();  // whatever answers the closing request
    EXPECT_EQ(results, std::vector<std::string>{"ok"});
    EXPECT_EQ(Dest(), QByteArray());
    EXPECT_EQ(fr.PercentDone(), 0);
}

TEST_F(FileReadWDB, AMissingFolderIsCreated)
{
    Serve(Content(10), 10);
    EXPECT_EQ(results, std::vector<std::string>{"ok"});
    EXPECT_EQ(Dest(), Content(10));
}

TEST_F(FileReadWDB, AFileTheLoggerRefusesToOpenCancelsAndKeepsTheOldCopy)
{
    OldCopy("old");
    fr.Start();
    // A refused open is reported as a cancel, not an error, and happens before the destination is
    // touched.
    rig.Nak();
    EXPECT_EQ(results, std::vector<std::string>{"cancel"});
    EXPECT_EQ(Dest(), "old");
    EXPECT_EQ(Folder(), QStringList{"wdl.log"});
}

// A short file is no success: the old copy stays and the program is told.
TEST_F(FileReadWDB, AShortFileIsReportedIncompleteAndKeepsTheOldCopy)
{
    struct Row {
        const char* name;
        bool nak;  // the logger ends with NAK instead of an empty payload
    };
    for (const Row r : {Row{"empty payload", false}, Row{"nak", true}}) {
        SCOPED_TRACE(r.name);
        // Both rows use the same action and the same lists, so the results of the first must not
        // be counted in the second.
        results.clear();
        messages.clear();
        OldCopy("old");
        fr.Start();
        rig.Reply(WDCB_FILE_READ_INIT, OpenReply(7, 1200));
        rig.Pause();
        rig.Reply(WDCB_FILE_READ_BYTES, Content(512));
        rig.Pause();
        if (r.nak)
            rig.Nak();
        else
            rig.Reply(WDCB_FILE_READ_BYTES, {});
        rig.Pause();
        // The logger still holds the file open after a short read, so the closing request goes out
        // before the error is reported.
        ASSERT_EQ(rig.Last().Command, WDCB_FILE_READ_DONE);
        rig.Ack();
        EXPECT_EQ(results, std::vector<std::string>{"error 5 " + std::to_string(WDB_INFO_INCOMPLETE)});
        EXPECT_EQ(Dest(), "old");
        EXPECT_EQ(Folder(), QStringList{"wdl.log"});
        ASSERT_EQ(messages.size(), 1u);
        // The message is German and the ü takes two bytes in UTF-8, hence the explicit conversion.
        EXPECT_TRUE(messages[0].contains(QString::fromUtf8("unvollständig")));
    }
}

TEST_F(FileReadWDB, ATimeOutRestartsTheWholeDownloadWhileAttemptsRemain)
{
    const QByteArray data = Content(1200);
    // Two attempts in all, so one timeout can be made good.
    fr.Credit = 2;
    fr.Start();
    rig.Reply(WDCB_FILE_READ_INIT, OpenReply(7, 1200));
    rig.Pause();
    rig.Reply(WDCB_FILE_READ_BYTES, data.left(512));
    rig.Timeout();
    ASSERT_EQ(rig.Last().Command, WDCB_FILE_READ_INIT);
    // A new handle and a read from the start. If the 512 bytes of the first attempt were kept, the
    // copy would end up with 1712 bytes instead of 1200.
    rig.Reply(WDCB_FILE_READ_INIT, OpenReply(8, 1200));
    rig.Pause();
    while (rig.Last().Command == WDCB_FILE_READ_BYTES) {
        rig.Reply(WDCB_FILE_READ_BYTES, data.mid(GetLE32(rig.Last().Payload, 4), 512));
        rig.Pause();
    }
    rig.Ack();
    EXPECT_EQ(results, std::vector<std::string>{"ok"});
    EXPECT_EQ(Dest(), data);
    EXPECT_EQ(Folder(), QStringList{"wdl.log"});
}

TEST_F(FileReadWDB, ATimeOutWithoutAttemptsEndsInErrorAndKeepsTheOldCopy)
{
    OldCopy("old");
    fr.Start();
    rig.Reply(WDCB_FILE_READ_INIT, OpenReply(7, 1200));
    rig.Pause();
    rig.Timeout();
    // Step 3 is the wait for file bytes. With no credit the timeout ends the action there, and the
    // work file has to go as well.
    EXPECT_EQ(results, std::vector<std::string>{"error 3 0"});
    EXPECT_EQ(Dest(), "old");
    EXPECT_EQ(Folder(), QStringList{"wdl.log"});
}

TEST_F(FileReadWDB, AWriteErrorClosesTheFileOnTheLoggerAndEndsInError)
{
    OldCopy("old");
    fr.Start();
    rig.Reply(WDCB_FILE_READ_INIT, OpenReply(7, 1200));
    rig.Pause();
    {
        // The callback returns the error number for an operation, or 0 to let it through. The
        // braces limit the fault to this one reply, so the clean-up afterwards runs undisturbed.
        TVLFileFaultScope fault([](TVLFileOp op, const QString&) { return op == TVLFileOp::Write ? EIO : 0; });
        rig.Reply(WDCB_FILE_READ_BYTES, Content(512));
    }
    ASSERT_EQ(rig.Last().Command, WDCB_FILE_READ_DONE);
    rig.Ack();
    EXPECT_EQ(results, std::vector<std::string>{"error 5 " + std::to_string(WDB_INFO_IO)});
    EXPECT_EQ(Dest(), "old");
    EXPECT_EQ(Folder(), QStringList{"wdl.log"});
}

TEST_F(FileReadWDB, AFailedRenameKeepsTheOldCopy)
{
    OldCopy("old");
    // Stays in force to the end of the test. All 100 bytes arrive and are written; only the rename
    // onto the destination fails.
    TVLFileFaultScope fault([](TVLFileOp op, const QString&) { return op == TVLFileOp::Rename ? EACCES : 0; });
    Serve(Content(100), 100);
    EXPECT_EQ(results, std::vector<std::string>{"error 5 " + std::to_string(WDB_INFO_IO)});
    EXPECT_EQ(Dest(), "old");
    EXPECT_EQ(Folder(), QStringList{"wdl.log"});
}

TEST_F(FileReadWDB, ALateReplyIsDropped)
{
    const QByteArray data = Content(600);
    fr.Start();
    rig.Reply(WDCB_FILE_READ_INIT, OpenReply(7, 600));
    rig.Pause();
    rig.Reply(WDCB_FILE_READ_INIT, OpenReply(9, 1));  // a late answer to an earlier open
    // The wait for the byte reply must go on. Had the late answer been taken, its size of 1 would
    // have ended the download after the first block.
    EXPECT_TRUE(rig.Timer.IsActive());
    rig.Reply(WDCB_FILE_READ_BYTES, data.left(512));
    rig.Reply(WDCB_FILE_READ_BYTES, data.mid(512));
    rig.Pause();
    rig.Ack();
    EXPECT_EQ(results, std::vector<std::string>{"ok"});
    EXPECT_EQ(Dest(), data);
}

// The action creates folders and replaces its target: the target must lie in the
// recording folder.
TEST_F(FileReadWDB, ADestinationOutsideTheRecordingFolderIsRefused)
{
    ASSERT_TRUE(QDir().mkpath(folder));
    // A link inside the recording folder that leads back above it: "up/wdl.log" looks like an
    // inside path but names a file outside.
    ASSERT_TRUE(QFile::link(dir.path(), folder + "/up"));
    // The list also holds the folder itself and paths ending in a slash, which name no file, and
    // folder + "2", a neighbour that only shares the beginning of its name.
    const std::vector<QString> bad = {
        "",  "../wdl.log", "sub/../../wdl.log", dir.filePath("elsewhere/wdl.log"), folder, folder + "/",
        folder + "/sub/", "up/wdl.log", folder + "/up/wdl.log", folder + "2/wdl.log",
    };
    for (const QString& d : bad) {
        SCOPED_TRACE(d.toStdString());
        results.clear();
        rig.Line.Sent.clear();
        fr.SetDestPath(d);
        fr.Start();
        // Step 0 and an empty Sent list show that the refusal comes before anything goes to the
        // logger.
        EXPECT_EQ(results, std::vector<std::string>{"error 0 " + std::to_string(WDB_INFO_DESTPATH)});
        EXPECT_TRUE(rig.Line.Sent.empty());
    }
    EXPECT_FALSE(QFileInfo::exists(dir.filePath("wdl.log")));
    EXPECT_FALSE(QFileInfo::exists(dir.filePath("elsewhere")));
}

TEST(WDBDestination, AcceptsFilesInsideTheFolder)
{
    QTemporaryDir dir;
    const QString f = dir.filePath("rec");
    // "rec" is never created, so the check has to work for paths that do not exist yet. Relative
    // names are taken from the folder and "." parts drop out; without a folder the result is
    // empty.
    EXPECT_EQ(WDB_DestinationInside(f, "wdl.log"), f + "/wdl.log");
    EXPECT_EQ(WDB_DestinationInside(f, "sub/./record.xml"), f + "/sub/record.xml");
    EXPECT_EQ(WDB_DestinationInside(f + "/", f + "/a.xml"), f + "/a.xml");
    EXPECT_EQ(WDB_DestinationInside(QString(), "a.xml"), QString());
}

TEST_F(FileReadWDB, ALongPacketSizeIsUsedWithUseXL)
{
    fr.SetPktSizeXL(4096);
    fr.SetUseXL(true);
    fr.Start();
    // The XL size takes the place of the 512 from SetUp and travels in the same 16-bit field.
    EXPECT_EQ(GetLE16(rig.Last().Payload, 0), 4096);
    EXPECT_EQ(fr.fMaxPktSize, 4096);
}

// Whatever the line delivers, the destination is either the old copy or a file at
// least as long as the logger announced, and no work file is left behind.
TEST_F(FileReadWDB, RandomRepliesNeverLeaveAHalfFile)
{
    // The fixed seed repeats the same 60 runs every time, so a failing run number can be
    // reproduced.
    TDice rnd(777);
    fr.Credit = 3;
    for (int run = 0; run < 60; ++run) {
        SCOPED_TRACE(run);
        // Written anew for each run, because a successful run before it has replaced the file.
        OldCopy("old");
        results.clear();
        int32_t announced = -1;
        fr.Start();
        for (int guard = 0; guard < 300 && fr.Enabled(); ++guard) {
            if (rig.Pause() || rig.RandomSignal(rnd, 7))
                continue;
            // Usually the command the action waits for, so that runs get past the open; otherwise
            // one counted up from the open command, which may not fit the step.
            const uint8_t cmd = rnd(4) ? rig.Last().Command : uint8_t(WDCB_FILE_READ_INIT + rnd(3));
            QByteArray payload = rnd.Bytes(int(rnd(600)));
            if (cmd == WDCB_FILE_READ_INIT && rnd(2)) {
                payload = OpenReply(uint16_t(rnd(5)), int32_t(rnd(2000)));
                // Only an open reply that the action is waiting for counts as an announcement.
                // After a retry the later one replaces the earlier.
                if (rig.Last().Command == WDCB_FILE_READ_INIT)
                    announced = int32_t(GetLE32(payload, 4));
            }
            rig.Reply(cmd, payload);
        }
        // An action still running after 300 rounds is ended by a lost connection, which must
        // report too: the next check wants exactly one result per run.
        if (fr.Enabled())
            fr.ConnectionClosed();
        ASSERT_EQ(results.size(), 1u);
        const QByteArray got = Dest();
        if (results[0] == "ok") {
            // At least, not exactly: blocks have random lengths, so the last one may run past the
            // announced size. The -1 for no announcement counts as 0.
            EXPECT_GE(got.size(), qsizetype(std::max(announced, 0)));
        } else {
            EXPECT_EQ(got, "old");
        }
        EXPECT_EQ(Folder(), QStringList{"wdl.log"});
    }
}
