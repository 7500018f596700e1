/*
 * Maps Windows font names to the faces that paint them. One table drives the lookup by name, the
 * registration with Qt and the list of selectable fonts, so a new row reaches all three; a row
 * without a family resolves to the UI font at the time of the call.
 */
#include "VLFontSubst.h"

#include <QFont>
#include <QFontDatabase>
#include <QFontInfo>
#include <QGuiApplication>
#include <algorithm>

namespace {

struct TStandIn {
    const char* Name;
    const char* Family;  // nullptr: the application's UI font
    bool Listed;         // shown among the installed fonts when its stand-in is there
};

constexpr TStandIn kStandIns[] = {
    {"Arial", "Liberation Sans", true},
    {"Arial Narrow", "Liberation Sans Narrow", true},
    {"Times New Roman", "Liberation Serif", true},
    {"Courier New", "Liberation Mono", true},
    {"Segoe UI", nullptr, true},
    // A bitmap face of old forms; it never turns and is not offered among the fonts.
    {"MS Sans Serif", nullptr, false},
};

QString uiFamily()
{
    return QFontInfo(QGuiApplication::font()).family();
}

QString standIn(const TStandIn& s)
{
    return s.Family ? QString::fromLatin1(s.Family) : uiFamily();
}

}  // namespace

QString VLSubstituteFontFamily(const QString& name)
{
    for (const TStandIn& s : kStandIns)
        if (name.compare(QLatin1String(s.Name), Qt::CaseInsensitive) == 0)
            return standIn(s);
    return name;
}

void VLInstallFontSubstitutions()
{
    // The UI family is read at this moment, so an application font set later does not reach the
    // rows registered here.
    for (const TStandIn& s : kStandIns)
        QFont::insertSubstitution(QString::fromLatin1(s.Name), standIn(s));
}

QStringList VLInstalledFonts()
{
    QStringList fonts = QFontDatabase::families();
    for (const TStandIn& s : kStandIns) {
        const QString name = QString::fromLatin1(s.Name);
        if (s.Listed && !fonts.contains(name, Qt::CaseInsensitive) &&
            fonts.contains(standIn(s), Qt::CaseInsensitive))
            fonts.append(name);
    }
    std::sort(fonts.begin(), fonts.end(),
              [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    return fonts;
}
