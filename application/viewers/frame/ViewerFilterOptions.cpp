/*
 * Keeps, checks and translates the settings of a record-filter run. One field table drives
 * defaults, loading and saving, while the interval and range choices are turned into plain seconds
 * and limits only when a job is checked or set up. ViewerFilterRefusal and ViewerFilterSetJob
 * share ViewerFilterSeconds, so the interval checked is the one handed over.
 */
#include "ViewerFilterOptions.h"

#include "VLFilter.h"
#include "VLOptCnv.h"

namespace {

const TVLOptFields<TViewerFilterOptions>& fields()
{
    using R = TViewerFilterOptions;
    // A new option needs an entry here, or defaults, loading and saving all pass it by.
    static const TVLOptFields<R> t = {
        {"FilterType", &R::FilterType, qint32(0)},     {"FilterInterval", &R::FilterInterval, qint32(0)},
        {"FilterRange", &R::FilterRange, qint32(0)},   {"FilterTOffs", &R::FilterTOffs, qint32(0)},
        {"FilterSpecial", &R::FilterSpecial, qint32(3600)}, {"FilterFrom", &R::FilterFrom, qint32(0)},
        {"FilterTo", &R::FilterTo, qint32(0)},
    };
    return t;
}

}  // namespace

QString ViewerSettingsKey(TViewerFamily family)
{
    return QStringLiteral("SOFTWARE\\VELMORA\\LIMNEX_VK\\VIEWER\\") +
           (family == TViewerFamily::QDL ? QStringLiteral("QDL") : QStringLiteral("WDL"));
}

void SetDefaults(TViewerFilterOptions& rec, qint32 from, qint32 to)
{
    OPT_SetDefaults(rec, fields());
    // Must follow the table's defaults, which set both ends of the span to 0.
    rec.FilterFrom = from;
    rec.FilterTo = to;
}

void LoadFromRegistry(const QString& key, TViewerFilterOptions& rec)
{
    OPT_LoadFields(key, rec, fields());
}

bool SaveToRegistry(const QString& key, const TViewerFilterOptions& rec)
{
    return OPT_SaveFields(key, rec, fields());
}

qint32 ViewerFilterSeconds(const TViewerFilterOptions& rec)
{
    static const qint32 seconds[VIEWER_FILTER_CUSTOM] = {60,    300,   600,   900,   1800,  3600,
                                                         7200,  21600, 43200, 86400, 604800};
    // Choice 0 gives 60 and choice 10 gives 604800; choice 11, and equally a stored value out of
    // range such as -1, falls through to FilterSpecial.
    if (rec.FilterInterval >= 0 && rec.FilterInterval < VIEWER_FILTER_CUSTOM)
        return seconds[rec.FilterInterval];
    return rec.FilterSpecial;
}

QString ViewerFilterRefusal(const TViewerFilterOptions& rec)
{
    // Equal ends are refused too: from 500 to 500 is no span. For the whole file the stored span
    // is not looked at.
    if (rec.FilterRange == 1 && rec.FilterTo <= rec.FilterFrom)
        return kViewerFilterBadSpan;
    if (ViewerFilterSeconds(rec) < 1)
        return kViewerFilterBadInterval;
    return QString();
}

qint32 ViewerFilterFrom(const TViewerFilterOptions& rec)
{
    return rec.FilterRange == 1 ? rec.FilterFrom : 0;
}

qint32 ViewerFilterTo(const TViewerFilterOptions& rec)
{
    return rec.FilterRange == 1 ? rec.FilterTo : qint32(TIME_MaxLimnTime);
}

void ViewerFilterSetJob(const TViewerFilterOptions& rec, TVLFilter& filter)
{
    filter.fFrom = ViewerFilterFrom(rec);
    filter.fTo = ViewerFilterTo(rec);
    filter.fFilterType = rec.FilterType;
    filter.fInterval = ViewerFilterSeconds(rec);
    filter.fTOffset = rec.FilterTOffs;
}
