// The parts of the two-channel probe's interval pages: the unit radio buttons, rebuilt
// on every showing because the entries depend on the probe and the admin mode (named
// "DeltaUnit<index>" with the entry's index as their id, in rows of `columns`), and
// the red warning that short intervals drain the battery.
#pragma once

#include <vector>

#include "KestroDelta.h"

class QButtonGroup;
class QColor;
class QGroupBox;
class QLabel;
class QVBoxLayout;
class QWidget;

void KestroFillDeltaRadios(QGroupBox* group, QButtonGroup* buttons, const std::vector<TKestroDeltaUnit>& units,
                           int columns);
// Chooses entry index; false (nothing changed) when there is none.
bool KestroChooseDelta(QButtonGroup* buttons, int index);

// "Achtung !" over the battery text, added to a page's layout; the headline label.
QLabel* KestroAddBatteryWarning(QVBoxLayout* layout, QWidget* page);
// A label's text colour and weight.
void KestroTextColour(QWidget* w, const QColor& colour, bool bold);
