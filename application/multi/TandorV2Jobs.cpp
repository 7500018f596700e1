/*
 * Carries out the jobs of the queue, each by one action object or by one request sent to the
 * logger. Wire hangs the routines on the events of M.ExecWD. A routine leaves its trace and admin
 * lines, takes its parameters from the options, paths and indices held in TMain, and then either
 * starts its own action or builds a request in the link's single send packet and passes it to
 * SendCmd. The packet must therefore be complete before SendCmd starts CmdWD. The routines only
 * start the work; the answer is handled elsewhere.
 */
#include "TandorV2Jobs.h"

#include "TandorV2Decl.h"
#include "TandorV2Desktop.h"
#include "TandorV2Draw.h"
#include "TandorV2Main.h"
#include "TandorV2Packets.h"
#include "TandorV2Results.h"
#include "VLCodePage.h"
#include "VLMake_WDLV2.h"

namespace TandorV2 {

using namespace VLExecWDB;

// Called by TMain::WireActions during construction. The handlers keep this object's address, so it
// has to live as long as the queue can run jobs.
void TJobs::Wire()
{
    TVLExecWDB& e = M.ExecWD;
    // Turns a member pointer into a handler with the queue's signature. The TVLExec argument is
    // dropped; start value and delay are passed on in that order, and most routines ignore both.
    // The inner lambda copies AJob and this, so it stays valid after Wire has returned.
    auto on = [this](void (TJobs::*AJob)(int, int)) {
        return [this, AJob](TVLExec*, int AStartAt, int ADelay) { (this->*AJob)(AStartAt, ADelay); };
    };
    e.OnQuery = on(&TJobs::ExecWDQuery);
    e.OnValue = on(&TJobs::ExecWDValue);
    e.OnRecord = on(&TJobs::ExecWDRecord);
    e.OnControl = on(&TJobs::ExecWDControl);
    e.OnControlClear = on(&TJobs::ExecWDControlClear);
    e.OnDelay = on(&TJobs::ExecWDDelay);
    e.OnRead = on(&TJobs::ExecWDRead);
    e.OnSenOptionAIRead = on(&TJobs::ExecWDSenOptionAIRead);
    e.OnSenOptionAIWrite = on(&TJobs::ExecWDSenOptionAIWrite);
    e.OnSenOptionDIRead = on(&TJobs::ExecWDSenOptionDIRead);
    e.OnSenOptionDIWrite = on(&TJobs::ExecWDSenOptionDIWrite);
    e.OnSenOptionPBi8144Read = on(&TJobs::ExecWDSenOptionPBi8144Read);
    e.OnSenOptionPBi8144Write = on(&TJobs::ExecWDSenOptionPBi8144Write);
    e.OnSenOptionParPBi8144Write = on(&TJobs::ExecWDSenOptionParPBi8144Write);
    e.OnPrbOptionWritePBi8144 = on(&TJobs::ExecWDPrbOptionWritePBi8144);
    e.OnPrbOptionReadPBI8144 = on(&TJobs::ExecWDPrbOptionReadPBI8144);
    e.OnUserText = on(&TJobs::ExecWDUserText);
    e.OnFileRead = on(&TJobs::ExecWDFileRead);
    e.OnFileReadWdlLog = on(&TJobs::ExecWDFileReadWdlLog);
    e.OnFileErase = on(&TJobs::ExecWDFileErase);
    e.OnFileReadRecordXml = on(&TJobs::ExecWDFileReadRecordXml);
    e.OnStatus = on(&TJobs::ExecWDStatus);
    e.OnDesktopWrite = on(&TJobs::ExecWDDesktopWrite);
    e.OnDesktopColorWrite = on(&TJobs::ExecWDDesktopColorWrite);
    e.OnGraphicWrite = on(&TJobs::ExecWDGraphicWrite);
    e.OnDesktopMainWrite = on(&TJobs::ExecWDDesktopMainWrite);
    e.OnRecErase = on(&TJobs::ExecWDRecErase);
    e.OnRecSuspend = on(&TJobs::ExecWDRecSuspend);
    e.OnRecStart = on(&TJobs::ExecWDRecStart);
    // Whatever level the queue reports, its text is filed with severity error.
    e.Trace = [this](int ALevel, const QString& AText) { M.TraceIt(ALevel, svERROR, AText); };
}

// An empty text skips its line, so a job can leave only a trace (ExecWDDelay) or only an admin
// entry (ExecWDFileErase). Field 0 of the admin bar belongs to the job name;
// TMain::ActionTcpIpWrite fills fields 1 to 3.
void TJobs::Begin(const QString& ATrace, const QString& AAdmin)
{
    if (!ATrace.isEmpty())
        M.TraceIt(6, svINFO, ATrace);
    if (!AAdmin.isEmpty())
        M.View().AdminBarWrite(0, AAdmin);
}

// With ABuilt false nothing is sent: the error routine of the results is called directly, with no
// action, and has run before SendCmd returns. State that it relies on must be set before this
// call.
void TJobs::SendCmd(bool ABuilt, int ATimeoutMs)
{
    if (!ABuilt) {
        M.TraceIt(1, svERROR, QStringLiteral("Request of job %1 not built").arg(M.ExecWD.Actual.What));
        M.Results().CmdWDActionError(nullptr, 0, 0);
        return;
    }
    // CmdWD is shared by all single requests, so the time is set for each of them; otherwise the
    // 6000 ms of a desktop write would also hold for the next command.
    M.CmdWD.SetDelayTime(ATimeoutMs);
    M.CmdWD.Start();
}

// The parts are joined without separators, so each must bring its own. Reading and erasing the log
// both use this path and so address the same file.
QByteArray TJobs::WdlLogSource() const
{
    const TMainWDL& w = M.WDL.MAIN;
    return w.sFLASH + w.sROOT + w.sLOG + QByteArrayLiteral("system.log");
}

// The busy cursor is still on when this returns; TMain::ConnectOFF is one place that takes it off.
void TJobs::ExecWDQuery(int, int)
{
    M.View().AddStatusLine(QStringLiteral("Suche WDL ..."));
    Begin(QStringLiteral("[VLQuery]-----------------"), QStringLiteral("VLQuery"));
    M.View().SetBusyCursor(true);
    // The option is read when the job runs, so a changed setting counts from the next query on.
    M.QueryWD.SetUseXL(M.OptEnv.bUseXL);
    M.QueryWD.Start();
}

void TJobs::ExecWDValue(int, int)
{
    Begin(QStringLiteral("[VLValue]-----------------"), QStringLiteral("VLValue"));
    M.ValueWD.SetUseXL(M.OptEnv.bUseXL);
    M.ValueWD.Start();
    // Empties the status text, which may still show the message of an earlier job.
    M.ShowStatusBarText(QString());
}

void TJobs::ExecWDRecord(int, int)
{
    Begin(QStringLiteral("[VLRecord]-----------------"), QStringLiteral("VLRecord"));
    M.RecordWD.Start();
}

void TJobs::ExecWDControl(int, int)
{
    Begin(QStringLiteral("[VLControl]-----------------"), QStringLiteral("VLControl"));
    M.ControlWD.SetUser(CP_FromUnicode(M.OptEnv.sUserID));
    M.ControlWD.Start();
}

// This request has no parameters that could be out of range, hence the fixed true.
void TJobs::ExecWDControlClear(int, int)
{
    MakeWDBCmd(M.Link.SPkt(), WDCB_RECDATA_CTRL_CLEAR);
    SendCmd(true, 4000);
    M.ShowStatusBarText(QString::fromUtf8("Anstehende Steuerungsaufträge werden gelöscht !"));
}

// The one routine here that uses both queue values: the delay is set first, then the action is
// started with the start value.
void TJobs::ExecWDDelay(int AStartAt, int ADelay)
{
    Begin(QStringLiteral("[VLDelay]-----------------"), QString());
    M.DelayWD.SetDelayTime(ADelay);
    M.DelayWD.StartTo(AStartAt);
}

// The range comes from the action's own StartTime and StopTime, so these must be right before the
// job runs.
void TJobs::ExecWDRead(int, int)
{
    Begin(QStringLiteral("[VLRead]-----------------"), QStringLiteral("VLRead"));
    TVLReadWDB& r = M.ReadWD;
    r.fFrom = r.StartTime();
    r.fTo = r.StopTime();
    // A size of 0 is replaced in the options themselves, so later jobs see the new value too, and
    // before M.XLPktSize() is asked below.
    if (M.OptEnv.iXLPktsize == 0)
        M.OptEnv.iXLPktsize = XLPktSizeZero;
    r.SetUseXL(M.OptEnv.bUseXL);
    r.SetPktSizeXL(M.XLPktSize());
    r.Start();
}

// This and the next three jobs only start their action; its target was bound once in
// TMain::WireActions.
void TJobs::ExecWDSenOptionAIRead(int, int)
{
    Begin(QStringLiteral("[VLSenOptionsAIRead]-----------------"), QStringLiteral("VLSenOptionsAIRead"));
    M.SenOptionAIReadWD.Start();
}

void TJobs::ExecWDSenOptionAIWrite(int, int)
{
    Begin(QStringLiteral("[VLSenOptionsAIWrite]-----------------"), QStringLiteral("VLSenOptionsAIWrite"));
    M.SenOptionAIWriteWD.Start();
}

void TJobs::ExecWDSenOptionDIRead(int, int)
{
    Begin(QStringLiteral("[VLSenOptionsDIRead]-----------------"), QStringLiteral("VLSenOptionsDIRead"));
    M.SenOptionDIReadWD.Start();
}

void TJobs::ExecWDSenOptionDIWrite(int, int)
{
    Begin(QStringLiteral("[VLSenOptionsDIWrite]-----------------"), QStringLiteral("VLSenOptionsDIWrite"));
    M.SenOptionDIWriteWD.Start();
}

// The port is not part of the job: PBIndexMemory is read when the job runs, so it must still name
// the wanted port by then.
void TJobs::ExecWDSenOptionPBi8144Read(int, int)
{
    Begin(QStringLiteral("[VLCmd SenOptionReadPBi8144]-----------------"), QString());
    // With two ports the indices 0 and 1 pass, while -1 and 2 build nothing and end as a failed
    // command. Unchecked, the cast would turn -1 into port 255.
    const bool port = M.PBIndexMemory >= 0 && M.PBIndexMemory < M.WDL.NumOfPB();
    if (port)
        MakeWDBCmdParamChn(M.Link.SPkt(), WDCB_SENOPTION_READ_PB, quint8(M.PBIndexMemory));
    SendCmd(port, 4000);
}

void TJobs::ExecWDSenOptionPBi8144Write(int, int)
{
    Begin(QStringLiteral("[VLCmd SenOptionWritePBi8144]-----------------"), QString());
    const int p = M.PBIndexMemory, c = M.SNIndexMemory;
    // The order matters: PB may be indexed by p only after p has passed its own range test.
    const bool valid = p >= 0 && p < M.WDL.NumOfPB() && c >= 0 && c < M.WDL.PB[size_t(p)].UsedSen();
    if (valid) {
        const TSenWDLParam& w = M.WDL.PB[size_t(p)].SEN[size_t(c)].WRITE;
        // A logger with bV3xx set gets a request with length, precision and unit only. The others
        // get the general sensor request, whose parameter unit and value stay 0 here.
        if (M.WDL.MAIN.bV3xx)
            MakeKrvWritePB_VIEW(M.Link.SPkt(), quint8(p), quint8(c), quint8(w.iLen), quint8(w.iPrec), quint8(w.iUnitID));
        else
            MakeWDBSenOptionsWriteI8144(M.Link.SPkt(), quint8(p), quint8(c), M.UserWord(), WDBB_PARAM_ABSTICH_DEFINED, 0,
                                        0, quint8(w.iUnitID), quint8(w.iLen), quint8(w.iPrec));
    }
    SendCmd(valid, 4000);
}

void TJobs::ExecWDSenOptionParPBi8144Write(int, int)
{
    Begin(QStringLiteral("[VLCmd SenOptionWriteParPBi8144]-----------------"), QString());
    const int p = M.PBIndexMemory;
    // The channel is the one GetPrsSensor names, not the selected one. A bad port and a port
    // without such a sensor both end with a negative c and send nothing.
    const int c = p >= 0 && p < M.WDL.NumOfPB() ? M.WDL.PB[size_t(p)].GetPrsSensor() : -1;
    if (c >= 0) {
        const TSenWDLParam& w = M.WDL.PB[size_t(p)].SEN[size_t(c)].WRITE;
        // The counterpart of the request above: parameter unit and value are filled, the three
        // display fields are 0. The value goes out as a whole number, so 1000.4 is sent as 1000.
        MakeWDBSenOptionsWriteI8144(M.Link.SPkt(), quint8(p), quint8(c), M.UserWord(), WDBB_PARAM_NORM_DEFINED,
                                    quint8(w.iParamUnitID), qint32(qRound(w.dParam1)), 0, 0, 0);
    }
    SendCmd(c >= 0, 4000);
}

void TJobs::ExecWDPrbOptionWritePBi8144(int, int)
{
    Begin(QStringLiteral("[VLCmd PrbOptionWritePBi8144]-----------------"), QString());
    const int p = M.PBIndexMemory;
    bool built = p >= 0 && p < M.WDL.NumOfPB();
    if (built) {
        const TPbWDLParam& w = M.WDL.PB[size_t(p)].WRITE;
        // This builder takes the whole logger object and may refuse, so its result replaces the
        // range check's. The other branch passes the fields of the port's write block singly.
        if (M.WDL.MAIN.bV3xx)
            built = MakeWDBKrvWritePB(M.Link.SPkt(), quint8(p), 255, WDBB_SENSOR_ALIAS, CP_FromUnicode(M.OptEnv.sUserID),
                                      M.WDL);
        else
            MakeWDBPRBOptionWriteI8144(M.Link.SPkt(), quint8(p), M.UserWord(), quint8(w.GOKUnit), quint8(w.ROKUnit),
                                       w.GOK, w.ROK, w.MediaDensity, w.Name);
    }
    SendCmd(built, 4000);
}

void TJobs::ExecWDPrbOptionReadPBI8144(int, int)
{
    Begin(QStringLiteral("[VLCmd PrbOptionReadPBi8144]-----------------"), QString());
    const int p = M.PBIndexMemory;
    bool built = p >= 0 && p < M.WDL.NumOfPB();
    if (built) {
        if (M.WDL.MAIN.bV3xx)
            built = MakeKrvReadPBAlias(M.Link.SPkt(), quint8(p));
        else
            MakeWDBCmdParamChn(M.Link.SPkt(), WDCB_PRBOPTION_READ_PB, quint8(p));
    }
    SendCmd(built, 4000);
}

// sUserText is read when the job runs, not when it is queued; changing it in between changes the
// entry that is sent.
void TJobs::ExecWDUserText(int, int)
{
    Begin(QStringLiteral("Entering ExecUserText"), QString());
    MakeWDBRepText(M.Link.SPkt(), M.UserWord(), CP_FromUnicode(sUserText));
    SendCmd(true, 4000);
    M.ShowStatusBarText(QStringLiteral("Protokolleintrag wird gespeichert .."));
}

// Sets neither source nor destination, so the read uses the paths FileReadWD already holds.
void TJobs::ExecWDFileRead(int, int)
{
    Begin(QStringLiteral("[VLFileRead]-----------------"), QStringLiteral("VLFileRead"));
    M.Draw().HideStatus();
    M.FileReadWD.SetRecordingFolder(M.PrjPath());
    M.FileReadWD.SetUseXL(M.OptEnv.bUseXL);
    M.FileReadWD.SetPktSizeXL(M.XLPktSize());
    M.FileReadWD.Start();
}

void TJobs::ExecWDFileReadWdlLog(int, int)
{
    Begin(QString(), QStringLiteral("VLFileReadWdlLog"));
    M.View().SetBusyCursor(true);
    TVLFileReadWDB& f = M.FileReadWdlLogWD;
    f.SetSourcePath(WdlLogSource());
    f.SetRecordingFolder(M.PrjPath());
    f.SetDestPath(M.Files.sRootPathWDLLOG);
    f.SetUseXL(M.OptEnv.bUseXL);
    f.SetPktSizeXL(M.XLPktSize());
    f.SetPktSize(512);
    f.Start();
}

void TJobs::ExecWDFileErase(int, int)
{
    Begin(QString(), QStringLiteral("VLCmd Erase WDL.LOG"));
    // The builder runs as the argument, so the packet is finished, or known to have failed, before
    // SendCmd begins.
    SendCmd(MakeWDBFileErase(M.Link.SPkt(), WdlLogSource()), 4000);
}

void TJobs::ExecWDFileReadRecordXml(int, int)
{
    Begin(QString(), QStringLiteral("VLFileReadRecordXML"));
    M.View().SetBusyCursor(true);
    const TMainWDL& w = M.WDL.MAIN;
    TVLFileReadWDB& f = M.FileReadRecordXmlWD;
    f.SetSourcePath(w.sFLASH + w.sROOT + w.sREC + QByteArrayLiteral("record.xml"));
    f.SetRecordingFolder(M.PrjPath());
    f.SetDestPath(M.Files.sRootPathRECXML);
    f.SetPktSize(512);
    f.SetUseXL(M.OptEnv.bUseXL);
    f.SetPktSizeXL(M.XLPktSize());
    f.Start();
}

void TJobs::ExecWDStatus(int, int)
{
    Begin(QStringLiteral("[VLStatus]-----------------"), QStringLiteral("VLStatus"));
    M.StatusWD.Start();
    M.ShowStatusBarText(QString());
}

// AStartAt names the same part of the desktop in all three steps. The positions must be read back
// before the packet is built, or it would carry the old ones.
void TJobs::ExecWDDesktopWrite(int AStartAt, int)
{
    M.Desktop().ReadBackPositions(AStartAt);
    const bool built = MakeDesktopWrite(M.Link.SPkt(), M.WDL.DESK, AStartAt);
    M.CmdWD.SetInfoTag(AStartAt);
    M.DisableAll();
    // Set before SendCmd, because a request that was not built calls the error routine at once.
    M.IsNewCmdPending = true;
    SendCmd(built, 6000);
}

void TJobs::ExecWDDesktopColorWrite(int AStartAt, int)
{
    const bool built = MakeDesktopColorWrite(M.Link.SPkt(), M.WDL.DESK, AStartAt);
    M.CmdWD.SetInfoTag(AStartAt);
    SendCmd(built, 6000);
}

// The graph is locked before its list is saved and packed, and it is still locked when this
// returns.
void TJobs::ExecWDGraphicWrite(int, int)
{
    Begin(QStringLiteral("[VLCmd GraphicWrite]-----------------"), QString());
    M.Graph().Lock();
    M.Graph().SaveGrpToXml();
    M.WDL.GraphicListToPkt(M.Link.SPkt());
    SendCmd(true, 4000);
}

void TJobs::ExecWDDesktopMainWrite(int, int)
{
    // The visibility is asked from the view when the job runs; the array index is the page number.
    bool visible[8];
    for (int p = 0; p < 8; ++p)
        visible[p] = M.View().MainTabVisible(p);
    MakeDesktopMainWrite(M.Link.SPkt(), M.WDL.DESK, visible);
    M.DisableAll();
    M.IsNewCmdPending = true;
    SendCmd(true, 4000);
}

void TJobs::ExecWDRecErase(int, int)
{
    Begin(QStringLiteral("Entering ExecRecErase"), QStringLiteral("VLRecErase"));
    M.Draw().HideStatus();
    MakeWDBCmd(M.Link.SPkt(), WDCB_RECCTRL_ERASE);
    SendCmd(true, 5000);
    M.ShowStatusBarText(QString::fromUtf8("Aufzeichnung und Daten werden gelöscht ..."));
}

void TJobs::ExecWDRecSuspend(int, int)
{
    Begin(QStringLiteral("[VLRecSuspend]-----------------"), QStringLiteral("VLRecSuspend"));
    M.Draw().HideStatus();
    MakeWDBRecSuspend(M.Link.SPkt(), M.UserWord());
    SendCmd(true, 4000);
    M.ShowStatusBarText(QStringLiteral("Aufzeichnung wird unterbrochen ..."));
}

// AStartAt from the queue becomes part of the request, unlike in the suspend and erase jobs.
void TJobs::ExecWDRecStart(int AStartAt, int)
{
    Begin(QStringLiteral("Entering ExecRecStart"), QString());
    M.Draw().HideStatus();
    MakeWDBRecStart(M.Link.SPkt(), M.UserWord(), AStartAt);
    SendCmd(true, 4000);
    M.ShowStatusBarText(QStringLiteral("Aufzeichnung wird fortgesetzt ..."));
}

}  // namespace TandorV2
