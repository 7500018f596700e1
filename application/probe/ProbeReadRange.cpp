#include "ProbeReadRange.h"

#include <QDateTime>
#include <QTimeZone>
#include <cmath>

#include "ProbeDecl.h"
#include "VLDateFormat.h"
#include "VLTime.h"
#include "VLTimeUTC.h"

namespace {

quint32 shown(quint32 time, bool utc)
{
    return utc ? TIME_UTCToLocal(time) : time;
}

}  // namespace

QString ProbeTimeText(quint32 time, bool deviceUTC)
{
    return FormatDateTime(QStringLiteral("dd.mm.yyyy, hh:mm:ss"), TIME_GetWin32Time(shown(time, deviceUTC)));
}

quint32 ProbeLocalToDevice(TDateTime local, bool deviceUTC)
{
    const quint32 t = TIME_GetLimnTime(local);
    if (!deviceUTC)
        return t;
    const QDateTime at = DateTimeToQDateTime(local);
    const int offset = QDateTime(at.date(), at.time(), QTimeZone::systemTimeZone()).offsetFromUtc();
    return quint32(qint64(t) - offset);
}

QString TProbeReadRange::AccessText() const
{
    return MainReady ? ProbeTimeText(MainLast, DeviceUTC) : QStringLiteral("noch keine Daten ausgelesen");
}

TDateTime TProbeReadRange::PickerFrom() const
{
    return TIME_GetWin32Time(shown(DeviceFirst, DeviceUTC));
}

TDateTime TProbeReadRange::PickerTo() const
{
    return TIME_GetWin32Time(shown(DeviceLast, DeviceUTC));
}

void TProbeReadRange::Accept(TReadRangeChoice choice, TDateTime fromDate, TDateTime fromTime, TDateTime toDate,
                             TDateTime toTime)
{
    switch (choice) {
    // A read from the first record starts at the beginning of the memory: the events
    // the probe logged before its first record (the start of the recording) belong to
    // the recording too, and a read from the first record's time would never fetch them.
    case TReadRangeChoice::NewData:
        ReadFrom = MainReady ? MainLast + 1 : 0;
        ReadTo = VLPrb::OpenEnd;
        break;
    case TReadRangeChoice::AllData:
        ReadFrom = 0;
        ReadTo = VLPrb::OpenEnd;
        break;
    case TReadRangeChoice::Period:
        ReadFrom = ProbeLocalToDevice(std::floor(fromDate) + (fromTime - std::floor(fromTime)), DeviceUTC);
        ReadTo = ProbeLocalToDevice(std::floor(toDate) + (toTime - std::floor(toTime)), DeviceUTC);
        break;
    }
}
