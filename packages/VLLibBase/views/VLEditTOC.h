// Asks for the measured distance between the top of casing and the water surface, in
// metres, that the depth-to-water display of a probe is referred to.
#pragma once

#include <QObject>

class TVLEditTOC : public QObject {
    Q_OBJECT
public:
    explicit TVLEditTOC(QObject* owner = nullptr) : QObject(owner) {}

    // The distance in metres the field held when the dialog ended, also after
    // "Abbruch"; the field starts at 0 each time, not at the former Value.
    double Value = 0;

    // True when the dialog ended with OK.
    bool Execute();
};
