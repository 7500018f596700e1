// The suite's message box routines. They go through the platform's message service, so
// that code without windows can ask too and tests can answer; the box itself (German
// captions, default and Escape buttons, centred) is platform/widgets' TMessageForm.
#pragma once

#include <QString>

#include "VLMessageService.h"

// Shows the box at the screen centre; returns the modal result (mrOk, mrYes, ...).
int VLMessageDlg(const QString& msg, TMsgDlgType type, TMsgDlgButtons buttons, int helpContext);
// Places the box's left edge at x when x >= 0 and its top edge at y when y >= 0, centres
// it when both are negative; the help context and file are kept with the box.
int VLMessageDlgPosHelp(const QString& msg, TMsgDlgType type, TMsgDlgButtons buttons, int helpContext, int x, int y,
                        const QString& helpFileName);
