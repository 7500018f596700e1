// The two actions of the calibration program: a short identification (identity,
// firmware, status and channels, of any probe type and without a speed switch) and a
// poll of the raw live values.
#pragma once

#include "VLActionPBBReply.h"

class TVLQuerySenPBB : public TVLProbeAction {
public:
    using TVLProbeAction::TVLProbeAction;
    int32_t Count = 0;
    int ExeHandler(int AWhat) override;
};

class TVLValueSenPBB : public TVLProbeAction {
public:
    using TVLProbeAction::TVLProbeAction;
    TVLAction::TActionEvent OnValue;
    int ExeHandler(int AWhat) override;

protected:
    virtual void DoValue(int AAction, int AInfo);
};
