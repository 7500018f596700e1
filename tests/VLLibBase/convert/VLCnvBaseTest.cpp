/*
 * Runs the text converter TVLCnvTxtQDL against small recordings built in a temporary fixture and
 * checks how each run ends: status, modal result, files in the export folder and their lines. Most
 * tests fill the fixture, bind a converter to it with Bind and let CNV_RunHeadless take the run to
 * its end. Two tests drive the converter's timer by hand instead, because they must look at it or
 * stop it between steps. The tables rely on the former export having the very name the converter
 * builds by itself, so that old and new file compete for one path.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <cerrno>
#include <deque>
#include <functional>

#include "CnvFixture.h"
#include "VLCnvDecl.h"
#include "VLCnvRun.h"
#include "VLCnvTxtQDL.h"
#include "VLFileIO.h"
#include "VLMessageService.h"

namespace {

// The name the converter builds by itself when a test leaves the naming options alone. A file
// written here beforehand therefore collides with the new export.
const QString OLD_EXPORT = QStringLiteral("DP123405.TXT");
// Unlike any export line the tests expect, so equal bytes prove that the file was not replaced.
const QByteArray OLD_BYTES = "the former export\r\n";

// Times are counted in seconds: T0() + 3600 is 15:00:00. The top bit must stay free, as event
// records are marked with it.
quint32 T0()
{
    return CnvLimn(2021, 3, 1, 14, 0, 0);
}

// One level channel, three records an hour apart.
void Recording(TCnvFixture& f)
{
    // The two -1 leave top of casing and ground level undefined.
    f.SetSite("MF", "MP", "REC", -1, -1);
    f.AddChannel(SENSOR_ID_LVL, UNIT_ID_LVL_MM, 60000, 0, 60000);
    // Site and channels reach the converter through the saved device file, so a test that changes
    // the site afterwards has to save again.
    f.SaveDevice();
    f.WriteData({{T0(), {1000}}, {T0() + 3600, {2000}}, {T0() + 7200, {3000}}});
}

// The converter gets a pointer to the caller's model, so the model has to outlive the run. Rows of
// a table change the converter after this call, which lets them override what is set here.
void Bind(TVLCnvTxtQDL& cnv, TVLTarget& model, TCnvFixture& f)
{
    cnv.fTarget = &model;
    cnv.fRootDTA = f.Root;
    cnv.fNameDEV = f.NameDEV;
    cnv.fRootTXT = f.ExportDir;
    // Without header lines an export consists of its data rows and the footer, which is what the
    // expected line lists contain.
    cnv.fOptions.Header = false;
    cnv.fOptions.HeaderTop.clear();
    cnv.fOptions.HeaderBtn.clear();
    cnv.fOptions.Footer = QStringLiteral("#Ende");
}

// Splits only at CR LF, so a line ended by a bare LF stays joined to the next and fails the
// comparison. The final line end yields one empty element, which is dropped: "a\r\n#Ende\r\n"
// gives "a" and "#Ende". Just one is removed, so an additional blank line at the end still shows
// up.
QStringList Lines(const QByteArray& bytes)
{
    QStringList l = QString::fromLatin1(bytes).split(QStringLiteral("\r\n"));
    if (!l.isEmpty() && l.last().isEmpty())
        l.removeLast();
    return l;
}

// Fails the n-th operation of a kind on files whose name ends in suffix.
TVLFileFaultHook FailNth(TVLFileOp op, const char* suffix, int n)
{
    // The counter is shared because the hook is copied as a std::function, and all copies must
    // count the same operations. It is never reset, so a hook serves a single run.
    auto count = std::make_shared<int>(0);
    const QString end = QString::fromLatin1(suffix);
    return [=](TVLFileOp o, const QString& path) {
        // Operations of another kind or on another file succeed and do not advance the count.
        if (o != op || !path.endsWith(end, Qt::CaseInsensitive))
            return 0;
        // Only the n-th match fails. With n = 3 the first two pass, the third gives EIO and later
        // ones pass again.
        return ++*count == n ? EIO : 0;
    };
}

// One way for a run to end. The setup prepares files and options, and the remaining fields are the
// expected outcome, apart from fault, which is active during the run only.
struct TEdgeRow {
    const char* what;
    std::function<void(TCnvFixture&, TVLCnvTxtQDL&)> setup;
    // The code that GetCnvError turns into text. It is 0 for a cancelled run too, so only the
    // modal result tells cancelled from complete.
    int status;
    int result;
    QStringList files;           // the export folder afterwards
    bool oldExportKept = false;  // a former export was there and still holds its bytes
    TVLFileFaultHook fault = {};
    QStringList lines = {};      // the export's lines, when it is checked
};

// The recording's 1000, 2000 and 3000 mm in metres with a decimal comma. The two blanks at the end
// of each row belong to the expected text.
const QStringList THREE = {"01.03.21 14:00:00 1,00  ", "01.03.21 15:00:00 2,00  ", "01.03.21 16:00:00 3,00  ", "#Ende"};

// With the overwrite option no question is asked, so when the old file survives, it is the failure
// that kept it and not a refused question.
void WithOldExport(TCnvFixture& f, TVLCnvTxtQDL& cnv)
{
    TCnvFixture::Write(f.ExportDir + OLD_EXPORT, OLD_BYTES);
    cnv.fOptions.Overwrite = true;
}

}  // namespace

TEST(VLCnvBase, ErrorTexts)
{
    // Codes 33 and -1 lie outside the known ones and get the general text. The blank after the
    // text of 19 and the line break within that of 21 are compared as well.
    const std::pair<int, const char*> rows[] = {
        {0, "OK"},
        {16, "Keine Datei mit Messdaten gefunden"},
        {17, "Ungültige Datensatzgröße"},
        {18, "DEV Datei enthält keine Sensoren"},
        {19, "Die Messdatendatei ist leer "},
        {20, "DEV Datei fehlerhaft"},
        {21, "Konvertierung nicht möglich, da Pegelwerte\r\nnicht als Abstich vorliegen."},
        {22, "Formatdatei fehlt oder ist fehlerhaft"},
        {32, "Fehler beim Schreiben der Datei"},
        {33, "Unbekannter Fehler"},
        {-1, "Unbekannter Fehler"},
    };
    for (const auto& [code, text] : rows)
        EXPECT_EQ(GetCnvError(code), QString::fromUtf8(text)) << code;
}

TEST(VLCnvBase, Ends)
{
    const TEdgeRow rows[] = {
        {"complete", [](TCnvFixture& f, TVLCnvTxtQDL&) { Recording(f); }, 0, mrOk, {OLD_EXPORT}, false, {}, THREE},
        {"no device file", [](TCnvFixture&, TVLCnvTxtQDL&) {}, 18, mrNo, {}},
        {"device name leading out of its folder",
         [](TCnvFixture& f, TVLCnvTxtQDL& c) {
             // The recording is complete, so status 18 comes from the device name alone.
             Recording(f);
             c.fNameDEV = QStringLiteral("../P/1234/AP123405.DEV");
         },
         18, mrNo, {}},
        {"record size 0",
         [](TCnvFixture& f, TVLCnvTxtQDL&) {
             Recording(f);
             // The argument replaces the record size stored in the device file.
             f.SaveDevice(0);
         },
         17, mrNo, {}},
        {"record larger than the window",
         [](TCnvFixture& f, TVLCnvTxtQDL&) {
             Recording(f);
             // One byte more than a window of 4096 holds. The row with records of exactly
             // CNV_BUF_SIZE covers the accepted side of this limit.
             f.SaveDevice(4097);
         },
         17, mrNo, {}},
        {"no data file",
         [](TCnvFixture& f, TVLCnvTxtQDL&) {
             Recording(f);
             QFile::remove(f.PathDTA());
         },
         16, mrNo, {}},
        {"no filtered data file",
         [](TCnvFixture& f, TVLCnvTxtQDL& c) {
             Recording(f);
             // The unfiltered data file exists, but the converter does not fall back on it.
             c.fUseFDL = true;
         },
         16, mrNo, {}},
        {"empty data file",
         [](TCnvFixture& f, TVLCnvTxtQDL&) {
             Recording(f);
             TCnvFixture::Write(f.PathDTA(), {});
         },
         19, mrNo, {}},
        {"empty data file keeps the former export",
         [](TCnvFixture& f, TVLCnvTxtQDL& c) {
             Recording(f);
             TCnvFixture::Write(f.PathDTA(), {});
             WithOldExport(f, c);
         },
         19, mrNo, {OLD_EXPORT}, true},
        {"shorter than one record",
         [](TCnvFixture& f, TVLCnvTxtQDL&) {
             Recording(f);
             // Five bytes hold no whole record, so the file counts as empty.
             TCnvFixture::Write(f.PathDTA(), "\x01\x02\x03\x04\x05");
         },
         19, mrNo, {}},
        {"data file unreadable keeps the former export",
         [](TCnvFixture& f, TVLCnvTxtQDL& c) {
             Recording(f);
             WithOldExport(f, c);
         },
         20, mrNo, {OLD_EXPORT}, true, FailNth(TVLFileOp::Read, ".QDL", 1)},
        {"data block unreadable keeps the former export",
         [](TCnvFixture& f, TVLCnvTxtQDL& c) {
             Recording(f);
             // The hook lets two reads of the data file pass and fails the third. This ends with
             // 32, the status of a failed write, while a failure of the first read gives 20. If
             // the converter reads the file more or less often before its data blocks, the number
             // has to follow.
             WithOldExport(f, c);
         },
         32, mrNo, {OLD_EXPORT}, true, FailNth(TVLFileOp::Read, ".QDL", 3)},
        {"export not written keeps the former export",
         [](TCnvFixture& f, TVLCnvTxtQDL& c) {
             Recording(f);
             // Rows go to a work file ending in .vlwork first, so a failed write leaves the former
             // export whole. The file list also proves that the work file is gone.
             WithOldExport(f, c);
         },
         32, mrNo, {OLD_EXPORT}, true, FailNth(TVLFileOp::Write, ".vlwork", 1)},
        {"export folder missing",
         [](TCnvFixture& f, TVLCnvTxtQDL& c) {
             Recording(f);
             c.fRootTXT = f.ExportDir + QStringLiteral("gone/");
         },
         32, mrNo, {}},
        {"recording name with a separator",
         [](TCnvFixture& f, TVLCnvTxtQDL& c) {
             Recording(f);
             // The file name can be taken from the site: FileAutoIdx 1 uses the recording, 2 the
             // measuring point and 3 the test site. This row and the next two put a part into that
             // name that must not reach a path.
             f.SetSite("MF", "MP", "../../X", -1, -1);
             f.SaveDevice();
             c.fOptions.FileAutoIdx = 1;
         },
         32, mrNo, {}},
        {"measuring point name with ..",
         [](TCnvFixture& f, TVLCnvTxtQDL& c) {
             Recording(f);
             f.SetSite("MF", "..", "REC", -1, -1);
             f.SaveDevice();
             c.fOptions.FileAutoIdx = 2;
         },
         32, mrNo, {}},
        {"test site name with a control character",
         [](TCnvFixture& f, TVLCnvTxtQDL& c) {
             Recording(f);
             f.SetSite("M\x01F", "MP", "REC", -1, -1);
             f.SaveDevice();
             c.fOptions.FileAutoIdx = 3;
         },
         32, mrNo, {}},
        {"named by the recording",
         [](TCnvFixture& f, TVLCnvTxtQDL& c) {
             Recording(f);
             c.fOptions.FileAutoIdx = 1;
             // The extension is given without its dot and replaces TXT.
             c.fNameExt = QStringLiteral("csv");
         },
         0, mrOk, {"REC.csv"}, false, {}, THREE},
        {"empty recording name",
         [](TCnvFixture& f, TVLCnvTxtQDL& c) {
             Recording(f);
             // An empty name is accepted, and the file name is then the extension alone.
             f.SetSite("MF", "MP", "", -1, -1);
             f.SaveDevice();
             c.fOptions.FileAutoIdx = 1;
         },
         0, mrOk, {".TXT"}, false, {}, THREE},
        {"destination not chosen",
         [](TCnvFixture& f, TVLCnvTxtQDL& c) {
             Recording(f);
             TCnvFixture::Write(f.ExportDir + OLD_EXPORT, OLD_BYTES);
             c.fOptions.FileAuto = false;
             // Returning false stands for a cancelled dialog, which is no error: the status stays
             // 0.
             c.fSelectDst = [](QString&) { return false; };
         },
         0, mrCancel, {OLD_EXPORT}, true},
        {"only event records",
         [](TCnvFixture& f, TVLCnvTxtQDL&) {
             Recording(f);
             // The top bit of the time marks an event record. Such records give no row, yet the
             // run succeeds and writes the footer.
             f.WriteData({{T0() | 0x80000000u, {0}}, {(T0() + 1) | 0x80000000u, {0}}});
         },
         0, mrOk, {OLD_EXPORT}, false, {}, {"#Ende"}},
        {"one record",
         [](TCnvFixture& f, TVLCnvTxtQDL&) {
             Recording(f);
             f.WriteData({{T0(), {1000}}});
         },
         0, mrOk, {OLD_EXPORT}, false, {}, {"01.03.21 14:00:00 1,00  ", "#Ende"}},
        {"range past the recording",
         [](TCnvFixture& f, TVLCnvTxtQDL& c) {
             Recording(f);
             c.fAll = false;
             c.fFrom = qint32(T0() + 86400);
         },
         0, mrOk, {OLD_EXPORT}, false, {}, {"#Ende"}},
        {"range of the middle record",
         [](TCnvFixture& f, TVLCnvTxtQDL& c) {
             Recording(f);
             c.fAll = false;
             // One second past the first record excludes it, while the upper end is inclusive: the
             // record at exactly T0() + 3600 is exported.
             c.fFrom = qint32(T0() + 1);
             c.fTo = qint32(T0() + 3600);
         },
         0, mrOk, {OLD_EXPORT}, false, {}, {"01.03.21 15:00:00 2,00  ", "#Ende"}},
        {"partial record at the end",
         [](TCnvFixture& f, TVLCnvTxtQDL&) {
             Recording(f);
             TCnvFixture::Write(f.PathDTA(), TCnvFixture::Read(f.PathDTA()) + QByteArray("\xFF\xFF\xFF", 3));
         },
         0, mrOk, {OLD_EXPORT}, false, {}, THREE},
        {"records of 4096 bytes, one a block",
         [](TCnvFixture& f, TVLCnvTxtQDL&) {
             Recording(f);
             f.SaveDevice(CNV_BUF_SIZE);
             QByteArray all;
             for (int i = 0; i < 3; ++i) {
                 // Same times and values as in Recording (1000, 2000, 3000), so the expected lines
                 // are again THREE.
                 QByteArray r = f.Record({T0() + quint32(3600 * i), {quint16(1000 * (i + 1))}});
                 // Pads the record to a full window. The added bytes have no defined content, and
                 // the export must not depend on them.
                 r.resize(CNV_BUF_SIZE);
                 all += r;
             }
             TCnvFixture::Write(f.PathDTA(), all);
         },
         0, mrOk, {OLD_EXPORT}, false, {}, THREE},
    };
    for (const TEdgeRow& r : rows) {
        SCOPED_TRACE(r.what);
        TCnvFixture f;
        TVLTarget model;
        TVLCnvTxtQDL cnv;
        Bind(cnv, model, f);
        // Runs after Bind, so a row can replace folder, names and options.
        r.setup(f, cnv);
        int result = 0;
        {
            // The faults cover the run alone: the setup's own file operations are not counted, and
            // the checks below can read the files again. A row without a fault gets a hook that
            // lets everything pass.
            TVLFileFaultScope scope(r.fault ? r.fault : TVLFileFaultHook([](TVLFileOp, const QString&) { return 0; }));
            result = CNV_RunHeadless(cnv);
        }
        EXPECT_EQ(cnv.fStatus, r.status);
        EXPECT_EQ(result, r.result);
        EXPECT_EQ(f.ExportFiles(), r.files);
        // The file list cannot tell an old export from a new one of the same name, so the bytes
        // are compared.
        if (r.oldExportKept) {
            EXPECT_EQ(TCnvFixture::Read(f.ExportDir + OLD_EXPORT), OLD_BYTES);
        }
        if (!r.lines.isEmpty()) {
            EXPECT_EQ(Lines(TCnvFixture::Read(cnv.fPathTXT)), r.lines);
        }
        // However a run ends, the converter must be back at rest.
        EXPECT_EQ(cnv.Action, -1);
        EXPECT_FALSE(cnv.Enabled());
    }
}

// The effective range: the whole recording shows its first and last record, a range
// its own ends inside the recording, and a file of one record the range as asked.
TEST(VLCnvBase, MeasuredRange)
{
    TCnvFixture f;
    Recording(f);
    TVLTarget model;
    TVLCnvTxtQDL cnv;
    Bind(cnv, model, f);
    // The same converter exports four times under the same name.
    cnv.fOptions.Overwrite = true;
    ASSERT_EQ(CNV_RunHeadless(cnv), mrOk);
    EXPECT_EQ(cnv.fNumOfRec, 3);
    EXPECT_EQ(cnv.fFirst, qint32(T0()));
    EXPECT_EQ(cnv.fLast, qint32(T0() + 7200));
    EXPECT_EQ(cnv.fFromIs, qint32(T0()));
    EXPECT_EQ(cnv.fToIs, qint32(T0() + 7200));
    EXPECT_EQ(cnv.PercentOfFile(), 100);
    EXPECT_EQ(cnv.fActual, qint32(T0() + 7200));

    cnv.fAll = false;
    // A start before the recording is moved to its first record, while the end lies inside and
    // stays as asked, although no record has that time.
    cnv.fFrom = 0;
    cnv.fTo = qint32(T0() + 60);
    ASSERT_EQ(CNV_RunHeadless(cnv), mrOk);
    EXPECT_EQ(cnv.fFromIs, qint32(T0()));
    EXPECT_EQ(cnv.fToIs, qint32(T0() + 60));

    // The last time is that of the last whole record, not of bytes of a partial one.
    TCnvFixture::Write(f.PathDTA(), TCnvFixture::Read(f.PathDTA()) + QByteArray("\x10\x20\x30\x40\x50", 5));
    ASSERT_EQ(CNV_RunHeadless(cnv), mrOk);
    EXPECT_EQ(cnv.fNumOfRec, 3);
    EXPECT_EQ(cnv.fLast, qint32(T0() + 7200));

    // With a single record the limits are not fitted to the recording: 5 and 0x7FFFFFFF come back
    // unchanged.
    f.WriteData({{T0(), {1000}}});
    cnv.fFrom = 5;
    cnv.fTo = 0x7FFFFFFF;
    ASSERT_EQ(CNV_RunHeadless(cnv), mrOk);
    EXPECT_EQ(cnv.fFromIs, 5);
    EXPECT_EQ(cnv.fToIs, 0x7FFFFFFF);
}

// A data file of 1000 records of two 4-byte values, read in windows of 4096 bytes: the
// block step runs once a window, and the progress counts the records consumed.
TEST(VLCnvBase, RecordWindow)
{
    TCnvFixture f;
    f.SetSite("MF", "MP", "REC", -1, -1);
    f.AddChannel(SENSOR_ID_LVL, UNIT_ID_LVL_MM, 60000, 0, 60000, true, 4);
    f.AddChannel(SENSOR_ID_TMP, UNIT_ID_TMP_C1000, 50000, -5000, 45000, true, 4);
    f.SaveDevice();
    std::vector<TCnvRec> recs;
    // Each record is 4 bytes of time and two values of 4 bytes, 12 in all.
    for (int i = 0; i < 1000; ++i)
        recs.push_back({T0() + quint32(60 * i), {quint16(i), 25000}});
    f.WriteData(recs);
    TVLTarget model;
    TVLCnvTxtQDL cnv;
    Bind(cnv, model, f);
    TVLManualTimer timer;
    cnv.Timer = &timer;
    // Each tick runs one step of the converter, so the test can look at its state in between.
    timer.OnTimer = [&] { cnv.ExeHandler(ACTRES_TIMEOUT); };
    cnv.Start();
    std::vector<int> percents;
    int blockSteps = 0;
    while (cnv.Enabled()) {
        // Action 4 is the step that handles one window. The progress is taken before the tick that
        // executes it, hence 0 first, then 341 of 1000 as 34 and 682 of 1000 as 68. The last
        // window holds the remaining 318 records.
        if (cnv.Action == 4) {
            ++blockSteps;
            percents.push_back(cnv.PercentOfFile());
        }
        // Ends the test if no tick is due while the converter still counts as enabled, where the
        // loop would otherwise never finish.
        ASSERT_TRUE(timer.Fire());
    }
    // 12-byte records: 341 a window, so 1000 records take three windows.
    EXPECT_EQ(blockSteps, 3);
    EXPECT_EQ(percents, (std::vector<int>{0, 34, 68}));
    EXPECT_EQ(cnv.fIndexTXT, 1000);
    EXPECT_EQ(cnv.PercentOfFile(), 100);
    for (int interval : timer.Starts)
        EXPECT_EQ(interval, 10);
}

namespace {

// One dialogue about an existing file: the prepared answers, and how often the converter is
// expected to ask and to open the save dialog.
struct TAskRow {
    const char* what;
    bool fileAuto;
    bool overwrite;       // the option
    bool batch;           // fOverwrite
    std::deque<int> answers;
    // "SAME" accepts the proposed path unchanged.
    std::deque<QString> chosen;  // what the save dialog returns; "" = cancelled
    int result;
    int questions;
    int dialogs;
    QString written;      // the file that holds the new export ("" = none)
    // Refers to the file with the automatic name only, not to SECOND.TXT.
    bool oldKept;
    // The converter's fWrn after the run. Only the answer "all" switches it off.
    bool wrnAfter = true;
};

}  // namespace

// An export whose automatic name exists already, under each answer of the question.
TEST(VLCnvBase, OverwriteQuestion)
{
    // The overwrite option spares the question for the automatic name only. A path picked in the
    // save dialog is asked about again if it exists, as the last row shows.
    const TAskRow rows[] = {
        {"yes", true, false, false, {mrYes}, {}, mrOk, 1, 0, OLD_EXPORT, false},
        {"all", true, false, false, {mrAll}, {}, mrOk, 1, 0, OLD_EXPORT, false, false},
        {"no, another file", true, false, false, {mrNo}, {"OTHER.TXT"}, mrOk, 1, 1, "OTHER.TXT", true},
        {"no, another file that exists too, yes", true, false, false, {mrNo, mrYes}, {"SECOND.TXT"}, mrOk, 2, 1,
         "SECOND.TXT", true},
        {"no, dialog cancelled", true, false, false, {mrNo}, {""}, mrCancel, 1, 1, "", true},
        {"cancel", true, false, false, {mrCancel}, {}, mrCancel, 1, 0, "", true},
        {"closed without an answer", true, false, false, {mrNone}, {}, mrCancel, 1, 0, "", true},
        {"overwrite option", true, true, false, {}, {}, mrOk, 0, 0, OLD_EXPORT, false},
        {"batch overwrite", true, false, true, {}, {}, mrOk, 0, 0, OLD_EXPORT, false},
        {"chosen file exists, yes", false, false, false, {mrYes}, {"SAME"}, mrOk, 1, 1, OLD_EXPORT, false},
        {"chosen file is new", false, false, false, {}, {"NEW.TXT"}, mrOk, 0, 1, "NEW.TXT", true},
        {"chosen file with the overwrite option still asks", false, true, false, {mrCancel}, {"SAME"}, mrCancel, 1,
         1, "", true},
    };
    for (const TAskRow& r : rows) {
        SCOPED_TRACE(r.what);
        TCnvFixture f;
        Recording(f);
        TCnvFixture::Write(f.ExportDir + OLD_EXPORT, OLD_BYTES);
        // A second existing file, so that choosing it after "no" leads to a second question.
        TCnvFixture::Write(f.ExportDir + QStringLiteral("SECOND.TXT"), OLD_BYTES);
        TVLTarget model;
        TVLCnvTxtQDL cnv;
        Bind(cnv, model, f);
        cnv.fOptions.FileAuto = r.fileAuto;
        cnv.fOptions.Overwrite = r.overwrite;
        cnv.fOverwrite = r.batch;
        std::deque<int> answers = r.answers;
        std::deque<QString> chosen = r.chosen;
        QStringList asked, proposed;
        cnv.fWrnOverwrite = [&](const QString& path) {
            asked << path;
            // A question the row did not plan for is answered with cancel, so the run ends and the
            // count below reveals it.
            if (answers.empty())
                return mrCancel;
            const int a = answers.front();
            answers.pop_front();
            return a;
        };
        // The proposed path comes in by reference and is overwritten with the choice.
        cnv.fSelectDst = [&](QString& path) {
            proposed << path;
            if (chosen.empty() || chosen.front().isEmpty())
                return false;
            if (chosen.front() != QStringLiteral("SAME"))
                path = f.ExportDir + chosen.front();
            chosen.pop_front();
            return true;
        };
        EXPECT_EQ(CNV_RunHeadless(cnv), r.result);
        EXPECT_EQ(asked.size(), r.questions);
        EXPECT_EQ(proposed.size(), r.dialogs);
        // Questions and the dialog start from the automatic name.
        if (!asked.isEmpty()) {
            EXPECT_EQ(asked.first(), f.ExportDir + OLD_EXPORT);
        }
        if (!proposed.isEmpty()) {
            EXPECT_EQ(proposed.first(), f.ExportDir + OLD_EXPORT);
        }
        EXPECT_EQ(TCnvFixture::Read(f.ExportDir + OLD_EXPORT) == OLD_BYTES, r.oldKept);
        if (!r.written.isEmpty()) {
            EXPECT_EQ(cnv.fPathTXT, f.ExportDir + r.written);
            EXPECT_EQ(Lines(TCnvFixture::Read(f.ExportDir + r.written)), THREE);
        }
        EXPECT_EQ(cnv.fWrn, r.wrnAfter);
        // Holds for every outcome, cancelled runs included.
        for (const QString& name : f.ExportFiles())
            EXPECT_FALSE(name.endsWith(QStringLiteral(".vlwork"))) << qPrintable(name);
    }
}

// After "all" the next run of the same converter overwrites without a question, until
// a caller asks for the question again.
TEST(VLCnvBase, AllHoldsUntilTheCallerAsksAgain)
{
    TCnvFixture f;
    Recording(f);
    TCnvFixture::Write(f.ExportDir + OLD_EXPORT, OLD_BYTES);
    TVLTarget model;
    TVLCnvTxtQDL cnv;
    Bind(cnv, model, f);
    int questions = 0;
    cnv.fWrnOverwrite = [&](const QString&) {
        ++questions;
        return mrAll;
    };
    EXPECT_EQ(CNV_RunHeadless(cnv), mrOk);
    // Finds the export of the first run in place, but the answer "all" still holds.
    EXPECT_EQ(CNV_RunHeadless(cnv), mrOk);
    EXPECT_EQ(questions, 1);
    cnv.fWrn = true;
    EXPECT_EQ(CNV_RunHeadless(cnv), mrOk);
    EXPECT_EQ(questions, 2);
}

// Stopping between ticks drops the unfinished export: the former file stays, no work
// file is left, and no event is fired.
TEST(VLCnvBase, StopMidRun)
{
    TCnvFixture f;
    Recording(f);
    std::vector<TCnvRec> recs;
    // 2000 records cannot fit into one window of 4096 bytes, so the run can be caught with some
    // records consumed and others left.
    for (int i = 0; i < 2000; ++i)
        recs.push_back({T0() + quint32(60 * i), {quint16(i)}});
    f.WriteData(recs);
    TCnvFixture::Write(f.ExportDir + OLD_EXPORT, OLD_BYTES);
    TVLTarget model;
    TVLCnvTxtQDL cnv;
    Bind(cnv, model, f);
    cnv.fOptions.Overwrite = true;
    int events = 0;
    // All three events share one counter, so an event of whichever kind would be noticed.
    cnv.OnActionOK = cnv.OnActionError = cnv.OnActionCancel = [&](TVLAction*, int, int) { ++events; };
    TVLManualTimer timer;
    cnv.Timer = &timer;
    timer.OnTimer = [&] { cnv.ExeHandler(ACTRES_TIMEOUT); };
    cnv.Start();
    // Goes on until at least one window has been consumed and the converter is about to take
    // another. If the run ended earlier, no tick would be left and the assertion would fail.
    while (!(cnv.Action == 4 && cnv.fIndexDTA > 0))
        ASSERT_TRUE(timer.Fire());
    EXPECT_EQ(f.ExportFiles().size(), 2);  // the former export and the work file
    cnv.Stop();
    // With the timer off, no later tick can resume the dropped run.
    EXPECT_FALSE(timer.IsActive());
    EXPECT_EQ(cnv.Action, -1);
    EXPECT_EQ(events, 0);
    EXPECT_EQ(f.ExportFiles(), QStringList{OLD_EXPORT});
    EXPECT_EQ(TCnvFixture::Read(f.ExportDir + OLD_EXPORT), OLD_BYTES);
}
