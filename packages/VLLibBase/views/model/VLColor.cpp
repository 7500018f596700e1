#include "VLColor.h"

namespace {

// What each entry of the system's colour table is in a Qt palette. Where Qt has no
// role of its own the nearest in look is taken (captions as the selection, the desktop
// as the window).
struct TSystemRole {
    QPalette::ColorGroup Group;
    QPalette::ColorRole Role;
};

TSystemRole systemRole(int index)
{
    switch (index) {
    case 0: return {QPalette::Active, QPalette::Button};             // scroll bar
    case 1: return {QPalette::Active, QPalette::Window};             // desktop
    case 2: return {QPalette::Active, QPalette::Highlight};          // active caption
    case 3: return {QPalette::Active, QPalette::Mid};                // inactive caption
    case 4: return {QPalette::Active, QPalette::Window};             // menu
    case 5: return {QPalette::Active, QPalette::Base};               // window
    case 6: return {QPalette::Active, QPalette::WindowText};         // window frame
    case 7: return {QPalette::Active, QPalette::WindowText};         // menu text
    case 8: return {QPalette::Active, QPalette::Text};               // window text
    case 9: return {QPalette::Active, QPalette::HighlightedText};    // caption text
    case 10: return {QPalette::Active, QPalette::Button};            // active border
    case 11: return {QPalette::Active, QPalette::Button};            // inactive border
    case 12: return {QPalette::Active, QPalette::Mid};               // application work space
    case 13: return {QPalette::Active, QPalette::Highlight};
    case 14: return {QPalette::Active, QPalette::HighlightedText};
    case 15: return {QPalette::Active, QPalette::Button};            // button face
    case 16: return {QPalette::Active, QPalette::Dark};              // button shadow
    case 17: return {QPalette::Disabled, QPalette::Text};            // grey text
    case 18: return {QPalette::Active, QPalette::ButtonText};
    case 19: return {QPalette::Inactive, QPalette::WindowText};      // inactive caption text
    case 20: return {QPalette::Active, QPalette::Light};             // button highlight
    case 21: return {QPalette::Active, QPalette::Shadow};            // 3D dark shadow
    case 22: return {QPalette::Active, QPalette::Midlight};          // 3D light
    case 23: return {QPalette::Active, QPalette::ToolTipText};       // info text
    case 24: return {QPalette::Active, QPalette::ToolTipBase};       // info background
    case 26: return {QPalette::Active, QPalette::Link};              // hot light
    case 27: return {QPalette::Active, QPalette::Highlight};         // gradient of the active caption
    case 28: return {QPalette::Active, QPalette::Mid};               // gradient of the inactive caption
    case 29: return {QPalette::Active, QPalette::Highlight};         // menu highlight
    case 30: return {QPalette::Active, QPalette::Window};            // menu bar
    default: return {QPalette::Active, QPalette::Window};
    }
}

}  // namespace

QColor VLColorToQColor(TColor c, const QPalette& palette)
{
    if (c == clNone)
        return QColor(Qt::transparent);
    if (VLIsSystemColor(c)) {
        const TSystemRole r = systemRole(int(quint32(c) & 0xFF));
        return palette.color(r.Group, r.Role);
    }
    const quint32 v = quint32(c);
    return QColor(int(v & 0xFF), int(v >> 8 & 0xFF), int(v >> 16 & 0xFF));
}

TColor VLColorFromQColor(const QColor& c)
{
    const QColor rgb = c.toRgb();
    return VLRGB(rgb.red(), rgb.green(), rgb.blue());
}

TColor VLColorToRGB(TColor c, const QPalette& palette)
{
    return VLIsSystemColor(c) ? VLColorFromQColor(VLColorToQColor(c, palette)) : c;
}
