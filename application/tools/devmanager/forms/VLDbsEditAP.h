// Runs the access-point dialog: for a new access point or on the values passed in, and
// on OK hands the dialog's values back.
#pragma once

#include <QObject>

#include "DbsAPInput.h"

class TVLDbsEditAP : public QObject {
    Q_OBJECT
public:
    explicit TVLDbsEditAP(QObject* owner = nullptr) : QObject(owner) {}
    // The dialog's modal result; ap holds the dialog's values after OK (1).
    int Execute(bool aNew, TDbsAP& ap);
};
