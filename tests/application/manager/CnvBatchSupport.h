// What the batch conversion tests share: a project folder with probe and logger
// recordings made by the converter tests' fixtures, job lists of them, the export
// options of every format pointed at one export folder, the same converters run
// headless as the reference, and a runner dialog stepped on manual timers.
#pragma once

#include <QByteArray>
#include <QMap>
#include <QString>
#include <QStringList>
#include <functional>

#include "../../VLLibBase/convert/CnvFixture.h"
#include "../../VLLibBase/convert/WdlFixture.h"
#include "CnvToNDlg.h"
#include "ManagerVkCnvFormats.h"
#include "VLActionTimer.h"
#include "VLListDeclVk.h"
#include "VLMessageService.h"
#include "VLTicker.h"

class TBatchWorld {
public:
    // With AActiveProject the project is the active one of the settings, as the main
    // window finds it.
    explicit TBatchWorld(bool AActiveProject = false);
    ~TBatchWorld();
    TBatchWorld(const TBatchWorld&) = delete;
    TBatchWorld& operator=(const TBatchWorld&) = delete;

    TCnvFixture Q;  // probe recordings
    TWdlFixture W;  // logger recordings; the test's settings and documents are its home's
    QString Root;       // the project, ends in "/"
    QString ExportDir;  // where every format writes, ends in "/"
    QString RefDir;     // where the reference runs write, ends in "/"
    QString FormatFile; // a user format of the setup folder

    // A probe-family recording of ARecords records, one a minute from 1 March 2021
    // 14:00: its device file name ("AP123405.DEV"; the second character gives the
    // family: P, L, U) with a level channel that has a depth-to-water reference and a
    // temperature channel.
    void AddProbe(const QString& AName, int ARecords);
    // A logger recording ("AM1A2003.DEV") with an analog input and a probe.
    void AddLogger(const QString& AName, int ARecords);
    // The job list of these recordings, in this order (the world frees it).
    const TVLFileListVk& List(const QStringList& ANames);
    // Stores every format's options of both families with the export folder; FileAuto
    // and the other fields at their defaults.
    void StoreOptions();
    // Changes one stored option of a format and family.
    void SetOption(const char* AKind, const char* AFamily, const char* AName, const QVariant& AValue);

    // The file the same converter writes run headless on the recording, by the stored
    // options, into RefDir: its bytes, keyed by its name.
    QMap<QString, QByteArray> Headless(TCnvTarget ATarget, const QString& AName);
    // The export folder's files with their bytes (work files too).
    QMap<QString, QByteArray> Exported() const;

private:
    TVLFileListVk fList;
};

// A runner dialog on manual timers: shown, then stepped until it closes (or AStop says
// so after a step); the modal result, -1 when it is still open.
struct TRunnerRig {
    TVLManualTimer Act;  // made before the dialog, which uses them to its end
    TVLManualTicker Next;
    TCnvToNDlgForm Dlg;
    int Steps = 0;
    bool LastWasStep = false;  // the last tick was a converter step

    explicit TRunnerRig(TCnvTarget ATarget);
    int Run(const TVLFileListVk& AList, const QString& ARoot, bool ASkip = false, bool AOverwrite = false,
            bool AView = false, const QString& AFormatFile = QString(), const std::function<bool()>& AStop = {});
    // Steps on after a stop.
    int Continue(const std::function<bool()>& AStop = {});
};

// The texts of the messages shown, in order.
QStringList CnvTexts(const TVLScriptedMessages& AMessages);
