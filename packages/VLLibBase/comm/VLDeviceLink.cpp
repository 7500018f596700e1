/*
 * Joins one transport to a set of actions, so that a request and its answer meet in the same two
 * packets. Bytes enter through Feed, the detector fills the receive packet, and Detected tells
 * OnEvent first and the action group second. The link owns the packets, the detector and a default
 * timer and lends them to its actions as raw pointers, so it must outlive every use the actions
 * make of them.
 */
#include "VLDeviceLink.h"

#include "VLExec.h"

TVLDeviceLink::TVLDeviceLink(TVLTransport& ALine, TKind AKind)
    : fKind(AKind), fOwnLine(ALine), fLine(&ALine), fSPkt(std::make_unique<TVLPktOUT>()),
      fRPkt(std::make_unique<TVLPktIN>()), fOwnTimer(std::make_unique<TVLQtActionTimer>()), fTimer(fOwnTimer.get())
{
    // Both command sets frame with STX and a checksum.
    fSPkt->SetSTXByte(STX);
    fSPkt->SetUseChecksum(true);
    fRPkt->SetUseChecksum(true);
    fDetect.SetReceivePkt(fRPkt.get());
    fDetect.OnRsComPkt = [this](TVLDetect*) { Detected(ACTRES_PKT); };
    fDetect.OnRsComACK = [this](TVLDetect*) { Detected(ACTRES_ACK); };
    fDetect.OnRsComNAK = [this](TVLDetect*) { Detected(ACTRES_NAK); };
    fGroup.Attach(nullptr, fTimer);
}

void TVLDeviceLink::Detected(int AWhat)
{
    // A listener sees the receive packet here before an action can start the next request, which
    // clears it.
    if (OnEvent)
        OnEvent(this, AWhat);
    fGroup.Broadcast(AWhat);
}

TVLDeviceLink::~TVLDeviceLink()
{
    // A timer put in from outside may outlive the link.
    fTimer->OnTimer = nullptr;
}

// A timer put in from outside must stay alive until it is replaced or the link is destroyed, since
// both paths still write to it.
void TVLDeviceLink::SetTimer(TVLActionTimer* ATimer)
{
    TVLActionTimer* next = ATimer ? ATimer : fOwnTimer.get();
    if (next == fTimer)
        return;
    // Stopped and unhooked before the switch, so that the old timer cannot tick into the group
    // beside the new one.
    fTimer->Stop();
    fTimer->OnTimer = nullptr;
    fTimer = next;
    fGroup.Attach(nullptr, fTimer);
    for (TVLAction* a : fGroup.Actions())
        a->Timer = fTimer;
}

void TVLDeviceLink::SetLine(TVLTransport* ALine)
{
    fLine = ALine ? ALine : &fOwnLine;
    // Each action holds its own pointer to the line, so a change has to be written into all of
    // them.
    for (TVLAction* a : fGroup.Actions())
        Wire(*a);
}

void TVLDeviceLink::Wire(TVLAction& AAction)
{
    AAction.Timer = fTimer;
    AAction.SPkt = fSPkt.get();
    AAction.RPkt = fRPkt.get();
    AAction.Detect = &fDetect;
    if (fKind == TKind::TcpIp) {
        AAction.Comm = nullptr;
        AAction.TcpIp = fLine;
        AAction.UseTcpIp = true;
        AAction.UseWakeUp = false;
    } else {
        // UseWakeUp is left as the action had it; only TCP forces it off.
        AAction.Comm = fLine;
        AAction.TcpIp = nullptr;
        AAction.UseTcpIp = false;
    }
}

void TVLDeviceLink::Add(TVLAction& AAction)
{
    Wire(AAction);
    if (!AAction.Trace)
        AAction.Trace = Trace;
    fGroup.Add(&AAction);
}

void TVLDeviceLink::Remove(TVLAction& AAction)
{
    fGroup.Remove(&AAction);
}

void TVLDeviceLink::Feed(const uint8_t* ABuf, int ALen)
{
    if (ALen <= 0)
        return;
    fBytesFed += ALen;
    fDetect.Detect(ABuf, ALen);
}

void TVLDeviceLink::ReportLineLost(const QString& AReason)
{
    if (fLost)
        return;
    // Set before any handler runs, so that a second report made from inside one returns at the
    // check above.
    fLost = true;
    TraceIt(VL_TRACE_ERROR, QStringLiteral("Line lost: %1").arg(AReason));
    // A copy: an error handler may add or remove actions.
    const std::vector<TVLAction*> actions = fGroup.Actions();
    for (TVLAction* a : actions)
        a->LineLost();
    // Flushed after the actions have ended, so that jobs inserted by their error handlers are
    // dropped too. The pending mark is not touched by this.
    if (TVLExec* jobs = Jobs())
        jobs->Flush();
    if (OnLineLost)
        OnLineLost(this, AReason);
}

void TVLDeviceLink::TraceIt(int ALevel, const QString& AText) const
{
    if (Trace)
        Trace(ALevel, AText);
}
