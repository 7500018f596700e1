/*
 * Turns the logger model and its log file into the texts of the recording page. The two draw
 * functions return headers, widths and rows of strings, which the window's fillGrid copies into
 * its grids. Without inputs the table stays empty, and DrawWDLPage hides the tab by that.
 */
#include "ViewerWDLPage.h"

#include <QFile>

#include "VLCodePage.h"
#include "VLString.h"
#include "VLTarget_WDLV2.h"

namespace {

QString yesNo(bool on)
{
    return on ? QStringLiteral("JA") : QStringLiteral("NEIN");
}

}  // namespace

TViewerWDLTable ViewerWDLDrawAI(const TVLTarget_WDLV2& w)
{
    TViewerWDLTable t;
    if (w.NumOfAI() <= 0)
        return t;
    t.Columns = {{QStringLiteral("Kn."), 35},    {QStringLiteral("Aufz."), 45}, {QStringLiteral("Sensor"), 150},
                 {QStringLiteral("von"), 60},    {QStringLiteral("bis"), 60},   {QStringLiteral("Einheit"), 60},
                 {QString(), 5},                 {QStringLiteral("Typ"), 55},   {QStringLiteral("Digits"), 50},
                 {QStringLiteral("Min"), 50},    {QStringLiteral("Max"), 50}};
    // Each row supplies eleven cells in the order of the headers, the empty one under the narrow
    // column included; leaving one out would shift the rest to the left.
    for (int i = 0; i < w.NumOfAI(); ++i) {
        const TSenWDL& s = w.AI[size_t(i)];
        t.Rows.append({QString::number(i), yesNo(s.IsRec), CP_ToUnicode(s.READ.sAlias),
                       QString::asprintf("%.2f", s.READ.dRangeMin), QString::asprintf("%.2f", s.READ.dRangeMax),
                       CP_ToUnicode(s.READ.sAliasUnit), QString(), STR_SensorAI(quint8(s.SensorID)),
                       QString::number(s.Digits), QString::number(s.RangeMin), QString::number(s.RangeMax)});
    }
    return t;
}

TViewerWDLTable ViewerWDLDrawDI(const TVLTarget_WDLV2& w)
{
    TViewerWDLTable t;
    if (w.NumOfDI() <= 0)
        return t;
    t.Columns = {{QStringLiteral("Kn."), 35},
                 {QStringLiteral("Aufz."), 45},
                 {QStringLiteral("Bezeichnung"), 150},
                 {QStringLiteral("Zustand <0>"), 100},
                 {QStringLiteral("Zustand <1>"), 100}};
    for (int i = 0; i < w.NumOfDI(); ++i) {
        const TSenWDL& s = w.DI[size_t(i)];
        t.Rows.append({QString::number(i + 1), yesNo(s.IsRec), CP_ToUnicode(s.READ.sAlias),
                       CP_ToUnicode(s.READ.sAliasOFF), CP_ToUnicode(s.READ.sAliasON)});
    }
    return t;
}

// Serial numbers that differ only above the low twelve bits share a name: 0x1A2B and 0x2A2B both
// give WDLA2B.LOG. Zeros fill up short ones, so 5 gives WDL005.LOG.
QString ViewerWDLLogFileName(quint16 serialID)
{
    return QStringLiteral("WDL") + QStringLiteral("%1").arg(serialID & 0xFFF, 3, 16, QLatin1Char('0')).toUpper() +
           QStringLiteral(".LOG");
}

// On failure lines keeps its old content. An empty file gives an empty list, and "a\r\n\r\n" gives
// two lines, "a" and an empty one.
bool ViewerWDLReadLogFile(const QString& path, QStringList& lines)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    QString all = CP_ToUnicode(f.readAll());
    all.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    lines = all.split(u'\n');
    // A last line break ends the last line; it starts none.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return true;
}
