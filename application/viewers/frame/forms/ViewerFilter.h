// A viewer's record filter as its window runs it: the filter options dialog under the
// viewer's own key and the progress dialog, made once with the window; a job proposes
// the data file's span, runs in the progress dialog and tells its outcome.
#pragma once

#include <QObject>

#include "ViewerFileSet.h"

class QWidget;
class TFilterDlgForm;
class TOptionsFilterDlgForm;
class TViewerCore;

class TViewerFilter : public QObject {
    Q_OBJECT
public:
    TViewerFilter(TViewerFamily family, QWidget* owner);

    TOptionsFilterDlgForm* OptionsFilter() const { return fOptions; }
    TFilterDlgForm* FilterDlg() const { return fProgress; }

    // A job on the core's data file, its first and last time proposed; the recording and
    // probe as the progress dialog names them. Nothing while the filtered file is shown.
    void Execute(TViewerCore& core, qint32 first, qint32 last, const QString& recording, const QString& probe);

private:
    TOptionsFilterDlgForm* fOptions;
    TFilterDlgForm* fProgress;
};
