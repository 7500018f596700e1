// Warns before a logger is programmed that its clock will be set to this computer's
// time, and asks whether local time, time zone and UTC are right.
#pragma once

#include <QObject>
#include <QTimeZone>

class TVLWarnSystime : public QObject {
    Q_OBJECT
public:
    explicit TVLWarnSystime(QObject* owner = nullptr) : QObject(owner) {}

    // The zone the times are shown in; the system's unless a test names another.
    QTimeZone TimeZone = QTimeZone::systemTimeZone();

    // The modal result: 6 for "&Ja"; 2 for "&Nein", "Abbruch" and Escape. Programming
    // goes on only on 6.
    int Execute();
};
