// The live values of the probe page as data: the battery label, every value box with
// its text and colour, the unit boxes and alarm buttons, and the fields of the well
// picture with the message line beneath it, computed from the device model after each
// value poll. The window writes them into the controls of those names.
#pragma once

#include <QRgb>
#include <QString>
#include <vector>

#include "VLTarget.h"

struct TPanelText {
    QString Name;
    QString Text;
    QRgb Color = 0xFFFFFF;  // value boxes: background; labels: font
};

struct TPanelAlarmButton {
    QString Name;
    int ImageIndex = 3;  // in the alarm images: 0 "alarm-gn", 1 "alarm_ye", 3 "alarm-dis"
    QString Hint;
};

struct TProbeValueView {
    bool BattVisible = true;
    TPanelText Batt{QStringLiteral("LABEL_VAL_BATT"), QString(), 0x000000};
    std::vector<TPanelText> Values;  // colour: background
    std::vector<TPanelText> Units;
    std::vector<TPanelAlarmButton> Alarms;

    const TPanelText* Value(const QString& name) const;
};

// What the well picture shows of the pressure channel (the picture's own field names).
struct TProbeWellFields {
    bool fExistPrs = false;
    bool fIsError = false;
    bool fIsTOCDefined = false;
    double fMaxValue = 0;
    quint8 fUnitID = 0;
    int fComma = 0;
    bool fIsROKDefined = false;
    int fROK = 0;
    bool fIsGOKDefined = false;
    int fGOK = 0;
    double fValue = 0;
    double fAbstichROK = 0;
    double fAbstichGOK = 0;
    double fValueNN = 0;
    bool fIsInWater = false;
};

struct TProbeWaterView {
    bool Visible = false;         // a pressure channel exists
    TProbeWellFields Fields;
    bool SetPanelText = false;    // false: the message line keeps its text
    QString PanelText;
};

// The battery percentage of the raw battery byte: 1.35135 x byte - 35.135135, 0 at or
// below 0, 100 from 97 on, else rounded (halves to even).
int ProbeBatteryStatus(quint8 battery);
// Every value box, unit box and alarm button of the channels and the battery label;
// inclined: the levels are corrected by the inclination of the installation.
TProbeValueView ProbeDrawValue(TVLTarget& target, int batteryPercent, bool inclined = true);
// The well picture from the pressure channel; inclined: the values along the column
// of an inclined installation are corrected (the probe page), else they are the
// probe's own (the alarm page, whose thresholds the probe compares uncorrected).
TProbeWaterView ProbeDrawWater(TVLTarget& target, bool prsExist, int prsSensor, bool inclined = true);
