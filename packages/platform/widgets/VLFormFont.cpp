/*
 * Builds the forms' font and makes it stand in for the old face names and the application font.
 */
#include "VLFormFont.h"

#include <QApplication>

QFont VLFormFont()
{
    QFont font(QLatin1String(VLFormFontFamily), VLFormFontPointSize);
    // Steers the choice to another sans-serif face where the family is not installed.
    font.setStyleHint(QFont::SansSerif);
    return font;
}

void VLApplyFormFont()
{
    for (const char* name : {"MS Sans Serif", "MS Shell Dlg", "MS Shell Dlg 2", "Tahoma", "Segoe UI"})
        QFont::insertSubstitution(QString::fromLatin1(name), QLatin1String(VLFormFontFamily));
    QApplication::setFont(VLFormFont());
}
