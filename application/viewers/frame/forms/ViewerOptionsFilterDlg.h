// The viewers' filter options dialog ("Datenfilter-Einstellungen"): the range, the
// filter type, the new interval (a list or a custom number of seconds) and a fixed
// offset. It offers the caller's span (the data file's first and last time) unless a
// span was stored with an earlier OK, refuses an empty span or an interval below one
// second, and stores its values only when closed with "Daten filtern".
#pragma once

#include <QDialog>

#include "ViewerDlgParts.h"
#include "ViewerFilterOptions.h"

class QButtonGroup;
class QDateEdit;
class QGroupBox;
class QPushButton;
class QTimeEdit;
class TVLEdit;

class TOptionsFilterDlgForm : public QDialog {
    Q_OBJECT
public:
    TOptionsFilterDlgForm(TViewerFamily family, QWidget* parent = nullptr);

    // The span offered when none is stored (Limn time).
    qint32 fFrom = 0;
    qint32 fTo = 0;

    // Shows the dialog modally: QDialog::Accepted when the job is to run.
    int Execute();
    // Loads the defaults and the stored values into the controls (what Execute does
    // before it shows the dialog).
    void Prepare();
    // The job as the controls hold it; after Execute, the range of "&Alle Daten" reads
    // 0 and 2147483647 through ViewerFilterFrom/ViewerFilterTo.
    TViewerFilterOptions Options() const;

    QButtonGroup* RGroup;
    QButtonGroup* FilterGroup;
    QButtonGroup* IntervalGroup;
    QGroupBox* GroupFromTo;
    QGroupBox* GroupSpecial;
    QDateEdit* EditFromDate;
    QTimeEdit* EditFromTime;
    QDateEdit* EditToDate;
    QTimeEdit* EditToTime;
    TVLEdit* EditInterval;
    TVLEdit* EditTOffs;
    QPushButton* BtnOK;
    QPushButton* BtnCancel;

    void accept() override;

private:
    void updateEnabling();
    const QString fKey;
    TViewerPeriodPickers fPeriod;
};
