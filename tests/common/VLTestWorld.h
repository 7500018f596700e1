// The world every test program runs in, pinned so that results never depend on the
// machine: time zone, language, private settings and documents folders, and for
// widget programs the offscreen platform at scale factor 1, a fixed font, a fixed
// style and palette, no animations or cursor blinking, a German default locale and a
// clock that stands still; Qt warnings fail the test that caused them.
#pragma once

#include "VLFormFont.h"

#include <QString>

class QTemporaryDir;

// Before the application object exists: the environment (zone, language, platform,
// scale, private folders below home).
void VLTest_PinEnvironment(const QTemporaryDir& home, bool widgets);

// After the application object exists: the rest of the world and the harness (message
// handler, modal guard, end-of-test checks). False when the fixed font is missing.
bool VLTest_PinApplication(bool widgets);

// The font every widget test sees: the programs' own form face (the application font
// and the family behind it).
inline constexpr const char* VLTest_FontFamily = VLFormFontFamily;
inline constexpr int VLTest_FontPointSize = VLFormFontPointSize;
