// The calibration program's settings dialog: the probe port and whether to connect at
// start on the first page, the tool-bar size and position on the second. Shown with
// the stored record; OK stores what the controls hold.
#pragma once

#include "CalibOptionsEnv.h"
#include "VLFormParts.h"

class QCheckBox;
class QComboBox;
class QPushButton;
class QTabWidget;

class TOptionsEnvDlgForm : public TVLFixedForm {
    Q_OBJECT
public:
    explicit TOptionsEnvDlgForm(QWidget* owner = nullptr);

    void SetData(const TOptionsEnv& rec);
    TOptionsEnv GetData() const;
    // Defaults, then the stored record, into the controls; the first page.
    void FormShow();
    void BtnOKClick();

    QTabWidget* PageControl;
    QComboBox* ComboPort;
    QCheckBox* CheckAutoContact;
    QCheckBox* CheckProgressBar;
    QComboBox* ComboToolBarSize;
    QComboBox* ComboToolBarPos;
    QPushButton* BtnCancel;
    QPushButton* BtnOK;

protected:
    void showEvent(QShowEvent* e) override;
};
