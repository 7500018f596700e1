// The record panel of a viewer's recording page, computed without a window: the data
// file's record count and its first and last time.
#pragma once

#include <QString>

class TVLFileDTA;

// Count, first and last time ("dd.mm.yyyy, hh:mm:ss", local time for a device that
// records in UTC); empty times without a record.
struct TViewerRecordPanel {
    QString NumOfRec;
    QString First;
    QString Last;
};

TViewerRecordPanel ViewerDrawRecord(bool deviceIsUTC, const TVLFileDTA& data);
