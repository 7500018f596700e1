// The record filter's job as the viewers' filter options dialog keeps it: the filter
// type, the interval choice and its custom value, the range choice with its time span
// and the fixed offset, stored under the viewer's own settings key, checked before a
// run and handed to the filter action.
#pragma once

#include <QString>

#include "ViewerFileSet.h"

class TVLFilter;

// Interval choices of the dialog; the last one takes the custom value.
constexpr int VIEWER_FILTER_INTERVALS = 12;
constexpr int VIEWER_FILTER_CUSTOM = VIEWER_FILTER_INTERVALS - 1;

inline const QString kViewerFilterBadSpan = QStringLiteral("Der angegebene Zeitraum ist ungültig !");
inline const QString kViewerFilterBadInterval =
    QStringLiteral("Der Filterabstand muss mindestens 1 Sekunde betragen !");
inline const QString kViewerFilterDone = QStringLiteral("Datenfilterung erfolgreich ausgeführt.");
inline const QString kViewerFilterFailed = QStringLiteral("Datenfilterung konnte nicht durchgeführt werden !");

struct TViewerFilterOptions {
    qint32 FilterType = 0;      // 0 minimum, 1 mean, 2 maximum
    qint32 FilterInterval = 0;  // interval choice 0 .. VIEWER_FILTER_CUSTOM
    qint32 FilterRange = 0;     // 0 the whole file, 1 the time span
    qint32 FilterTOffs = 0;     // seconds added to every filtered record's time
    qint32 FilterSpecial = 3600;
    qint32 FilterFrom = 0;  // the time span in Limn time
    qint32 FilterTo = 0;
};

// "SOFTWARE\VELMORA\LIMNEX_VK\VIEWER\QDL" or "...\WDL".
QString ViewerSettingsKey(TViewerFamily family);

// The dialog's design values with the span the caller offers (the data file's first
// and last time).
void SetDefaults(TViewerFilterOptions& rec, qint32 from, qint32 to);
// Keeps what is not stored.
void LoadFromRegistry(const QString& key, TViewerFilterOptions& rec);
bool SaveToRegistry(const QString& key, const TViewerFilterOptions& rec);

// Seconds of the interval choice: 60 s up to a week, the custom value for the last one.
qint32 ViewerFilterSeconds(const TViewerFilterOptions& rec);
// Why the job cannot run (the operator's message), empty when it can: the span must
// end after its start, and the interval be at least one second, since the filter
// divides the recording's time by it.
QString ViewerFilterRefusal(const TViewerFilterOptions& rec);
// The filter's range: 0 and 2147483647 for the whole file, else the span.
qint32 ViewerFilterFrom(const TViewerFilterOptions& rec);
qint32 ViewerFilterTo(const TViewerFilterOptions& rec);
// The job fields of the filter action (range, type, interval, offset); the paths are
// the caller's.
void ViewerFilterSetJob(const TViewerFilterOptions& rec, TVLFilter& filter);
