// The device dialog: serial number, device type, description and group of a device.
// OK checks the serial number against the type's range and, when anything was
// changed since the dialog opened, asks whether the change is to be kept.
#pragma once

#include "DbsDevInput.h"
#include "VLFormParts.h"

class QComboBox;
class QFrame;
class QLabel;
class QPushButton;
class TVLUpDown;
class TVLEdit;

class TVLDbsEditDevDlgForm : public TVLFixedForm {
    Q_OBJECT
public:
    explicit TVLDbsEditDevDlgForm(QWidget* owner = nullptr);

    void SetData(bool aNew, const TDbsDev& dev);
    TDbsDev GetData() const;
    TDbsDevFields Fields() const;
    void BtnOKClick();

    QFrame* PanelHeader;
    QLabel* LabelHeader;
    TVLEdit* EditSerialID;
    TVLUpDown* SpinSerialID;
    QComboBox* ComboTypeID;
    TVLEdit* EditDescription;
    TVLEdit* EditInformation;
    QPushButton* BtnCancel;
    QPushButton* BtnOK;

    // What the dialog opened with.
    int iBakSerialID = 0;
    int iBakTypeID = 0;
    QString sBakDesc;
    QString sBakInfo;
};
