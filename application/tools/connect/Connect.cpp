/*
 * Finds out which device hangs on the probe port and starts the program that serves it. A tick of
 * TimNext runs DoScan, which sends one identify request through CmdPB; the answer comes back in
 * ActionOK or ActionError. An error arms the ticker for the next attempt or gives up, while a
 * valid identity leads to Decide. The flag fDone is shared by these steps: once Stop has set it,
 * late callbacks do nothing and Done is not raised.
 */
#include "Connect.h"

#include <QTimer>

#include "CommErr.h"
#include "VLActionPBBReply.h"
#include "VLDecl.h"
#include "VLLauncher.h"
#include "VLMakePBB.h"
#include "VLMessageBox.h"
#include "VLSettings.h"
#include "VLSettingsNames.h"

// Type 56 gives Probe and type 9 gives Kestro; an unlisted number such as 2 gives None, which
// Decide answers with a message.
TConnectProgram ConnectProgramOfType(int typeID)
{
    switch (typeID) {
    case 1:
    case 3:
    case 6:
    case 8:
    case 56:
    case 57:
        return TConnectProgram::Probe;
    case 9:
        return TConnectProgram::Kestro;
    default:
        return TConnectProgram::None;
    }
}

TConnect::TConnect(const TVLCommandLine& commandLine, const TVLTickerFactory& tickers)
    : TToolCore(commandLine), CmdPB(QStringLiteral("CmdPB")), TimNext(tickers())
{
    ComPB.AddAction(CmdPB);
    CmdPB.Credit = 0;
    CmdPB.OnActionOK = [this](TVLAction*, int, int) { ActionOK(); };
    CmdPB.OnActionError = [this](TVLAction*, int, int) { ActionError(); };
    TimNext->OnTick = [this] {
        // Stopped before the scan, not after it: when setting the baud rate fails, DoScan arms the
        // ticker again through ActionError, and a later Stop would cancel that retry.
        TimNext->Stop();
        DoScan();
    };
}

TConnect::~TConnect()
{
    Stop();
}

void TConnect::SetDefaults()
{
    iComPortPB = 0;
    MaxAttempts = 4;
    Parameters.clear();
}

void TConnect::LoadFromRegistry()
{
    const TVLSettings setup(VLReg::KeySetup);
    // A missing value leaves iComPortPB alone, so SetDefaults has to run before this.
    if (setup.ValueExists(VLReg::ComPortPB))
        iComPortPB = setup.ReadInteger(VLReg::ComPortPB, iComPortPB);
}

void TConnect::GetCommandLineParams()
{
    Parameters = CommandLine.Arguments();
}

void TConnect::FindPaths()
{
    ENV.FindAndSetProgramPath();
    ENV.GetExePathsFromRegistry();
    ReportStart({}, QStringLiteral("port ") + TToolProbePort::PortNameOf(iComPortPB));
}

void TConnect::OpenPortAndScan()
{
    if (!ComPB.OpenIndex(iComPortPB)) {
        VLMessageDlg(QStringLiteral("Schnittstelle %1 kann nicht initialisiert werden").arg(ComPB.PortName()),
                     mtError, {mbOK}, 0);
        Finish();
        return;
    }
    Attempt = 0;
    TimNext->Start(100);
}

// Counts its attempt on both ways out, also when the line throws; otherwise a port that has gone
// away would be retried without end.
void TConnect::DoScan()
{
    if (fDone)
        return;
    try {
        ComPB.Line().SetBaudRate(9600);
    } catch (const ECommError&) {
        // A port that went away is an attempt without an answer.
        ++Attempt;
        ActionError();
        return;
    }
    ComPB.SPkt().SetComType(TVLComType::ctTypeEX);
    ComPB.RPkt().SetComType(TVLComType::ctTypeEX);
    ComPB.Detect().SetComType(TVLComType::ctTypeEX);
    MakePBBCmd(ComPB.SPkt(), PBCB_GET_ID);
    // Only what this attempt receives may count as its answer.
    ComPB.RPkt().Clear();
    CmdPB.DelayTime = 1000;
    // Counted before Start, so that ActionError finds this attempt included whenever it is called.
    ++Attempt;
    CmdPB.Start();
}

void TConnect::ActionOK()
{
    // An acknowledge or a reply to another request says nothing about the type: only
    // a whole identify reply counts as the probe's answer.
    TMain identity;
    const TVLPktIN& r = ComPB.RPkt();
    // The tests run from left to right, so the identity is unpacked just from a data packet that
    // answers PBCB_GET_ID. Any other packet is treated like a missing answer and costs an attempt.
    if (r.What != TVLPktType::pkData || r.GetCommand() != PBCB_GET_ID || !PBBReply::GetIdentity(r, identity)) {
        ActionError();
        return;
    }
    // Released before a device program is started, since that program may need the same port. The
    // type has already been copied into identity.
    ComPB.Close();
    fType = identity.iTypeID;
    // Decided outside the port's receive event, which must not wait for a message box.
    QTimer::singleShot(0, this, [this] { Decide(fType); });
}

void TConnect::ActionError()
{
    if (fDone)
        return;
    // The attempt is already counted: with MaxAttempts at 4, failures 1 to 4 arm another scan and
    // failure 5 gives up, which makes five requests.
    if (Attempt > MaxAttempts) {
        ComPB.Close();
        QTimer::singleShot(0, this, [this] {
            VLMessageDlg(QString::fromUtf8("Der Kontakt kann nicht hergestellt werden\r\nBitte schließen Sie eine "
                                           "Velmora Sonde an\r\ndie Schnittstelle ") +
                             ComPB.PortName() + QStringLiteral(" an und versuchen\r\nSie es dann erneut."),
                         mtError, {mbOK}, 0);
            Finish();
        });
        return;
    }
    TimNext->Start(100);
}

// Checks fDone again because it runs from the event loop, and the window may have been closed
// since the answer came. Finish follows every outcome, a failed launch included.
void TConnect::Decide(int typeID)
{
    if (fDone)
        return;
    switch (ConnectProgramOfType(typeID)) {
    case TConnectProgram::Probe:
        StartExe(ENV.ExeFilePath(ENV.sPathExeProbes));
        break;
    case TConnectProgram::Kestro:
        StartExe(ENV.ExeFilePath(ENV.sPathExeKestro));
        break;
    case TConnectProgram::None:
        VLMessageDlg(QString::fromUtf8("Das angeschlossene Gerät wird von\r\nLimnex nicht unterstützt."), mtError,
                     {mbOK}, 0);
        break;
    }
    Finish();
}

void TConnect::StartExe(const QString& path)
{
    if (VLLauncher().Start({path, Parameters}) != VL_LAUNCH_OK)
        VLMessageDlg(VLLaunchFailedText(path), mtCustom, {mbOK}, 0);
}

void TConnect::Stop()
{
    // Set first, so that a callback raised while the command and the port are shut down already
    // finds the run ended. Stop may be called repeatedly: Finish, the window's close event and the
    // destructor all use it.
    fDone = true;
    TimNext->Stop();
    CmdPB.Stop();
    ComPB.Close();
}

void TConnect::Finish()
{
    if (fDone)
        return;
    // Stop sets fDone, so a second Finish returns at the check above and Done is raised at most
    // once.
    Stop();
    emit Done();
}
