// The conversion choice both viewers keep: the target format, the chosen user format
// and whether the result is opened afterwards, stored under the viewer's own settings
// key with the family's name at the end of each value; the formats a family offers,
// their option actions and settings keys, and the period as the operator sees it
// (local time also for a recording kept in UTC).
#pragma once

#include <QList>
#include <QString>

#include "ViewerFileSet.h"

enum class TViewerCnvFormat { None, Txt, Lmx, Xls, Usr, Hpc };

inline const QString kViewerCnvDone = QStringLiteral("Konvertierung erfolgreich beendet !");
inline const QString kViewerCnvCancelled = QStringLiteral("Konvertierung abgebrochen !");
inline const QString kViewerCnvFailed = QStringLiteral("Fehler bei Konvertierung");
inline const QString kViewerCnvNoLocalTime =
    QStringLiteral("Diese Uhrzeit gibt es wegen der Zeitumstellung nicht !");

struct TViewerCnvChoice {
    bool bCnvTxt = true;
    bool bCnvLmx = false;
    bool bCnvXls = false;
    bool bCnvUsr = false;
    bool bCnvHpc = false;
    qint32 FormatUsrIdx = 0;
    bool ViewFlag = false;
};

// What the viewer hands the conversion: the recording's device file in its project,
// whether the filtered file is shown, the shown file's first and last time, and what
// the recording allows.
struct TViewerCnvJob {
    QString NameDEV;
    QString PrjPath;
    bool UseFDL = false;
    qint32 From = 0;
    qint32 To = 0;
    bool AbstichOK = false;
    bool IsUTC = false;
};

void SetDefaults(TViewerCnvChoice& rec);
// Each stored value replaces its field; the logger viewer stores no transfer or user
// format.
void LoadFromRegistry(TViewerFamily family, TViewerCnvChoice& rec);
bool SaveToRegistry(TViewerFamily family, const TViewerCnvChoice& rec);

// The formats of the family in the order the dialog lists and the run tests them.
QList<TViewerCnvFormat> ViewerCnvFormats(TViewerFamily family);
bool ViewerCnvIsChosen(const TViewerCnvChoice& rec, TViewerCnvFormat format);
void ViewerCnvSetChosen(TViewerCnvChoice& rec, TViewerCnvFormat format, bool on);
// The first chosen format in the run's order, None without one.
TViewerCnvFormat ViewerCnvChosen(const TViewerCnvChoice& rec, TViewerFamily family);
// "OptionsCnvTxt", ...: the window action that opens the format's options.
QString ViewerCnvOptionsAction(TViewerCnvFormat format);
TViewerCnvFormat ViewerCnvFormatOfAction(const QString& action);
// "SOFTWARE\VELMORA\LIMNEX_VK\SETUP\CNV\TXT\QDL", ...
QString ViewerCnvOptionsKey(TViewerCnvFormat format, TViewerFamily family);
// The operator's message of a converter's modal result.
QString ViewerCnvResultText(int result);
// The text editor opens a finished text-like export; a workbook opens itself.
bool ViewerCnvOpensEditor(TViewerCnvFormat format, int result, bool viewFlag);

// A record time as the pickers show it: local time for a recording kept in UTC.
qint32 ViewerCnvShownTime(qint32 limnTime, bool utc);
// A picked local time as the converter takes it; false when the time does not exist
// locally (skipped by the spring change).
bool ViewerCnvPickedTime(qint32 shownTime, bool utc, qint32& limnTime);
