/*
 * Turns a data file's record count and end times into display text, with the zone change made
 * before formatting.
 */
#include "ViewerRecordPanel.h"

#include "VLDateFormat.h"
#include "VLFiles.h"
#include "VLTime.h"
#include "VLTimeUTC.h"

namespace {

QString limnText(bool utc, quint32 t)
{
    if (utc)
        t = TIME_UTCToLocal(t);
    return FormatDateTime(QStringLiteral("dd.mm.yyyy, hh:mm:ss"), TIME_GetWin32Time(t));
}

}  // namespace

TViewerRecordPanel ViewerDrawRecord(bool deviceIsUTC, const TVLFileDTA& data)
{
    TViewerRecordPanel r;
    // A file not yet initialised counts as empty, and its times are not asked for.
    const qint64 n = data.IsInitDone() ? data.NumOfRec() : 0;
    r.NumOfRec = QString::number(n);
    if (n > 0) {
        r.First = limnText(deviceIsUTC, data.First());
        r.Last = limnText(deviceIsUTC, data.Last());
    }
    return r;
}
