// Asks for the zero value of the relative (normalised) display of a channel, showing
// the channel's name as the caption and its unit beside the field.
#pragma once

#include <QObject>

#include "VLCodePage.h"

class TVLEditREL : public QObject {
    Q_OBJECT
public:
    explicit TVLEditREL(QObject* owner = nullptr) : QObject(owner) {}

    // Offers value; afterwards value is what the field held, whichever way the dialog
    // ended. The unit shown is the alias unit of an analog input (isAI with a non-empty
    // aliasUnit), else the text of unitID; the caption the name of sensorID. True when
    // the dialog ended with OK.
    bool Execute(quint8 sensorID, quint8 unitID, bool isAI, const AnsiString& aliasUnit, double& value);
};
