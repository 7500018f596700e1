// Runs the device dialog: for a new device (type list's first entry, serial 0, empty
// texts) or on the values passed in, and on OK hands the dialog's values back.
#pragma once

#include <QObject>

#include "DbsDevInput.h"

class TVLDbsEditDev : public QObject {
    Q_OBJECT
public:
    explicit TVLDbsEditDev(QObject* owner = nullptr) : QObject(owner) {}
    // The dialog's modal result; dev holds the dialog's values after OK (1).
    int Execute(bool aNew, TDbsDev& dev);
};
