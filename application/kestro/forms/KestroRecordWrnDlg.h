// The confirmation "Neue Aufzeichnung" of the two-channel probe's recording wizard:
// the probe program's confirmation without the storage, density, angle, sensor-list
// and conductivity rows, which that probe has no choice of.
#pragma once

#include "RecordWrnDlg.h"

class TKestroRecordWrnDlgForm : public TRecordWrnDlgForm {
    Q_OBJECT
public:
    explicit TKestroRecordWrnDlgForm(QWidget* parent = nullptr);

    // The names the rows have on this form.
    QLabel*& LabelProject = LabelTSName;
    QLabel*& LabelName = LabelMPName;
};
