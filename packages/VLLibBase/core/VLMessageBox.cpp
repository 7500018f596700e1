/*
 * Packs the arguments into one request for the message service and returns its answer; the short
 * form passes -1 for both coordinates and no help file.
 */
#include "VLMessageBox.h"

int VLMessageDlg(const QString& msg, TMsgDlgType type, TMsgDlgButtons buttons, int helpContext)
{
    return VLMessageDlgPosHelp(msg, type, buttons, helpContext, -1, -1, QString());
}

int VLMessageDlgPosHelp(const QString& msg, TMsgDlgType type, TMsgDlgButtons buttons, int helpContext, int x, int y,
                        const QString& helpFileName)
{
    TVLMessageRequest r;
    r.Text = msg;
    r.Type = type;
    r.Buttons = buttons;
    r.HelpContext = helpContext;
    r.X = x;
    r.Y = y;
    r.HelpFile = helpFileName;
    return VLMessages().Show(r);
}
