// The access-point dialog: the way the access point is reached (the local serial/USB
// port with its COM list, or TCP/IP with its address and port) and its description and
// measuring point. OK checks the TCP/IP fields and stays open on a wrong one.
#pragma once

#include <array>

#include "DbsAPInput.h"
#include "VLFormParts.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class TVLUpDown;
class TVLEdit;

class TVLDbsEditAPDlgForm : public TVLFixedForm {
    Q_OBJECT
public:
    explicit TVLDbsEditAPDlgForm(QWidget* owner = nullptr);

    void SetDataForNew();
    void SetDataForEdit(const TDbsAP& ap);
    TDbsAP GetData() const;
    TDbsAPFields Fields() const;

    // Greys and disables the address, port and COM fields.
    void DisableAll();
    void ChooseSerial();
    void ChooseTcpIp();
    // OK: the checks, then the result 1.
    void BtnOKClick();

    QGroupBox* GroupAccess;
    QRadioButton* RadioCOM;
    QComboBox* ComboCOM;
    QRadioButton* RadioTCPIP;
    std::array<TVLEdit*, 4> EditIP;
    TVLEdit* EditPort;
    QGroupBox* GroupData;
    TVLEdit* EditInformation;
    TVLEdit* EditLocation;
    QPushButton* BtnCancel;
    QPushButton* BtnOK;

private:
    void SetFields(const TDbsAPFields& f);
    std::array<TVLUpDown*, 4> fSpinIP;
};
