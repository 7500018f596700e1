// The poll of the current values of all channels of the multi-channel logger: one
// content-block request on the third generation, one block request where block replies
// are allowed, otherwise one request per channel class and probe port. A value beyond
// 16 bits reads as 65535, the top of the range, never as its low 16 bits: those would be
// a plausible reading that the logger never measured.
//
// A whole reply carrying another number of probe values than the model's sensors is no
// broken line: the probe was exchanged or taken off since its port was read. Nothing of
// it is stored, the poll goes on, and OnProbeChanged tells the program to read the port
// again.
#pragma once

#include <cstdint>

#include "VLAction_WDLV2Base.h"

class TVLTarget_WDLV2;

class TVLValueWDB : public TVLActionWDB {
public:
    explicit TVLValueWDB(const QString& AName = QStringLiteral("ValueWDB"));

    TVLTarget_WDLV2* Target() const { return fTarget; }
    void SetTarget(TVLTarget_WDLV2* ATarget) { fTarget = ATarget; }
    bool UseXL() const { return fUseXL; }
    void SetUseXL(bool AUseXL) { fUseXL = AUseXL; }

    // The values of probe port AInfo (-1: of some port, the all-values reply does not
    // say which) do not fit its sensors; AAction the step.
    TActionEvent OnProbeChanged;

    // The port being read.
    int32_t iCount = 0;

protected:
    void Step(int AWhat) override;

private:
    void NextPort();
    // The reply just taken is whole but counts other probe values than the model's
    // sensors of APort (-1: of every port); traced.
    bool ProbeChanged(int APort);
    void DoProbeChanged(int APort);

    TVLTarget_WDLV2* fTarget = nullptr;
    bool fUseXL = false;
};
