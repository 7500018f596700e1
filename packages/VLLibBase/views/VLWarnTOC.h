// Tells the operator, before a depth-to-water entry, that the rest water level needs
// the probe at its final position; the device programs ask TVLEditTOC only after it.
#pragma once

#include <QObject>

class TVLWarnTOC : public QObject {
    Q_OBJECT
public:
    explicit TVLWarnTOC(QObject* owner = nullptr) : QObject(owner) {}

    // True when the operator chose "&Eingeben" (or Enter); false for "Abbruch", Escape
    // or the close box.
    bool Execute();
};
