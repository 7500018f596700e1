// The status poll of the multi-channel logger, run by the program between the big jobs:
// it refreshes status and times, notices exchanged probes and changed control programs
// and reads exactly those parts of the model again.
#pragma once

#include <cstdint>

#include "VLAction_WDLV2Base.h"

class TVLTarget_WDLV2;

class TVLStatusWDB : public TVLActionWDB {
public:
    explicit TVLStatusWDB(const QString& AName = QStringLiteral("StatusWDB"));

    TVLTarget_WDLV2* Target() const { return fTarget; }
    void SetTarget(TVLTarget_WDLV2* ATarget) { fTarget = ATarget; }
    // Forces the control programs to be read at the next poll; cleared when they are.
    bool DoCtrlUpdate() const { return fDoCtrlUpdate; }
    void SetDoCtrlUpdate(bool AValue) { fDoCtrlUpdate = AValue; }
    // Reads probe port APort (-1: every port) again at the next poll as if its probe had
    // been exchanged, for a port whose values no longer fit its sensors. While a
    // recording exists the ports stay as they were programmed, these too.
    void RecheckPort(int APort);

    // A probe port was read again (AAction the step, AInfo the port), a probe's serial
    // bus changed (never raised by this logger), the control programs were read again.
    TActionEvent OnPBi8144Changed;
    TActionEvent OnPBSerChanged;
    TActionEvent OnCtrlChanged;

    // The port or control program being read.
    int32_t Count = 0;
    // The recording state seen at the end of the previous poll.
    int32_t OldRecStatus = 0;

protected:
    void Step(int AWhat) override;

    virtual void DoPBi8144Changed(int AAction, int AInfo);
    virtual void DoPBSerChanged(int AAction, int AInfo);
    virtual void DoCtrlChanged(int AAction, int AInfo);

private:
    void ComparePorts();
    bool CtrlCheck() const;
    // The control-program reads from step ABase (60 or 311) on, ending at AEnd.
    void ReadCtrl(int AWhat, int ABase, int AEnd);

    TVLTarget_WDLV2* fTarget = nullptr;
    bool fDoCtrlUpdate = false;
    uint32_t fRecheck = 0;  // one bit per port
};
