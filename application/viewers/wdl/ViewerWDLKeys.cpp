/*
 * Lists the keys that TMainForm::createKeys turns into shortcuts, one row per key with its command
 * on either page.
 */
#include "ViewerWDLKeys.h"

QList<TViewerWDLKey> ViewerWDLKeys()
{
    using C = TViewerWDLKeyCmd;
    // Makes a row without a command for the table page; Up and Down, which have one, are written
    // out in full. The flag marks the four keys that runKey drops while a dialog is open.
    auto g = [](const char* key, C cmd, bool dialog = false) {
        return TViewerWDLKey{QString::fromLatin1(key), cmd, C::None, dialog};
    };
    return {
        g("Shift+Left", C::ScrollLeft),
        g("Shift+Right", C::ScrollRight),
        g("Left", C::ScrollLeftFast),
        g("Right", C::ScrollRightFast),
        g("Shift+Up", C::ScrollUp),
        g("Shift+Down", C::ScrollDown),
        TViewerWDLKey{QStringLiteral("Up"), C::ScrollUpFast, C::RowUp, false},
        TViewerWDLKey{QStringLiteral("Down"), C::ScrollDownFast, C::RowDown, false},
        g("Home", C::ScrollHomeX),
        g("End", C::ScrollEndX),
        g("Shift+Home", C::ScrollHomeY),
        g("Shift+End", C::ScrollEndY),
        g("Alt+Up", C::ListUp),
        g("Alt+Down", C::ListDown),
        g("Ctrl+Up", C::SelectPrev),
        g("Ctrl+Down", C::SelectNext),
        g("Ctrl+Space", C::ToggleShown),
        g("Ctrl+N", C::New, true),
        g("Ctrl+B", C::Edit, true),
        g("Ctrl+E", C::Delete, true),
        g("Ctrl+I", C::Scan, true),
    };
}
