// A viewer without its window: the environment, the command line, the file set of the
// recording, the action table, the data and event-log files with the value table and
// protocol drawn from them, and the start and load sequence both viewers follow. The
// family's library derives from it and fills in the steps that differ (reading the
// device file, the record size, the caption, the recording page, the table's columns,
// opening the data). It draws through IViewerView, so it runs and is tested without a
// window.
#pragma once

#include "ProbeRun.h"

#include <QFileInfo>
#include <QObject>
#include <QString>
#include <memory>
#include <vector>

#include "ProbeActionTable.h"
#include "ViewerFilterOptions.h"
#include "VLCommandLine.h"
#include "VLEnv.h"
#include "VLPrinter.h"
#include "VLFiles.h"
#include "ViewerFileSet.h"
#include "ViewerParams.h"
#include "ViewerPrint.h"
#include "ViewerView.h"
#include "ViewerWindowSpec.h"

// What the start came to, as the start-up report tells it.
inline const QString kViewerLoadOK = QStringLiteral("OK");
inline const QString kViewerLoadEmpty = QStringLiteral("empty");
inline const QString kViewerInvalidFile = QStringLiteral("Invalid file");
inline const QString kViewerNoData = QStringLiteral("Keine Messdaten gefunden !");
// The device file's record size does not fit its channels or its data file (%1 the
// device file, %2 the data file): shown as they are, neither is changed.
// Records of a file (%2) set aside at load: their number (%1) and the side file (%3).
inline const QString kViewerRecordsSetAside =
    QStringLiteral("%1 ungültige Datensätze aus %2 wurden in die Datei %3 verschoben.");
// No record of the file (%1) passed the check at load.
inline const QString kViewerNoValidRecord =
    QStringLiteral("Keiner der Datensätze in %1 ist gültig. Die Datei bleibt unverändert.");
inline const QString kViewerRecSizeMisfit =
    QStringLiteral("Die Datensatzgröße der Gerätedatei %1 passt nicht zur Datendatei %2.\r\n"
                   "Die Dateien werden nicht geprüft und bleiben unverändert.");

class TVLGridDTABase;
class TVLGridLOGBase;
class TVLFilter;

class TViewerCore : public QObject {
    Q_OBJECT
public:
    TViewerCore(TViewerFamily family, const TVLCommandLine& commandLine, std::vector<TProbeActionDef> actions,
                QObject* owner = nullptr);
    ~TViewerCore() override;

    // The window drawn on (not owned); without one nothing is drawn.
    void SetView(IViewerView* view);
    IViewerView& View() { return *fView; }

    const TViewerFamily Family;
    TVLEnv ENV;
    const TVLCommandLine CommandLine;
    TViewerParams Params;
    TViewerFileSet Files;
    TProbeActionTable Actions;
    // The recording's data and event-log files (the data file's path may name the
    // filtered file while that is shown).
    TVLFileDTA MainDTA;
    TVLFileLOG MainLOG;
    // A data file has been opened.
    bool IsOK = false;
    bool IsGraphBlackBG = false;
    // Empty until the start has run.
    QString LoadResult;

    bool IsAdmin() const { return Params.IsAdmin; }
    // The device file was read: the recording is shown.
    bool IsLoaded() const { return fLoaded; }

    virtual TViewerWindowSpec WindowSpec() const = 0;
    // "QDL Viewer", "WDL Viewer".
    virtual QString ProductName() const = 0;
    // "Limnex Vk Viewer  V " + the program's version.
    static QString ProgramInfo();
    // "Version " + the program's version with its build number.
    static QString AboutVersion();

    virtual void SetDefaults();
    void GetCommandLineParams();
    // The start sequence of the window's first showing: program title and size, the
    // suite's folders and settings, the command line, the tool bars, the recording page,
    // and the recording when one is named; then the start-up report.
    void FormShow();
    // File set, device file, cleaning of the data and event-log files, caption,
    // recording page and data.
    void LoadFiles();
    // Opens the data file anew and redraws what depends on it (also "&Aktualisieren").
    virtual void UpdateFromFile() = 0;
    // The data file is open, or there and empty: the value table can be shown.
    bool DataOpen() const;
    // The data file holds a record: the graph can be shown.
    bool HasRecords() const { return MainDTA.IsInitDone() && MainDTA.NumOfRec() > 0; }
    // The value table, hidden without an open data file: its columns anew from the
    // stored table options (rebuild), or only their units and settings refreshed.
    void DrawTable(bool rebuild);
    // The protocol, hidden without an open data file or without an event log.
    void DrawReport();
    // A left click on the value table's header over a column.
    virtual void TableHeaderClicked(int column) = 0;
    // The stored table options changed: the table's columns anew.
    virtual void TableOptionsChanged() { DrawTable(true); }
    // The models of the value table and the protocol.
    virtual TVLGridDTABase& DataTable() = 0;
    virtual TVLGridLOGBase& ReportTable() = 0;

    // The handler of an action of the table by name; empty for one the library leaves
    // to the window (dialogs, the about box).
    virtual TProbeRun Handler(const QString& action);
    // Runs it; false when there is none.
    bool Execute(const QString& action);

    // The viewer's printer wrapper on the program's printer, in 0.1 mm with margins of
    // 12.7 mm.
    TVLPrint ATPrint;
    // The print after the options dialog's OK: the window's graph print (empty: none),
    // then the family's table and event-log prints. Returns the jobs printed.
    int PrintData(const TViewerPrintOptions& options, const TViewerPrintJob& graph);

    // ---- the record filter; a family whose window has no filter switch never offers it ----
    // The filtered data file is there and not empty: the filtered view is offered.
    bool IsFDLExists = false;
    bool IsFilterShown() const { return Actions.Checked(QStringLiteral("ShowFilterQDL")); }
    // Offers the filtered view (unticked, the data file shown) when the filtered file
    // holds records, else hides it; after every load and filter job.
    void CheckForFDL();
    // The filter action set up for a job on the data file, writing the filtered file.
    void SetFilterJob(const TViewerFilterOptions& options, TVLFilter& filter) const;
    // The outcome of a filter run (its modal result: 1 done) told to the operator.
    void FilterFinished(int result);

protected:
    // Validates and reads the device file into the model; false: "Invalid file".
    virtual bool ReadDevice() = 0;
    // The device file of the file set checked and read into the family's model.
    template <class TDev, class TTarget>
    bool ReadDeviceFile(TDev& dev, TTarget& target)
    {
        dev.SetPath(Files.DEV.Path);
        dev.SetNameAndExt(Files.DEV.Name);
        return QFileInfo(Files.DEV.Path).isFile() && dev.IsValid() && dev.Init() && target.ReadFromFile(Files.DEV.Path);
    }
    // The models of the table and the protocol bound to the data and event-log files.
    void BindTables();
    // Opens the data file at MainDTA's path, an empty one with no record; a missing or
    // unreadable one tells the operator that there are no data. False then.
    bool OpenDataFile();
    // The family's columns and settings of the value table, before it repaints.
    virtual void FillTable(bool rebuild) = 0;
    // Bytes of a stored record with its time.
    virtual int DataRecSize() const = 0;
    // ValidateFileV6 of the data file at load (its result); the families gather the
    // channels' value ranges in the same read.
    virtual qint32 ValidateDataFile() = 0;
    // The device file's record size is one its recorded channels give.
    virtual bool RecSizeFits() const = 0;
    virtual QString CaptionText() const = 0;
    virtual void DrawRecordingPage() = 0;
    // After UpdateFromFile in LoadFiles.
    virtual void AfterLoad() {}
    // After a successful LoadFiles in FormShow (the graph's thinned drawing).
    virtual void AfterStart() {}
    // The family's table and event-log print jobs; empty when there is nothing to print.
    virtual TViewerPrintJob TablePrintJob() { return {}; }
    virtual TViewerPrintJob ReportPrintJob() { return {}; }
    // The error box, then the window closes.
    void Fail(const QString& text);
    // The start-up report: keys, project, device file, files and what loading came to.
    void ReportStart() const;

private:
    std::unique_ptr<TViewerNullView> fNullView;
    IViewerView* fView;
    bool fLoaded = false;
    bool fFailed = false;
};
