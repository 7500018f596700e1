// The launcher of every program of the suite: which program each launch action starts,
// the device chosen from the device database for the device programs, the argument
// list each program receives (one argument per key, never a shell), and how a start
// is reported. The manager neither waits for nor watches what it started.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

#include "VLListDeclVk.h"

class TVLDbsModul;
class TVLEnv;
class TVLLog;
class TVLTrace;
struct TManagerParams;

// The program file of every launch, resolved from the program paths of the settings.
struct TManagerProgramPaths {
    QString sExeForConnect;
    QString sExeForProbes;
    QString sExeForKestro;
    QString sExeForWDL_V2;
    QString sExeForWDL_V3;
    QString sExeForHandheld;
    QString sExeForCalib;
    QString sExeForDatabase;
    QString sExeForViewerQDL;
    QString sExeForViewerWDL;
    QString sExeForTextEditor;

    // Each path of the settings through TVLEnv::ExeFilePath: a bare name lies beside
    // the manager.
    void FromEnv(const TVLEnv& env);
};

// The device chosen in the device dialog.
struct TManagerDevChoice {
    quint8 TypeID = 0;
    quint16 SerialID = 0;
    int DevIndex = 0;
    int ApIndex = 0;
};

// Shows the device dialog on the device table as the launcher has filtered it and
// returns its result (1 OK, 6 skipped, anything else cancelled); the choice is filled
// on OK.
using TManagerDeviceChooser = std::function<int(const QString& caption, const QString& header,
                                                const QString& okText, bool withSkip, TManagerDevChoice& choice)>;

// Which launch actions can run: their program files exist.
struct TManagerExeAvailability {
    bool ConnectAndBUS = false;
    bool Handheld = false;
    bool WDL_V2 = false;
    bool WDL_V3 = false;
    bool Calib = false;
    bool Database = false;
};

class TManagerLauncher {
public:
    TManagerLauncher(const TManagerParams& params, const TManagerProgramPaths& paths, const TVLEnv& env,
                     TVLDbsModul& dbs, TVLLog& log, TVLTrace& trace);

    TManagerDeviceChooser Chooser;

    // ---- Pieces of the argument lists ----
    static QStringList DeviceKeys(const TManagerDevChoice& choice);
    // ADMIN=TRUE in admin mode, then TRACE=n when the trace level is above 0.
    QStringList AdminAndTraceKeys() const;
    // PRJROOT=, PRJNAME=, PRJINFO= of the active project, each one argument whatever
    // blanks it holds.
    QStringList ProjectKeys() const;
    // The access point's address of the database row: IP= and PORT= for TCP/IP, the
    // port name for a serial port; empty for an access point that is not there.
    QStringList AccessKeys(int apIndex) const;
    QStringList ViewerKeys(const TVLFileListItemVk& item) const;
    // The device program for a device type: 9 Kestro, 58 the multi-channel logger, 59
    // its next generation, any other the probe program.
    QString ProgramOfType(quint8 typeID) const;

    // ---- Launch actions; true when a program was started ----
    bool ExeBUSExecute();
    bool ExeWDL_V2Execute();
    bool ExeConnectExecute();
    bool ExeHandheldExecute();
    bool ExeCalibExecute();
    bool ExeDatabaseExecute();
    // The viewer of the recording's family with its viewer keys.
    bool OpenViewer(const TVLFileListItemVk& item);
    // One viewer per recording, in order, each a process of its own; a failed start
    // shows its message and the next follows. The number started.
    int OpenViewers(const QList<const TVLFileListItemVk*>& items);
    bool OpenInEditor(const QString& fileName);

    TManagerExeAvailability CheckExeAvailability() const;

private:
    // A launch action logs its failures and traces its starts; viewers and the editor
    // only show the message.
    bool Start(const QString& program, const QStringList& arguments, bool isLaunchAction);
    bool StartTool(const char* entering, const QString& program, const QStringList& arguments);
    // Runs the device dialog on the device table detached from its access points and
    // filtered; the filter and the link are back as they were afterwards.
    int ChooseDevice(const std::function<bool(const QString& typeText, int accessType)>& filter,
                     const QString& caption, const QString& header, const QString& okText, bool withSkip,
                     TManagerDevChoice& choice);

    const TManagerParams& fParams;
    const TManagerProgramPaths& fPaths;
    const TVLEnv& fEnv;
    TVLDbsModul& fDbs;
    TVLLog& fLog;
    TVLTrace& fTrace;
};
