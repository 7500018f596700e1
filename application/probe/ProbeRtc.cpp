#include "ProbeRtc.h"

#include "ProbeDecl.h"
#include "VLMessageBox.h"
#include "VLTarget.h"
#include "VLTrace.h"

TProbeRtc::TProbeRtc(TVLTickerFactory tickers, TVLActionTimer* actionTimer)
    : TProbePortDialog(std::move(tickers), actionTimer, QStringLiteral("SND: "))
{
    fRtc.Credit = 3;
    fRtc.WakeUpSize = 100;
    fRtc.BeepOnReset = false;
    Link().Add(fRtc);
    fRtc.OnActionMessage = [this](TVLAction*, const QString& text) { Append(text); };
    fRtc.OnActionAgain = [this](TVLAction*, int, int) {
        if (Target && Target->Time.iLast > fRtc.StartTime()) {
            ++Dots;
            Append(QStringLiteral("."));
        }
    };
    fRtc.OnActionOK = [this](TVLAction*, int, int) {
        TraceIt(6, svINFO, QStringLiteral("RtcPB OK"));
        OkEnabled = true;
        Changed();
        VLMessageDlg(QStringLiteral("Die RTC Anpassung wurde erfolgreich beendet.\r\n"
                                    "Bitte kontrollieren Sie nun Abstich und stellen diesen\r\n"
                                    "bei Bedarf neu ein."),
                     mtInformation, {mbOK}, 0);
        if (fCloseAsked)
            End(VLPrb::ResultCancel);
    };
    fRtc.OnActionError = [this](TVLAction*, int, int) {
        TraceIt(1, svERROR, QStringLiteral("RtcPB action failed"));
        // A refused erase leaves the probe as it was: the operator must not take the
        // closed dialog for a corrected clock.
        if (!fRtc.Refusal().isEmpty())
            VLMessageDlg(RefusalText(), mtError, {mbOK}, 0);
        End(VLPrb::ResultCancel);
    };
    fRtc.OnActionReset = [this](TVLAction*, int, int) { TraceIt(1, svERROR, QStringLiteral("RtcPB RESET")); };
}

TProbeRtc::~TProbeRtc()
{
    fRtc.Stop();
}

QString TProbeRtc::RefusalText() const
{
    return fRtc.Refusal() + QString::fromUtf8("\r\n\r\nDie RTC Anpassung wurde nicht durchgeführt, die Uhr der Sonde "
                                              "wurde nicht verändert.");
}

void TProbeRtc::Append(const QString& text)
{
    MemoText += text;
    Changed();
}

void TProbeRtc::Prepare()
{
    MemoText.clear();
    Dots = 0;
    // "OK" means the clock was adjusted; it waits for the action's success.
    OkEnabled = false;
}

void TProbeRtc::Start()
{
    // A port that cannot be opened ends the dialog without a message of its own.
    if (!OpenPort()) {
        End(VLPrb::ResultCancel);
        return;
    }
    fRtc.SetLimnTarget(Target);
    fRtc.SetTarget(Target);
    fRtc.SetFileDTA(FileDTA);
    fRtc.SetFileLOG(FileLOG);
    fRtc.SetMaxBaud(MaxBaud);
    fRtc.SetPktSize(PktSize);
    fRtc.SetStartTime(ReadFrom);
    fRtc.SetStopTime(ReadTo);
    fRtc.SetRegisterAccess(true);
    fRtc.SetUser(User);
    fRtc.SetHeldDTA(HeldDTA);
    OkEnabled = false;
    Changed();
    fRtc.Start();
}

void TProbeRtc::StopAction()
{
    fRtc.Stop();
}

void TProbeRtc::Confirm()
{
    if (OkEnabled)
        End(VLPrb::ResultOK);
}

void TProbeRtc::Abort()
{
    // From the erase on, the action alone brings the probe back to recording.
    if (fRtc.Enabled() && fRtc.Erased()) {
        if (!fCloseAsked)
            TraceIt(3, svINFO, QStringLiteral("RtcPB close deferred until the probe is programmed again"));
        fCloseAsked = true;
        Changed();
        return;
    }
    End(VLPrb::ResultCancel);
}
