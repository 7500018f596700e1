// The read-range dialog of the probe programs without its window: what it shows of
// the device's memory and of the recording's main data file, and the range it hands
// to the read-out for each choice. The multi-channel program uses it with its own
// device's times.
#pragma once

#include <QString>
#include <QtGlobal>

#include "VLDateTime.h"

enum class TReadRangeChoice { NewData = 0, AllData = 1, Period = 2 };

// "dd.mm.yyyy, hh:mm:ss" of a Limn time; a device time of a UTC device in local time.
QString ProbeTimeText(quint32 time, bool deviceUTC);
// A local time as the device's time: shifted to UTC for a UTC device by the local
// zone's offset at that moment.
quint32 ProbeLocalToDevice(TDateTime local, bool deviceUTC);

class TProbeReadRange {
public:
    // What the dialog is given.
    quint32 DeviceFirst = 0;
    quint32 DeviceLast = 0;
    bool DeviceUTC = false;
    bool MainReady = false;  // the main data file exists and is initialised
    quint32 MainLast = 0;    // its last record time

    QString FirstText() const { return ProbeTimeText(DeviceFirst, DeviceUTC); }
    QString LastText() const { return ProbeTimeText(DeviceLast, DeviceUTC); }
    // The main file's last time, or "noch keine Daten ausgelesen" (shown in red).
    QString AccessText() const;
    bool AccessMissing() const { return !MainReady; }
    // Where the from and to pickers start: the device's first and last record, local.
    TDateTime PickerFrom() const;
    TDateTime PickerTo() const;

    // The range of a choice; the pickers count only for a period (date and time of
    // day taken from separate pickers). New data without a main file and all data read
    // from 0, the start of the device's memory.
    void Accept(TReadRangeChoice choice, TDateTime fromDate = 0, TDateTime fromTime = 0, TDateTime toDate = 0,
                TDateTime toTime = 0);
    // The range of "new data" alone, for the read-out that needs no dialog.
    void AcceptNewData() { Accept(TReadRangeChoice::NewData); }

    quint32 ReadFrom = 0;
    quint32 ReadTo = 0;
};
