// The probe on the calibration window's main panel: the module chain picture with a
// line above the battery and the logger module, the status label, one live value panel
// per sensor with a "Kalibrieren" button where the sensor can be calibrated, and the
// two notes shown while no probe is drawn. Every piece has its fixed name, so that
// clearing removes exactly what drawing made.
#pragma once

#include <QList>
#include <QString>

class QAction;
class QWidget;
class TVLTarget;

// Draws the probe; the sensor actions (CalSensor0 to CalSensor7) get their captions and
// are shown where a button is placed. Returns the row below the last sensor.
int CalibDrawProbe(QWidget* panel, TVLTarget& target, bool admin, const QList<QAction*>& sensorActions);
void CalibClearProbe(QWidget* panel, const QList<QAction*>& sensorActions);
void CalibDrawStatus(QWidget* panel, const TVLTarget& target);
void CalibDrawValues(QWidget* panel, TVLTarget& target);
// The notes "ACHTUNG" and what a probe for calibration may consist of.
void CalibCreateNotes(QWidget* panel);
// Below the notes: the probe last refused and why calibration is not offered (hidden
// when probe is empty).
void CalibShowRefusal(QWidget* panel, const QString& probe, const QString& why);
