/*
 * Builds small project trees in a temporary folder and checks the list of recordings a scan makes
 * of them. The device file supplies name, size, record size and three texts; the data file, found
 * through the device file's name, supplies the record count and the first and last time. The scan
 * runs in a constructor, so files, trace settings and fault hooks must be in place before it.
 * Further tests cover copying and freeing items and the text lists drawn straight from device
 * files.
 */
#include <gtest/gtest.h>

#include <QRandomGenerator>
#include <cerrno>
#include <cstring>
#include <map>

#include "VLFileFixture.h"
#include "VLFileTools.h"
#include "VLListVk.h"
#include "VLTrace.h"

using namespace vlfiletest;

namespace {

// The first 160 bytes of a device file with the record size and the three texts where
// the family keeps them.
QByteArray deviceHead(bool wdl, int recSizeWithT, const char* project, const char* point, const char* name)
{
    // The zero filling ends each text. The name starts at base + 64, so it has 32 bytes in a QDL
    // head (from 128) but 16 in a WDL head (from 144); a longer one would be copied past the
    // array.
    QByteArray h(160, '\0');
    std::memcpy(h.data(), wdl ? "WDL100" : "QDL500", 6);
    const int at = wdl ? 8 : 10;
    h[at] = char(recSizeWithT);
    const int base = wdl ? 80 : 64;
    std::memcpy(h.data() + base, project, std::strlen(project));
    std::memcpy(h.data() + base + 32, point, std::strlen(point));
    std::memcpy(h.data() + base + 64, name, std::strlen(name));
    return h;
}

// Keeps the scanned items alive until the test ends. The map holds the same pointers as the list,
// and items of the same name share one entry, so counts and order have to be checked on the list.
struct Scan {
    explicit Scan(const QString& folder, TVLTrace* trace = nullptr)
    {
        DirectoriesToListVk(folder, list, trace);
        for (PVLFileListItemVk i : list)
            byName[i->sFileName.toStdString()] = i;
    }
    ~Scan() { FreeList(&list); }
    TVLFileListVk list;
    std::map<std::string, PVLFileListItemVk> byName;
};

class ListVk : public ::testing::Test {
protected:
    QString root() const { return dir.path() + "/Data"; }
    QTemporaryDir dir;
};

}  // namespace

TEST_F(ListVk, OneItemPerRecordingWithItsDataFile)
{
    // 160 bytes of head plus 300 make the 460 expected below. Characters 7-8 of the name give the
    // folder of the data file, and D replaces the leading A: AL1A2B03.DEV leads to
    // 03/DL1A2B03.QDL.
    writeFile(root() + "/L/L1A2B/AL1A2B03.DEV",
              deviceHead(false, 8, "feld a", "punkt 1", "rec") + QByteArray(300, 's'));
    writeFile(root() + "/L/L1A2B/03/DL1A2B03.QDL", records({0x80000000u | 100, 200, 300}, 8) + "par");
    writeFile(root() + "/L/L1A2B/AL1A2B04.DEV", deviceHead(false, 8, "", "", "") + QByteArray(40, 's'));
    Scan s(root());
    ASSERT_EQ(s.list.size(), 2);
    const PVLFileListItemVk a = s.byName.at("AL1A2B03.DEV");
    EXPECT_EQ(a->iNumOfRec, 3);
    EXPECT_EQ(a->iFirst, 100u);  // bit 31 cleared
    EXPECT_EQ(a->iLast, 300u);   // the last whole record, not the partial tail
    EXPECT_EQ(a->iRecSizeWithT, 8);
    EXPECT_EQ(a->iFileSize, 460);
    EXPECT_EQ(a->iStatus, 0);
    EXPECT_EQ(a->sPrjName, "FELD A");
    EXPECT_EQ(a->sMesName, "PUNKT 1");
    EXPECT_EQ(a->sRecName, "REC");
    const PVLFileListItemVk b = s.byName.at("AL1A2B04.DEV");
    EXPECT_EQ(b->iNumOfRec, 0);  // no data file
    EXPECT_EQ(b->iFirst, 0u);
    EXPECT_EQ(b->iLast, 0u);
}

TEST_F(ListVk, ShortAndEmptyDeviceFiles)
{
    // Too short for the 160-byte head, yet listed with its size. The 'x' filling would show up as
    // text and record size if any of the head were taken; the empty file gets no item at all.
    writeFile(root() + "/AL1A2B03.DEV", QByteArray(100, 'x'));
    writeFile(root() + "/AL1A2B04.DEV", QByteArray());
    Scan s(root());
    ASSERT_EQ(s.list.size(), 1);
    const PVLFileListItemVk a = s.list[0];
    EXPECT_EQ(a->sFileName, "AL1A2B03.DEV");
    EXPECT_EQ(a->iFileSize, 100);
    EXPECT_TRUE(a->sPrjName.isEmpty());
    EXPECT_EQ(a->iRecSizeWithT, 0);
}

TEST_F(ListVk, WDLRecordings)
{
    // Here the last three characters of the name, 00A, are the record digits and name the folder,
    // against two in the QDL family.
    writeFile(root() + "/M/M123/AM12300A.DEV", deviceHead(true, 12, "Feld", "Pkt", "Name"));
    writeFile(root() + "/M/M123/00A/DM12300A.WDL", records({1000, 2000}, 12));
    Scan s(root());
    ASSERT_EQ(s.list.size(), 1);
    EXPECT_EQ(s.list[0]->iRecSizeWithT, 12);
    EXPECT_EQ(s.list[0]->iNumOfRec, 2);
    EXPECT_EQ(s.list[0]->iLast, 2000u);
    EXPECT_EQ(s.list[0]->sPrjName, "FELD");
    EXPECT_EQ(s.list[0]->sRecName, "NAME");
}

TEST_F(ListVk, RecordDigitsOfANameNeverLeadOutOfTheDeviceFolder)
{
    // Characters 7-8 of this name are "..": its data file would be looked for in the
    // parent of the device folder.
    writeFile(root() + "/L/L1A2B/AL1A2B...DEV", deviceHead(false, 8, "", "", ""));
    // A readable file with two records waits exactly where ".." would lead, so a count of 0 shows
    // that the path was not followed.
    writeFile(root() + "/L/DL1A2B...QDL", records({10, 20}, 8));
    Scan s(root());
    ASSERT_EQ(s.list.size(), 1);
    EXPECT_EQ(s.list[0]->iNumOfRec, 0);
    EXPECT_EQ(s.list[0]->iLast, 0u);
}

TEST_F(ListVk, SmallRecordSizeLeavesTheDataFileUnopened)
{
    writeFile(root() + "/AL1A2B03.DEV", deviceHead(false, 4, "", "", ""));
    writeFile(root() + "/03/DL1A2B03.QDL", records({1, 2}, 4));
    int opens = 0;
    // Returning 0 lets the operation go ahead, so this hook merely counts. Without it, a data file
    // opened and then rejected would look the same as one left alone.
    TVLFileFaultScope watch([&](TVLFileOp op, const QString& p) {
        if (op == TVLFileOp::Open && p.endsWith(".QDL"))
            ++opens;
        return 0;
    });
    Scan s(root());
    ASSERT_EQ(s.list.size(), 1);
    EXPECT_EQ(s.list[0]->iNumOfRec, 0);
    EXPECT_EQ(opens, 0);
}

TEST_F(ListVk, GeneratedProjectTree)
{
    // Two merged recordings, one read-out waiting in NEW (at two depths), a folder "new"
    // that is searched, names in lower case as copied from Windows, a link loop, a
    // broken link, and a device file that cannot be read.
    const QByteArray dev = deviceHead(false, 8, "p", "m", "r");
    writeFile(root() + "/L/L1A2B/AL1A2B03.DEV", dev);
    writeFile(root() + "/L/L1A2B/03/DL1A2B03.QDL", records({10, 20}, 8));
    writeFile(root() + "/l/l00ff/al00ff0a.dev", dev);
    writeFile(root() + "/l/l00ff/0a/dl00ff0a.qdl", records({10, 20, 30}, 8));
    writeFile(root() + "/NEW/AL1A2B03.DEV", dev);
    writeFile(root() + "/L/NEW/AL1A2B05.DEV", dev);
    writeFile(root() + "/P/new/AP000101.DEV", dev);
    writeFile(root() + "/P/P0001/AP000102.DEV", dev);
    writeFile(root() + "/P/P0001/AP000102.DEVX", dev);
    writeFile(root() + "/P/P0001/.AP000102.DEV.1f.vlwork", dev);
    writeFile(root() + "/B/B0002/AB000201.DEV", dev);
    ASSERT_TRUE(QFile::link(root(), root() + "/L/loop"));
    ASSERT_TRUE(QFile::link(root() + "/nowhere", root() + "/L/L1A2B/AL1A2B09.DEV"));
    QDir().mkpath(root() + "/U/U0003/AU000301.DEV");  // a folder, not a file

    // The trace gets a folder of its own, outside the tree being scanned.
    QTemporaryDir traceDir;
    TVLTrace trace;
    trace.Directory = traceDir.path();
    trace.FileName = "scan.trc";
    trace.TraceLevel = 1;
    TVLFileFaultScope unreadable([](TVLFileOp op, const QString& p) {
        return op == TVLFileOp::Open && p.endsWith("AB000201.DEV") ? EACCES : 0;
    });
    Scan s(root(), &trace);
    // Taken from the list, not the map, so that a recording found twice through the link loop
    // would show.
    std::vector<std::string> names;
    for (PVLFileListItemVk i : s.list)
        names.push_back(i->sFileName.toStdString());
    // Folders come in case-sensitive order: L, P, l, and inside P the folder P0001 before new, as
    // "P" sorts before "n". The lower-case file name is listed in upper case.
    EXPECT_EQ(names, std::vector<std::string>({"AL1A2B03.DEV", "AP000102.DEV", "AP000101.DEV", "AL00FF0A.DEV"}));
    EXPECT_EQ(s.byName.at("AL00FF0A.DEV")->iNumOfRec, 3);  // data file found in lower case
    const QString log = QString::fromLatin1(readFile(traceDir.path() + "/scan.trc"));
    EXPECT_TRUE(log.contains("cannot read device file [13]: " + root() + "/B/B0002/AB000201.DEV")) << log.toStdString();
}

TEST_F(ListVk, CopyAndFree)
{
    TVLFileListItemVk a;
    a.sFileName = "AL1A2B03.DEV";
    // 40 characters go in, 28 must arrive: the copy cuts this text.
    a.sPrjName = AnsiString(40, 'P');
    a.iNumOfRec = 7;
    a.iLast = 9;
    TVLFileListItemVk b;
    CopyFileListItemVk(&a, &b);
    EXPECT_EQ(b.sFileName, a.sFileName);
    EXPECT_EQ(b.sPrjName, AnsiString(28, 'P'));
    EXPECT_EQ(b.iNumOfRec, 7);
    EXPECT_EQ(b.iLast, 9u);
    // A null entry in the list, and below a null list, must be passed over.
    TVLFileListVk list{new TVLFileListItemVk, nullptr, new TVLFileListItemVk};
    FreeList(&list);
    EXPECT_TRUE(list.isEmpty());
    FreeList(nullptr);
}

TEST_F(ListVk, CreateFileListOutOfDEV)
{
    writeFile(root() + "/L/L1A2B/AL1A2B03.DEV", deviceHead(false, 8, "feld\xe4", "punkt", "aufz"));
    writeFile(root() + "/M/M123/AM123001.DEV", deviceHead(true, 8, "feld\xe4", "punkt", "aufz"));
    writeFile(root() + "/L/L1A2B/al1a2b04.dev", deviceHead(false, 8, "klein", "klein", "klein"));
    // One byte short of a full head, which is enough to keep the file out of the text lists.
    writeFile(root() + "/L/L1A2B/AL1A2B05.DEV", deviceHead(false, 8, "kurz", "kurz", "kurz").left(159));
    writeFile(root() + "/L/L1A2B/AL1A2B06.DEVX", deviceHead(false, 8, "x", "x", "x"));
    writeFile(root() + "/NEW/AL1A2B07.DEV", deviceHead(false, 8, "neu", "neu", "neu"));
    auto list = [&](int selector) {
        // The entry put in beforehand must survive in front: the function appends, even when a
        // selector yields nothing.
        QStringList l{"vorher"};
        CreateFileListOutOfDEV(root(), selector, l);
        return l.join('|').toStdString();
    };
    // Plain upper-casing everywhere but the logger's project text, which takes umlauts too.
    EXPECT_EQ(list(STR_PROJECT), "vorher|FELD\u00e4|KLEIN|FELD\u00c4");
    EXPECT_EQ(list(STR_NAME), "vorher|PUNKT|KLEIN|PUNKT");
    EXPECT_EQ(list(STR_RECNAME), "vorher|AUFZ|KLEIN|AUFZ");
    EXPECT_EQ(list(STR_PROJECTLONG), "vorher");
    EXPECT_EQ(list(STR_NAMELONG), "vorher");
}

TEST_F(ListVk, RandomDeviceFilesNeverCrash)
{
    QRandomGenerator rng(3);
    for (int i = 0; i < 300; ++i) {
        QByteArray b(int(rng.bounded(0, 400)), '\0');
        for (char& c : b)
            c = char(rng.bounded(256));
        // The pairs of i % 7 and i % 256 do not repeat within 300 rounds, so no file overwrites
        // another.
        writeFile(root() + QString("/L/L%1/AL%1%2.DEV").arg(i % 7, 4, 16, QChar('0')).arg(i % 256, 2, 16, QChar('0')),
                  b);
        // Every third device file gets a matching data file of the same random bytes, so the
        // record reading is exercised as well.
        if (i % 3 == 0)
            writeFile(
                root() + QString("/L/L%1/%2/DL%1%2.QDL").arg(i % 7, 4, 16, QChar('0')).arg(i % 256, 2, 16, QChar('0')),
                b);
    }
    Scan s(root());
    // Guards against a scan that finds nothing and so passes trivially. The bound is loose because
    // files of length 0 are not listed.
    EXPECT_GT(s.list.size(), 100);
    QStringList l;
    CreateFileListOutOfDEV(root(), STR_PROJECT, l);
}
