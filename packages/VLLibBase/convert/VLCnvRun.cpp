/*
 * Drives a converter to its end on a local timer and turns the end event into a modal result. The
 * converter's own handlers are still called, after the result is noted.
 */
#include "VLCnvRun.h"

#include "VLActionTimer.h"
#include "VLCnvBase.h"
#include "VLMessageService.h"

int CNV_ModalResultOfEnd(bool AOK, bool AError)
{
    return AOK ? mrOk : AError ? mrNo : mrCancel;
}

int CNV_RunHeadless(TVLCnvBase& ACnv)
{
    TVLManualTimer timer;
    TVLActionTimer* const formerTimer = ACnv.Timer;
    const auto formerOK = ACnv.OnActionOK;
    const auto formerError = ACnv.OnActionError;
    const auto formerCancel = ACnv.OnActionCancel;
    int result = mrNone;
    // The timer and the handlers refer to locals of this function, so the former ones must be put
    // back before it returns.
    ACnv.Timer = &timer;
    ACnv.OnActionOK = [&](TVLAction* s, int a, int i) {
        result = CNV_ModalResultOfEnd(true, false);
        if (formerOK)
            formerOK(s, a, i);
    };
    ACnv.OnActionError = [&](TVLAction* s, int a, int i) {
        result = CNV_ModalResultOfEnd(false, true);
        if (formerError)
            formerError(s, a, i);
    };
    ACnv.OnActionCancel = [&](TVLAction* s, int a, int i) {
        result = CNV_ModalResultOfEnd(false, false);
        if (formerCancel)
            formerCancel(s, a, i);
    };
    timer.OnTimer = [&] { ACnv.ExeHandler(ACTRES_TIMEOUT); };
    ACnv.Start();
    // Each Fire delivers one step; the loop ends when the converter is done or no tick is armed.
    while (ACnv.Enabled() && timer.Fire()) {
    }
    // A converter that stands still without an end (no step armed) is stopped.
    if (ACnv.Enabled())
        ACnv.Stop();
    ACnv.Timer = formerTimer;
    ACnv.OnActionOK = formerOK;
    ACnv.OnActionError = formerError;
    ACnv.OnActionCancel = formerCancel;
    // Without any end event the run counts as cancelled.
    return result == mrNone ? mrCancel : result;
}
