// The face every form is drawn in. The layouts place their controls in pixels measured
// for the old forms' 8-point face at 96 dpi; Liberation Sans at that size has the same
// widths, while the desktop's UI face is wider and cuts the layouts' texts. The forms'
// face names ("MS Sans Serif", "Tahoma", "Segoe UI") resolve to it as well.
#pragma once

#include <QFont>

inline constexpr char VLFormFontFamily[] = "Liberation Sans";
inline constexpr int VLFormFontPointSize = 8;

// The forms' face at its size.
QFont VLFormFont();

// Makes the forms' face the application font and the face of the forms' face names.
// Every program calls it once, before its first window.
void VLApplyFormFont();
