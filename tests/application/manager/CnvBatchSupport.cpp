/*
 * Builds a project of probe (QDL) and logger (WDL) recordings, produces reference conversions of
 * them one at a time, and steps a batch dialog through the same work. TBatchWorld writes the
 * recordings and stores the export options under the settings keys that Headless reads back for
 * its own runs. Headless writes into RefDir and the options name ExportDir, so both results exist
 * side by side and compare as maps from file name to content. TRunnerRig replaces the batch's
 * timers with ones fired by hand, which lets a test halt between two steps and go on with
 * Continue.
 */
#include "CnvBatchSupport.h"

#include <QCoreApplication>
#include <QDir>
#include <QVariant>

#include "ManagerTestSupport.h"
#include "VLCnvHpcQDL.h"
#include "VLCnvHpcWDL.h"
#include "VLCnvIniFile.h"
#include "VLCnvLmxQDL.h"
#include "VLCnvQDL.h"
#include "VLCnvRun.h"
#include "VLCnvTxtQDL.h"
#include "VLCnvTxtWDL.h"
#include "VLCnvUsrQDL.h"
#include "VLCnvXls.h"
#include "VLCnvXlsQDL.h"
#include "VLCnvXlsWDL.h"
#include "VLDecl.h"
#include "VLEnv.h"
#include "VLFileIO.h"
#include "VLFiles.h"
#include "VLOptCnv.h"
#include "VLOptCnvHpcQDL.h"
#include "VLOptCnvHpcWDL.h"
#include "VLOptCnvLmxQDL.h"
#include "VLOptCnvTxtQDL.h"
#include "VLOptCnvTxtWDL.h"
#include "VLOptCnvUsrQDL.h"
#include "VLOptCnvXlsQDL.h"
#include "VLOptCnvXlsWDL.h"
#include "VLSectionTOC.h"
#include "VLSettings.h"
#include "VLWorkbook.h"

namespace {

// Indexed by the numeric value of TCnvTarget in Headless, so the order must match that
// enumeration.
const char* const KINDS[] = {"TXT", "LMX", "XLS", "USR", "HPC"};

quint8 typeOfName(const QString& AName)
{
    // The second character of a device name carries its type, so names need at least two
    // characters. Any letter not listed gives TYPE_ID_VLP00.
    switch (AName.at(1).toLatin1()) {
    case 'L': return TYPE_ID_VLL10;
    case 'U': return TYPE_ID_KRV10;
    case 'B': return TYPE_ID_VLP10;
    default: return TYPE_ID_VLP00;
    }
}

QMap<QString, QByteArray> filesOf(const QString& AFolder)
{
    QMap<QString, QByteArray> files;
    const QDir dir(AFolder);
    // Hidden and system files are included so that a leftover of either sort shows up as a
    // difference; subfolders are not entered.
    for (const QString& name : dir.entryList(QDir::Files | QDir::Hidden | QDir::System))
        files.insert(name, TCnvFixture::Read(dir.filePath(name)));
    return files;
}

// One run of a probe-family converter as the conversion tests run it.
template <class TCnv, class TOpt>
QString runQdl(const QString& ARoot, const QString& AName, const QString& AKey, const QString& AOut,
               const std::function<void(TCnv&)>& AJob = {})
{
    // The converter receives plain addresses of the model and the sections, so both have to live
    // until the run has returned.
    TVLTarget model;
    TCnv cnv;
    TVLFileLOG log;
    TVLTOCSectionList sections;
    cnv.fTarget = &model;
    cnv.fTOCSectionList = &sections;
    cnv.fRootDTA = ARoot;
    cnv.fNameDEV = AName;
    cnv.fRootTXT = AOut;
    // A reference made before is replaced.
    cnv.fOverwrite = true;
    bool toc = false;
    // Decided at compile time for each converter. One without FileAuto in its options skips this
    // block and has to receive its options through AJob.
    if constexpr (requires { cnv.fOptions.FileAuto; }) {
        cnv.fOptions = OPT_ForRun<TOpt>(AKey, false);
        toc = cnv.fOptions.TOCSection;
        if constexpr (requires { cnv.fNameExt = cnv.fOptions.Extension; })
            cnv.fNameExt = cnv.fOptions.Extension;
    }
    // Runs after the stored options are loaded, so what the job sets replaces them and is not
    // overwritten.
    if (AJob)
        AJob(cnv);
    // Read once more, because the job may just have supplied the options; the sections below are
    // loaded according to this final value.
    if constexpr (requires { cnv.fOptions.NameOptions; })
        toc = cnv.fOptions.TOCSection;
    CNV_LoadTOCSections(sections, log, ARoot, AName, toc);
    // Any result other than 1 gives an empty path, which Headless turns into an empty map.
    return CNV_RunHeadless(cnv) == 1 ? cnv.fPathTXT : QString();
}

// One run of a logger-family converter.
template <class TCnv, class TOpt>
QString runWdl(const QString& ARoot, const QString& AName, const QString& AKey, const QString& AOut,
               const std::function<void(TCnv&)>& AJob = {})
{
    // Works like the probe run, but options are loaded for every converter and there are no
    // sections to load.
    TVLTarget_WDLV2 model;
    TCnv cnv;
    cnv.fTarget = &model;
    cnv.fRootDTA = ARoot;
    cnv.fNameDEV = AName;
    cnv.fRootTXT = AOut;
    cnv.fOverwrite = true;
    cnv.fOptions = OPT_ForRun<TOpt>(AKey, false);
    if (AJob)
        AJob(cnv);
    return CNV_RunHeadless(cnv) == 1 ? cnv.fPathTXT : QString();
}

}  // namespace

TBatchWorld::TBatchWorld(bool AActiveProject)
{
    Root = AActiveProject ? MakeActiveProject(W.Home.Documents(), QStringLiteral("Brunnenfeld"))
                          : W.Home.Root() + QStringLiteral("/project/");
    ExportDir = W.Home.Root() + QStringLiteral("/export/");
    RefDir = W.Home.Root() + QStringLiteral("/reference/");
    // The folders must exist before a device or a reference is saved into them. Both fixtures
    // point at the same Root, so probes and loggers lie in one project.
    QDir().mkpath(Root);
    QDir().mkpath(ExportDir);
    QDir().mkpath(RefDir);
    Q.Root = Root;
    Q.ExportDir = ExportDir;
    W.Root = Root;
    W.ExportDir = ExportDir;

    Q.SetSite("MESSFELD NORD", "GWM 12", "FRUEHJAHR", 12.5, 11.0);
    // The order of the channels is the order of the values in each record that AddProbe writes:
    // level, then temperature.
    Q.AddChannel(SENSOR_ID_LVL, UNIT_ID_LVL_MM, 60000, 0, 60000);
    Q.AddChannel(SENSOR_ID_TMP, UNIT_ID_TMP_C1000, 50000, -5000, 45000);
    Q.SetReference(0, 500, 200);

    W.SetRecording("MESSFELD SUED", "GWM 3", "SOMMER");
    W.AddAI("ZUFLUSS", "m3/h", 0, 10);
    W.AddProbe(0, "Brunnen 1", 100, 99.5);
    // AddProbeChannel returns the channel it made, which SetParams needs. With the analogue input
    // added first, a logger record holds three values: input, level, temperature.
    W.SetParams(W.AddProbeChannel(0, SENSOR_ID_LVL, UNIT_ID_LVL_MM, 60000, 0, 60000, UNIT_ID_LVL_CM), 50000, 20000);
    W.AddProbeChannel(0, SENSOR_ID_TMP, UNIT_ID_TMP_C1000, 50000, -5000, 45000, UNIT_ID_TMP_C);

    TVLEnv env;
    env.FindAndSetSetupPath();
    FormatFile = env.sPathSetup + QStringLiteral("mein format.lfw");
    // A header line with the measuring point, then date, time and level a record.
    auto elem = [](int type, const char* text = "", const char* format = "", int unit = 0, int prec = 0) {
        TCnvElem e;
        e.iType = type;
        e.sText = QString::fromUtf8(text);
        e.sFormat = QString::fromUtf8(format);
        e.iUnit = unit;
        e.iPrec = prec;
        return e;
    };
    TCnvElemList line;
    TCnvRowList rows;
    rows.push_back(std::make_unique<TCnvElemList>());
    CNV_Append(*rows.back(), elem(CNV_TEXT, "Messstelle;"));
    CNV_Append(*rows.back(), elem(CNV_MESSSTELLE));
    CNV_Append(line, elem(CNV_DATE, "", "dd.mm.yyyy"));
    CNV_Append(line, elem(CNV_SEPARATOR, ";"));
    CNV_Append(line, elem(CNV_TIME, "", "hh:nn:ss"));
    CNV_Append(line, elem(CNV_SEPARATOR, ";"));
    CNV_Append(line, elem(CNV_PUS, "", "", UNIT_ID_LVL_M, 2));
    TVLCnvIniFile format;
    // A constructor cannot use gtest's fatal assertions, and without the format file the
    // user-format runs would have nothing to work with, so the process ends here.
    if (!format.SaveToFile(FormatFile, QStringLiteral("Datum Zeit Pegel"), line, rows, false))
        qFatal("cannot write the user format");
    // Comes after ExportDir is set, since that folder is what gets stored.
    StoreOptions();
}

TBatchWorld::~TBatchWorld()
{
    qDeleteAll(fList);
}

void TBatchWorld::AddProbe(const QString& AName, int ARecords)
{
    // Q is shared by all probes, so name and type are set anew before each save; the data written
    // below belongs to the name set last.
    Q.NameDEV = AName;
    Q.Dev.MAIN.iTypeID = typeOfName(AName);
    Q.SaveDevice();
    std::vector<TCnvRec> recs;
    // One record a minute from 14:00, with a level that climbs by one and starts over after 700
    // records: record 699 holds 5699 and record 700 holds 5000 again. The values stay in range
    // however many records are asked for.
    for (int i = 0; i < ARecords; ++i)
        recs.push_back({CnvLimn(2021, 3, 1, 14, 0, 0) + quint32(60 * i), {quint16(5000 + i % 700), 25000}});
    Q.WriteData(recs);
}

void TBatchWorld::AddLogger(const QString& AName, int ARecords)
{
    W.NameDEV = AName;
    W.SaveDevice();
    std::vector<TWdlRec> recs;
    // As for the probes, with a period of 500: the level runs from 1230 to 1729 and then begins
    // again.
    for (int i = 0; i < ARecords; ++i)
        recs.push_back({WdlLimn(2021, 3, 1, 14, 0, 0) + quint32(60 * i), 0, {10000, quint16(1230 + i % 500), 25000}});
    W.WriteData(recs);
}

const TVLFileListVk& TBatchWorld::List(const QStringList& ANames)
{
    // The list owns its items, and each call replaces them. A reference from an earlier call
    // therefore shows the new names, and items taken from it are gone.
    qDeleteAll(fList);
    fList.clear();
    for (const QString& name : ANames) {
        auto* item = new TVLFileListItemVk;
        item->sFileName = name;
        item->sPrjName = name.at(1) == u'M' ? "MESSFELD SUED" : "MESSFELD NORD";
        item->sMesName = "GWM 12";
        item->sRecName = "FRUEHJAHR";
        fList.append(item);
    }
    return fList;
}

void TBatchWorld::StoreOptions()
{
    // Stores the folder for every pairing of kind and family, so no run falls back to a default
    // folder.
    for (const char* kind : KINDS)
        for (const char* family : {"QDL", "WDL"})
            SetOption(kind, family, "Path", ExportDir);
}

void TBatchWorld::SetOption(const char* AKind, const char* AFamily, const char* AName, const QVariant& AValue)
{
    TVLSettings s(CNV_OptionsKey(QLatin1String(AKind), QLatin1String(AFamily)));
    const QString name = QLatin1String(AName);
    // The type of the variant chooses how the value is stored. Types other than bool and int, a
    // double for instance, are written as text.
    if (AValue.typeId() == QMetaType::Bool)
        s.WriteBool(name, AValue.toBool());
    else if (AValue.typeId() == QMetaType::Int)
        s.WriteInteger(name, AValue.toInt());
    else
        s.WriteString(name, AValue.toString());
}

QMap<QString, QByteArray> TBatchWorld::Headless(TCnvTarget ATarget, const QString& AName)
{
    const bool wdl = AName.at(1) == u'M';
    // M as the second letter marks a logger, as it does in List. The key is built the same way as
    // in StoreOptions, so options set there apply here.
    const QString key = CNV_OptionsKey(QLatin1String(KINDS[int(ATarget)]), wdl ? "WDL" : "QDL");
    QString path;
    switch (ATarget) {
    case TCnvTarget::Txt:
        path = wdl ? runWdl<TVLCnvTxtWDL, TVLOptCnvTxtWDL>(Root, AName, key, RefDir)
                   : runQdl<TVLCnvTxtQDL, TVLOptCnvTxtQDL>(Root, AName, key, RefDir);
        break;
    case TCnvTarget::Lmx:
        // LMX and USR go through the probe converters whatever the name says, so they are to be
        // asked for with a probe's name.
        path = runQdl<TVLCnvLmxQDL, TVLOptCnvLmxQDL>(Root, AName, key, RefDir);
        break;
    case TCnvTarget::Usr: {
        TCnvElemList items;
        TCnvRowList rows;
        QString name;
        bool comma = false;
        TVLCnvIniFile format;
        // The format is read back from the file instead of being reused from the constructor, so
        // the reference depends on what was really stored.
        format.ReadFromFile(FormatFile, name, items, rows, comma);
        path = runQdl<TVLCnvUsrQDL, TVLOptCnvUsrQDL>(Root, AName, key, RefDir, [&](TVLCnvUsrQDL& cnv) {
            // The converter is handed the addresses of items and rows; they are declared outside
            // the lambda to outlast the run.
            cnv.SetJob(OPT_UsrQDLForRun(key, false), &items, &rows, comma);
        });
        break;
    }
    case TCnvTarget::Hpc:
        if (wdl) {
            path = runWdl<TVLCnvHpcWDL, TVLOptCnvHpcWDL>(Root, AName, key, RefDir);
        } else {
            path = runQdl<TVLCnvHpcQDL, TVLOptCnvHpcQDL>(Root, AName, key, RefDir);
        }
        break;
    case TCnvTarget::Xls: {
        // A workbook of its own for the run, with the sheets of the options; the
        // spreadsheet kinds take their folder from the options alone.
        TVLWorkbook book;
        // Passed as the job, so it runs once the options are loaded. Any earlier, the stored
        // ExportDir would replace the folder set here and the reference would land among the
        // exported files.
        auto prepare = [this, &book](auto& cnv) {
            cnv.fOptions.Path = RefDir;
            cnv.fExcel = &book;
            if (!CNV_CreateWorkbook(book, cnv.fOptions.Header))
                qFatal("cannot create a workbook");
        };
        path = wdl ? runWdl<TVLCnvXlsWDL, TVLOptCnvXlsWDL>(Root, AName, key, RefDir, prepare)
                   : runQdl<TVLCnvXlsQDL, TVLOptCnvXlsQDL>(Root, AName, key, RefDir, prepare);
        break;
    }
    }
    QMap<QString, QByteArray> out;
    // Keyed by the bare file name, so the entry matches the one Exported gives for the same file
    // in the other folder.
    if (!path.isEmpty())
        out.insert(VL_NameOf(path), TCnvFixture::Read(path));
    return out;
}

QMap<QString, QByteArray> TBatchWorld::Exported() const
{
    return filesOf(ExportDir);
}

TRunnerRig::TRunnerRig(TCnvTarget ATarget) : Dlg(ATarget)
{
    // From here on the batch advances when Continue fires one of these timers, not with the
    // passing of time.
    Dlg.Batch.SetTimers(&Act, &Next);
}

int TRunnerRig::Run(const TVLFileListVk& AList, const QString& ARoot, bool ASkip, bool AOverwrite, bool AView,
                    const QString& AFormatFile, const std::function<bool()>& AStop)
{
    Dlg.Batch.fRootDTA = ARoot;
    Dlg.SetData(&AList, AFormatFile, true, AOverwrite, ASkip, 0, 0x7FFFFFFF, AView);
    // Set before the dialog is shown, so a result from an earlier run cannot pass for the new one.
    Dlg.setResult(-1);
    Dlg.show();
    return Continue(AStop);
}

int TRunnerRig::Continue(const std::function<bool()>& AStop)
{
    while (Dlg.isVisible()) {
        // Act is preferred while it is active, and Next is tried otherwise. When Next has nothing
        // to fire either, the batch waits for something else and the loop ends, without counting a
        // step.
        LastWasStep = Act.IsActive();
        if (LastWasStep)
            Act.Fire();
        else if (!Next.Fire())
            break;
        ++Steps;
        // Asked after each fired timer. Stopping leaves the dialog open and returns -1, so the
        // test can act on the halted batch and call Continue again.
        if (AStop && AStop())
            return Dlg.isVisible() ? -1 : Dlg.result();
    }
    // A batch that ended while it was being shown closes once the event loop runs.
    QCoreApplication::processEvents();
    // -1 means the dialog is still open; any other value is the result it closed with.
    return Dlg.isVisible() ? -1 : Dlg.result();
}

QStringList CnvTexts(const TVLScriptedMessages& AMessages)
{
    QStringList t;
    for (const TVLMessageRequest& r : AMessages.Shown)
        t << r.Text;
    return t;
}
