// Runs a progress dialog of the converters on a manual timer: shown, then ticked until it
// closes, until stop says so, or until no step is armed any more.
#pragma once

#include <functional>

#include "VLActionTimer.h"
#include "VLCnvProgressDlg.h"

// The dialog's modal result afterwards (0 while it is still open).
inline int CNV_RunTicked(TVLCnvProgressDlg& ADialog, TVLManualTimer& ATimer, const std::function<bool()>& AStop = {})
{
    ADialog.SetActionTimer(&ATimer);
    ADialog.show();
    while (ADialog.isVisible() && !(AStop && AStop()) && ATimer.Fire()) {
    }
    return ADialog.result();
}
