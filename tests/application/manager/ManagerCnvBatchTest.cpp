// The batch runner: the overall gauge, the end after the last recording, byte-equal
// outputs to the converters run headless for every format on a mixed list, the table of
// the operator's answers and of failures, Abbruch in the middle of a file, bad input.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <map>
#include <set>

#include "CnvBatchSupport.h"
#include "VLGauge.h"
#include "ManagerVkCnvBatch.h"
#include "VLCnvBase.h"
#include "VLFileIO.h"
#include "VLFileTools.h"
#include "VLMessageService.h"
#include "VLPicker.h"
#include "VLTestImages.h"
#include "VLTestPrint.h"
#include "VLTestXlsx.h"
#include "VLTestTextFit.h"

namespace {

const QString P1 = QStringLiteral("AP123401.DEV");
const QString P2 = QStringLiteral("AP123402.DEV");
const QString P3 = QStringLiteral("AP123403.DEV");
const QString L1 = QStringLiteral("AL0A1B01.DEV");
const QString U1 = QStringLiteral("AU0C0D01.DEV");
const QString M1 = QStringLiteral("AM1A2003.DEV");
const QString M2 = QStringLiteral("AM1A2004.DEV");
const QByteArray OLD_BYTES = "the former export\r\n";

// Where a recording's automatic export goes for a format.
QString OutputName(TBatchWorld& w, TCnvTarget t, const QString& name)
{
    const QMap<QString, QByteArray> ref = w.Headless(t, name);
    return ref.isEmpty() ? QString() : ref.firstKey();
}

class CnvBatch : public ::testing::Test {
protected:
    TVLScriptedMessages messages;
    TVLMessageServiceScope scope{&messages};
};

}  // namespace

// Three recordings: 33, 67 and 100 while the first, second and third are converted;
// eight: 12 during the first (12.5 to even) and 38 during the third. The batch ends with
// 1 only once the last output is complete: while the last converter runs the dialog is
// still open.
TEST_F(CnvBatch, OverallGaugeAndTheEndAfterTheLastRecording)
{
    for (int n : {3, 8}) {
        SCOPED_TRACE(n);
        TBatchWorld w;
        QStringList names;
        for (int i = 1; i <= n; ++i) {
            names << QStringLiteral("AP1234%1.DEV").arg(i, 2, 10, QChar(u'0'));
            w.AddProbe(names.last(), 1200);
        }
        TRunnerRig rig(TCnvTarget::Txt);
        std::map<int, std::set<int>> seen;
        bool lastRanOpen = false;
        bool shot = false;
        const int result = rig.Run(w.List(names), w.Root, false, false, false, {}, [&] {
            TCnvBatch& b = rig.Dlg.Batch;
            if (rig.LastWasStep && b.ActiveSlot()->Cnv().Enabled()) {
                seen[b.fListIdx].insert(rig.Dlg.GaugeCnvAll->Progress());
                if (b.fListIdx == n)
                    lastRanOpen = rig.Dlg.isVisible();
                if (n == 3 && b.fListIdx == 2 && !shot && b.ActiveSlot()->Cnv().fIndexDTA >= 600) {
                    shot = true;
                    VLTest_LookAt(rig.Dlg, QStringLiteral("manager"), QStringLiteral("dialog_convert_progress"));
                    EXPECT_EQ(rig.Dlg.LabelType->text(), QStringLiteral("VLP00 [4660]"));
                    EXPECT_EQ(rig.Dlg.LabelFrom->text(), QStringLiteral("01.03.2021, 14:00:00"));
                    EXPECT_EQ(rig.Dlg.LabelTo->text(), QStringLiteral("02.03.2021, 09:59:00"));
                    EXPECT_FALSE(rig.Dlg.LabelAct->text().isEmpty());
                    EXPECT_GT(rig.Dlg.GaugeCnvFile->Progress(), 0);
                }
            }
            return false;
        });
        EXPECT_EQ(result, 1);
        EXPECT_TRUE(lastRanOpen);
        if (n == 3) {
            EXPECT_EQ(seen[1], std::set<int>{33});
            EXPECT_EQ(seen[2], std::set<int>{67});
            EXPECT_EQ(seen[3], std::set<int>{100});
        } else {
            EXPECT_EQ(seen[1], std::set<int>{12});
            EXPECT_EQ(seen[3], std::set<int>{38});
        }
        EXPECT_EQ(int(w.Exported().size()), n);
        EXPECT_TRUE(messages.Shown.isEmpty());
    }
}

// The longest names a recording carries (28 characters of the widest capital) fit the
// progress dialog, and a long target path keeps its start and its file name.
TEST_F(CnvBatch, TheLongestNamesFitTheProgressDialog)
{
    TBatchWorld w;
    w.AddProbe(P1, 1200);
    const TVLFileListVk& list = w.List({P1});
    const AnsiString widest(28, 'W');
    list.at(0)->sPrjName = widest;
    list.at(0)->sMesName = widest;
    list.at(0)->sRecName = widest;
    TRunnerRig rig(TCnvTarget::Txt);
    bool shot = false;
    rig.Run(list, w.Root, false, false, false, {}, [&] {
        TCnvBatch& b = rig.Dlg.Batch;
        if (!shot && rig.LastWasStep && b.ActiveSlot()->Cnv().Enabled() && b.ActiveSlot()->Cnv().fIndexDTA >= 600) {
            shot = true;
            EXPECT_EQ(rig.Dlg.LabelMessfeld->text(), QString::fromLatin1(widest));
            VLTest_LookAt(rig.Dlg, QStringLiteral("manager"), QStringLiteral("dialog_convert_progress_longest_names"));
        }
        return false;
    });
    EXPECT_TRUE(shot);
}

// Every format on a list of both families writes what its converter writes run headless
// on the same recordings with the same options; a family the format does not take
// writes nothing (passed over silently here).
TEST_F(CnvBatch, EveryFormatWritesWhatItsConverterWritesHeadless)
{
    for (TCnvTarget t : {TCnvTarget::Txt, TCnvTarget::Lmx, TCnvTarget::Xls, TCnvTarget::Usr, TCnvTarget::Hpc}) {
        SCOPED_TRACE(int(t));
        TBatchWorld w;
        w.AddProbe(P1, 300);
        w.AddLogger(M1, 200);
        w.AddProbe(L1, 150);
        // Each family's converter reads its own key.
        w.SetOption("TXT", "QDL", "SepChar", 59);
        w.SetOption("TXT", "WDL", "SepChar", 124);
        w.SetOption("HPC", "WDL", "PrsMode", 2);
        TRunnerRig rig(t);
        const int result = rig.Run(w.List({P1, M1, L1}), w.Root, true, false, false, w.FormatFile);
        EXPECT_EQ(result, 1);
        QMap<QString, QByteArray> expected;
        for (const QString& name : {P1, M1, L1})
            for (auto [file, bytes] : w.Headless(t, name).asKeyValueRange())
                expected.insert(file, bytes);
        const bool takesLoggers = CnvFamilyOf(CnvFormatOf(t), TYPE_ID_WDL00) == TCnvFamily::WDL;
        EXPECT_EQ(expected.size(), takesLoggers ? 3 : 2);
        if (t == TCnvTarget::Xls) {
            // A workbook carries the moment it was made: its sheets and cells are compared.
            EXPECT_EQ(w.Exported().keys(), expected.keys());
            for (const QString& file : expected.keys())
                EXPECT_EQ(VLTest_XlsxDump(w.ExportDir + file), VLTest_XlsxDump(w.RefDir + file)) << qPrintable(file);
        } else {
            EXPECT_EQ(w.Exported(), expected);
        }
        EXPECT_TRUE(messages.Shown.isEmpty());
        if (t == TCnvTarget::Txt) {
            const QByteArray logger = w.Exported().value(OutputName(w, t, M1));
            const QByteArray probe = w.Exported().value(OutputName(w, t, P1));
            EXPECT_TRUE(logger.contains('|') && !logger.contains(';')) << logger.left(400).constData();
            EXPECT_TRUE(probe.contains(';') && !probe.contains('|')) << probe.left(400).constData();
        }
    }
}

// The answers and failures of a batch, each row a list, its switches, the operator's
// answers to the overwrite question and in the save dialog, and what must come of it.
TEST_F(CnvBatch, AnswersAndFailures)
{
    struct TRow {
        const char* What;
        TCnvTarget Target;
        QStringList Names;
        QStringList Former;       // recordings with an export already there
        QStringList Broken;       // recordings without their data file
        bool Skip = false;
        bool Overwrite = false;
        bool FileAuto = true;
        QList<int> Answers;       // to the overwrite question
        QStringList Picks;        // typed into the save dialog (relative to the export folder)
        int Result;
        QStringList Messages;
        QStringList Asked;        // recordings whose output the question named
        QStringList Written;      // outputs with new contents, of recordings or picked names
        QStringList Unchanged;    // former outputs left as they were
    };
    const QString err = QStringLiteral("Fehler bei Datenkonvertierung :\r\n\r\n");
    const QString lmx = QStringLiteral("Daten von diesem Loggertyp können nicht nach Lamarix konvertiert werden.");
    const QString usr = QStringLiteral("Daten von diesem Loggertyp können nicht konvertiert werden.");
    const std::vector<TRow> rows = {
        {"error, skip off", TCnvTarget::Txt, {P1, P2, P3}, {}, {P2}, false, false, true, {}, {}, 2,
         {err + QStringLiteral("Keine Datei mit Messdaten gefunden")}, {}, {P1}, {}},
        {"a logger's error, skip off", TCnvTarget::Txt, {P1, M1, P3}, {}, {M1}, false, false, true, {}, {}, 2,
         {err + QStringLiteral("Keine Datei mit Messdaten gefunden")}, {}, {P1}, {}},
        {"error, skip on", TCnvTarget::Txt, {P1, P2, P3}, {}, {P2}, true, false, true, {}, {}, 1, {}, {}, {P1, P3}, {}},
        {"Korvan in the transfer format, skip off", TCnvTarget::Lmx, {P1, U1, P3}, {}, {}, false, false, true, {}, {}, 1,
         {lmx}, {}, {P1, P3}, {}},
        {"Korvan in the transfer format, skip on", TCnvTarget::Lmx, {P1, U1, P3}, {}, {}, true, false, true, {}, {}, 1,
         {}, {}, {P1, P3}, {}},
        {"Korvan in the user format, skip off", TCnvTarget::Usr, {P1, U1}, {}, {}, false, false, true, {}, {}, 1, {usr},
         {}, {P1}, {}},
        {"Korvan in the user format, skip on", TCnvTarget::Usr, {P1, U1}, {}, {}, true, false, true, {}, {}, 1, {}, {},
         {P1}, {}},
        {"Alle silences that family's converter only", TCnvTarget::Hpc, {P1, M1, P2, M2}, {P1, M1, P2, M2}, {}, false,
         false, true, {mrAll, mrYes, mrYes}, {}, 1, {}, {P1, M1, M2}, {P1, M1, P2, M2}, {}},
        {"Ja replaces, Abbruch ends the batch", TCnvTarget::Hpc, {P1, P2}, {P1, P2}, {}, false, false, true,
         {mrYes, mrCancel}, {}, 2, {}, {P1, P2}, {P1}, {P2}},
        {"Nein, then a cancelled file dialog", TCnvTarget::Txt, {P1, P2}, {P1}, {}, false, false, true, {mrNo}, {}, 2,
         {}, {P1}, {}, {P1}},
        {"Nein, then a name without extension", TCnvTarget::Txt, {P1}, {P1}, {}, false, false, true, {mrNo},
         {QStringLiteral("Brunnen Nord")}, 1, {}, {P1}, {QStringLiteral("Brunnen Nord.txt")}, {P1}},
        {"FileAuto off: the save dialog first", TCnvTarget::Lmx, {P1}, {}, {}, false, false, false, {},
         {QStringLiteral("Mein Export")}, 1, {}, {}, {QStringLiteral("Mein Export.txt")}, {}},
        {"FileAuto with overwrite replaces without a question", TCnvTarget::Txt, {P1, P2}, {P1, P2}, {}, false, true,
         true, {}, {}, 1, {}, {}, {P1, P2}, {}},
    };
    for (const TRow& r : rows) {
        SCOPED_TRACE(r.What);
        messages.Shown.clear();
        TBatchWorld w;
        TVLScriptedPicker picker;
        TVLPickerScope pickerScope(&picker);
        for (const QString& p : r.Picks)
            picker.FileAnswers << QStringList{w.ExportDir + p};
        const char* kind = r.Target == TCnvTarget::Lmx ? "LMX" : r.Target == TCnvTarget::Hpc ? "HPC" : "TXT";
        w.SetOption(kind, "QDL", "FileAuto", r.FileAuto);
        for (const QString& n : r.Names)
            n.at(1) == u'M' ? w.AddLogger(n, 30) : w.AddProbe(n, 30);
        auto out = [&](const QString& n) { return w.ExportDir + OutputName(w, r.Target, n); };
        for (const QString& n : r.Former)
            TCnvFixture::Write(out(n), OLD_BYTES);
        for (const QString& n : r.Broken)
            QFile::remove(GetFullPathOfDTA(w.Root, n.at(1) == u'M' ? ConvertFileNameDEVToWDL(n) : ConvertFileNameDEVToQDL(n)));
        TRunnerRig rig(r.Target);
        QList<int> answers = r.Answers;
        QStringList asked;
        rig.Dlg.Batch.WrnOverwrite = [&](const QString& path) {
            asked << path;
            return answers.isEmpty() ? int(mrCancel) : answers.takeFirst();
        };
        EXPECT_EQ(rig.Run(w.List(r.Names), w.Root, r.Skip, r.Overwrite, false, w.FormatFile), r.Result);
        EXPECT_EQ(CnvTexts(messages), r.Messages);
        QStringList askedFor;
        for (const QString& n : r.Asked)
            askedFor << out(n);
        EXPECT_EQ(asked, askedFor);
        for (const QString& n : r.Written) {
            const QString path = n.endsWith(QLatin1String(".DEV")) ? out(n) : w.ExportDir + n;
            const QByteArray bytes = TCnvFixture::Read(path);
            EXPECT_FALSE(bytes.isEmpty()) << qPrintable(path);
            EXPECT_NE(bytes, OLD_BYTES) << qPrintable(path);
            if (n.endsWith(QLatin1String(".DEV"))) {
                EXPECT_EQ(bytes, w.Headless(r.Target, n).first()) << qPrintable(path);
            }
        }
        for (const QString& n : r.Unchanged)
            EXPECT_EQ(TCnvFixture::Read(out(n)), OLD_BYTES) << qPrintable(n);
        // Every file of the export folder is accounted for: no work file is left.
        EXPECT_EQ(int(w.Exported().size()), int(QSet<QString>(r.Written.begin(), r.Written.end())
                                                    .unite(QSet<QString>(r.Former.begin(), r.Former.end()))
                                                    .size()));
    }
}

// The view switch opens each finished file once, also when a later recording fails;
// a format without viewing opens none.
TEST_F(CnvBatch, ViewOpensEveryFinishedFileOnce)
{
    TBatchWorld w;
    for (const QString& n : {P1, P2, P3})
        w.AddProbe(n, 20);
    QFile::remove(GetFullPathOfDTA(w.Root, ConvertFileNameDEVToQDL(P2)));
    TRunnerRig rig(TCnvTarget::Txt);
    QStringList opened;
    rig.Dlg.Batch.OpenInEditor = [&](const QString& path) { opened << path; };
    EXPECT_EQ(rig.Run(w.List({P1, P2, P3}), w.Root, true, false, true), 1);
    EXPECT_EQ(opened, (QStringList{w.ExportDir + OutputName(w, TCnvTarget::Txt, P1),
                                   w.ExportDir + OutputName(w, TCnvTarget::Txt, P3)}));
}

// An empty list: "Die Liste ist leer." and 7.
TEST_F(CnvBatch, AnEmptyListEndsWithSeven)
{
    TBatchWorld w;
    TRunnerRig rig(TCnvTarget::Hpc);
    EXPECT_EQ(rig.Run(w.List({}), w.Root), 7);
    EXPECT_EQ(CnvTexts(messages), QStringList{QStringLiteral("Die Liste ist leer.")});
}

// Abbruch in the middle of a file: the dialog returns 2, nothing of the batch runs
// afterwards (the timers stay off and ticks do nothing, also once the list is gone),
// the former export is as it was and no work file is left.
TEST_F(CnvBatch, AbbruchInTheMiddleOfAFile)
{
    for (bool button : {true, false}) {
        SCOPED_TRACE(button ? "Abbruch" : "close box");
        TBatchWorld w;
        w.AddProbe(P1, 20);
        w.AddProbe(P2, 6000);
        w.SetOption("TXT", "QDL", "Overwrite", true);
        const QString former = w.ExportDir + OutputName(w, TCnvTarget::Txt, P2);
        const QByteArray first = w.Headless(TCnvTarget::Txt, P1).first();
        TCnvFixture::Write(former, OLD_BYTES);
        TRunnerRig rig(TCnvTarget::Txt);
        int changes = 0;
        // The job list of its own, freed right after the dialog has returned.
        TVLFileListVk copies;
        for (const TVLFileListItemVk* item : w.List({P1, P2})) {
            auto* c = new TVLFileListItemVk;
            CopyFileListItemVk(item, c);
            copies << c;
        }
        const int open = rig.Run(copies, w.Root, false, false, false, {}, [&] {
            return rig.Dlg.Batch.fListIdx == 2 && rig.Dlg.Batch.ActiveSlot()->Cnv().fIndexDTA > 0;
        });
        ASSERT_EQ(open, -1);
        rig.Dlg.Batch.OnChange = [&] { ++changes; };
        const TVLCnvBase& cnv = rig.Dlg.Batch.ActiveSlot()->Cnv();
        const qint64 at = cnv.fIndexDTA;
        if (button)
            rig.Dlg.BtnCancel->click();
        else
            rig.Dlg.close();
        EXPECT_EQ(rig.Dlg.result(), 2);
        qDeleteAll(copies);
        copies.clear();
        EXPECT_FALSE(cnv.Enabled());
        EXPECT_FALSE(rig.Act.IsActive());
        EXPECT_FALSE(rig.Next.IsActive());
        EXPECT_FALSE(rig.Act.Fire());
        EXPECT_FALSE(rig.Next.Fire());
        rig.Dlg.Batch.TimActionTimer();
        rig.Dlg.Batch.TimerNextTimer();
        EXPECT_EQ(cnv.fIndexDTA, at);
        EXPECT_EQ(changes, 0);
        const QMap<QString, QByteArray> files = w.Exported();
        EXPECT_EQ(files.size(), 2);
        EXPECT_EQ(files.value(VL_NameOf(former)), OLD_BYTES);
        EXPECT_EQ(files.value(OutputName(w, TCnvTarget::Txt, P1)), first);
    }
}

// Bad input ends that recording with its text (or passes it over with skip), keeps the
// outputs of the recordings before it and lets the batch go on: a recording without its
// device file or with a damaged one, a user format that is missing or names nothing, an
// output folder that cannot be made.
TEST_F(CnvBatch, BadInputEndsThatRecording)
{
    struct TRow {
        const char* What;
        TCnvTarget Target;
        std::function<void(TBatchWorld&)> Break;
        QStringList Fails;
        QString Text;
    };
    const TRow rows[] = {
        {"device file missing", TCnvTarget::Txt, [](TBatchWorld& w) { QFile::remove(GetFullPathOfDEV(w.Root, P2)); },
         {P2}, QStringLiteral("DEV Datei enthält keine Sensoren")},
        {"device file damaged", TCnvTarget::Hpc,
         [](TBatchWorld& w) { TCnvFixture::Write(GetFullPathOfDEV(w.Root, P2), "QDL5"); }, {P2},
         QStringLiteral("DEV Datei enthält keine Sensoren")},
        {"data file unreadable", TCnvTarget::Lmx,
         [](TBatchWorld& w) {
             const QString dta = GetFullPathOfDTA(w.Root, ConvertFileNameDEVToQDL(P2));
             QFile::remove(dta);
             QDir().mkpath(dta);
         },
         {P2}, QStringLiteral("Keine Datei mit Messdaten gefunden")},
        {"user format missing", TCnvTarget::Usr, [](TBatchWorld& w) { QFile::remove(w.FormatFile); }, {P1, P2, P3},
         QStringLiteral("Formatdatei fehlt oder ist fehlerhaft")},
        {"user format without elements", TCnvTarget::Usr,
         [](TBatchWorld& w) { TCnvFixture::Write(w.FormatFile, "[Main]\r\nName=\"leer\"\r\n"); }, {P1, P2, P3},
         QStringLiteral("Formatdatei fehlt oder ist fehlerhaft")},
        {"output folder cannot be made", TCnvTarget::Lmx,
         [](TBatchWorld& w) {
             TCnvFixture::Write(w.W.Home.Root() + "/blocked", "a file");
             w.SetOption("LMX", "QDL", "Path", w.W.Home.Root() + "/blocked/export/");
         },
         {P1, P2, P3}, QStringLiteral("Fehler beim Schreiben der Datei")},
    };
    for (const TRow& r : rows) {
        for (bool skip : {false, true}) {
            SCOPED_TRACE(std::string(r.What) + (skip ? ", skip" : ""));
            messages.Shown.clear();
            TBatchWorld w;
            const QStringList names = {P1, P2, P3};
            for (const QString& n : names)
                w.AddProbe(n, 10);
            QMap<QString, QByteArray> expected;
            for (const QString& n : names) {
                if (r.Fails.contains(n)) {
                    if (!skip)
                        break;
                    continue;
                }
                expected.insert(w.Headless(r.Target, n));
            }
            r.Break(w);
            TRunnerRig rig(r.Target);
            EXPECT_EQ(rig.Run(w.List(names), w.Root, skip, false, false, w.FormatFile), skip ? 1 : 2);
            EXPECT_EQ(CnvTexts(messages),
                      skip ? QStringList() : QStringList{QStringLiteral("Fehler bei Datenkonvertierung :\r\n\r\n") + r.Text});
            EXPECT_EQ(w.Exported(), expected);
        }
    }
}
