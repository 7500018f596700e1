// The channels' references "Sensor Normierung": the zero value of a channel's
// normalised display ("&Normierung") and the depth-to-water reference of the pressure
// channel ("&Abstich"). It starts every channel's write record from its read record
// and sets the calculation of the channels it changes; the caller sends them after
// OK. A depth reference is shown at once; after "Abbruch" the display returns to the
// reference the probe holds and nothing is marked to be sent.
#pragma once

#include <QDialog>
#include <vector>

#include "VLSensor.h"

class QListWidget;
class QPushButton;
class TVLEditREL;
class TVLEditTOC;
class TVLTarget;
class TVLWarnTOC;

class TModeSenSelectDlgForm : public QDialog {
    Q_OBJECT
public:
    explicit TModeSenSelectDlgForm(QWidget* parent = nullptr);

    // Shown modally on the model's channels; 1 on OK.
    int Execute(TVLTarget& target);

    void BtnRelClick();
    void BtnTOCClick();

    QListWidget* ListOfSen = nullptr;
    QPushButton* BtnRel = nullptr;
    QPushButton* BtnTOC = nullptr;
    QPushButton* BtnOK = nullptr;
    QPushButton* BtnCancel = nullptr;
    TVLEditREL* EditREL = nullptr;
    TVLEditTOC* EditTOC = nullptr;
    TVLWarnTOC* WarnTOC = nullptr;

public slots:
    void reject() override { done(2); }

private:
    void Selected();
    TSensor* Current() const;

    TVLTarget* fTarget = nullptr;
    // The read-side references as they were on show.
    std::vector<TParamSet> fParams;
};
