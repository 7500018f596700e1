/*
 * Runs the life of a modal port dialog: Begin stamps the identity on both packets and waits, the
 * derived Start opens the port and runs the action, and End stops it, closes the port and waits
 * again before OnFinished gets the result. Both waits are one-shot tickers, and fEnding keeps a
 * dialog that is already ending from starting. Sent frames reach the trace through the port's
 * OnSend.
 */
#include "ProbePortDialog.h"

#include "ProbeDecl.h"
#include "VLTrace.h"

QString ProbeSentHex(const TVLPktOUT& packet)
{
    QString hex;
    for (uint32_t i = 0; i < packet.iIndex && i < VL_PKT_SIZE; ++i)
        hex += QStringLiteral("%1 ").arg(packet.Data[i], 2, 16, QChar(u'0')).toUpper();
    return hex;
}

QString ProbeFailedCmdText(int command)
{
    // The mask keeps two digits: 0x13A gives 3A, -1 gives FF.
    return QStringLiteral("Failed CMD=") + QStringLiteral("%1").arg(command & 0xFF, 2, 16, QChar(u'0')).toUpper() +
           u'h';
}

TProbePortDialog::TProbePortDialog(TVLTickerFactory tickers, TVLActionTimer* actionTimer, const QString& sendTag)
    : fTickers(std::move(tickers))
{
    if (actionTimer)
        fLink.SetTimer(actionTimer);
    fLink.Trace = [this](int level, const QString& text) { TraceIt(level, svERROR, text); };
    fLink.Port().OnSend = [this, sendTag](QObject*) {
        const QString hex = ProbeSentHex(fLink.SPkt());
        if (!hex.isEmpty())
            TraceIt(7, svINFO, sendTag + hex);
    };
}

TProbePortDialog::~TProbePortDialog()
{
    // The handler captures this, so it is taken off before the close and the members' destruction.
    fLink.Port().OnSend = nullptr;
    fLink.Close();
}

void TProbePortDialog::TraceIt(int level, int severity, const QString& text) const
{
    if (Trace)
        Trace->TraceIt(level, TVLSeverity(severity), text);
}

void TProbePortDialog::Changed()
{
    if (OnChanged)
        OnChanged();
}

void TProbePortDialog::Begin()
{
    for (TVLPkt* p : std::initializer_list<TVLPkt*>{&fLink.SPkt(), &fLink.RPkt()}) {
        p->SetCheckID(CheckID);
        p->SetSerialID(SerialID);
        p->SetTypeID(TypeID);
    }
    Prepare();
    Changed();
    fBeginWait = fTickers();
    fBeginWait->OnTick = [this] {
        fBeginWait->Stop();
        if (!fEnding)
            Start();
    };
    fBeginWait->Start(VLPrb::ReadDlgSettleMs);
}

bool TProbePortDialog::OpenPort()
{
    return fLink.Open(PortName, BaudRate);
}

void TProbePortDialog::End(int result)
{
    if (fEnding)
        return;
    // Set before StopAction, so an End called from within it returns at once and the first result
    // stands.
    fEnding = true;
    fResult = result;
    StopAction();
    fLink.Close();
    if (fBeginWait)
        fBeginWait->Stop();
    fEndWait = fTickers();
    fEndWait->OnTick = [this] {
        fEndWait->Stop();
        fFinished = true;
        if (OnFinished)
            OnFinished(fResult);
    };
    fEndWait->Start(VLPrb::ReadDlgSettleMs);
}
