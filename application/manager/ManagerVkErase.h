// Deleting recordings from the active project for good: two questions per recording,
// then its recording folder and its device file. A recording whose folder is missing
// loses its device file alone; one that cannot be deleted is reported and the next one
// follows, so that no fault keeps the list from being rebuilt afterwards.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include "VLListDeclVk.h"

class TVLLog;

// The two questions for one recording.
QString EraseQuestionText(const TVLFileListItemVk& item);
QString EraseWarningText(const TVLFileListItemVk& item);
// The error box of a recording that could not be deleted.
QString EraseFailedText(const TVLFileListItemVk& item);

struct TEraseResult {
    QStringList Deleted;  // device file names
    QStringList Failed;
};

// For each recording in order: the question, then only on Yes the warning, then only on
// Yes again the deletion below the project root; No and Cancel pass on to the next
// recording. Each deletion and each failure is logged.
TEraseResult EraseRecordings(const QList<TVLFileListItemVk>& jobs, const QString& root, TVLLog* log = nullptr);
