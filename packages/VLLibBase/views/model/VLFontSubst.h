// The font names of the stored settings and of the drawing routines (Windows names)
// and the faces that stand in for them here: Arial, Arial Narrow, Times New Roman and
// Courier New become the metric-compatible Liberation faces, Segoe UI and MS Sans Serif
// the application's UI font. Names keep their stored spelling; they are turned into a
// face only where text is painted.
#pragma once

#include <QString>
#include <QStringList>

// The family that paints a font name (a name without a stand-in is returned as it is).
QString VLSubstituteFontFamily(const QString& name);

// Registers the stand-ins with Qt's font matching, so that widgets given a Windows name
// (a form's "Segoe UI") show the stand-in. Programs call it once at start.
void VLInstallFontSubstitutions();

// The installed fonts as the drawing routines see them: every installed family, plus
// each Windows name whose stand-in is installed; sorted without regard to case.
QStringList VLInstalledFonts();
