// The two actions of the calibration program: a short identification (identity,
// firmware, status and channels, of any probe type and without a speed switch) and a
// poll of the raw live values.
#pragma once

#include "VLActionPBBReply.h"

class TVLQuerySenPBB : public TVLProbeAction {
public:
    using TVLProbeAction::TVLProbeAction;
    int32_t Count = 0;
    // A probe that holds a recording (waiting, running, suspended or ended) ends the
    // query with its status: a caller that refuses such a probe waits for nothing more.
    bool EndWhenRecording = false;
    // The last run ended at the status for that reason; the channels are not read.
    bool EndedAtStatus() const { return fEndedAtStatus; }
    int ExeHandler(int AWhat) override;

private:
    bool fEndedAtStatus = false;
};

class TVLValueSenPBB : public TVLProbeAction {
public:
    using TVLProbeAction::TVLProbeAction;
    TVLAction::TActionEvent OnValue;
    int ExeHandler(int AWhat) override;

protected:
    virtual void DoValue(int AAction, int AInfo);
};
