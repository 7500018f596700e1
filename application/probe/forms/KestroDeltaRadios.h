// The unit radio buttons of the two-channel probe's interval pages, rebuilt on every
// showing because the entries depend on the probe and the admin mode: buttons named
// "DeltaUnit<index>" with the entry's index as their id, in rows of `columns`.
#pragma once

#include <vector>

#include "KestroDelta.h"

class QButtonGroup;
class QGroupBox;

void KestroFillDeltaRadios(QGroupBox* group, QButtonGroup* buttons, const std::vector<TKestroDeltaUnit>& units,
                           int columns);
// Chooses entry index; false (nothing changed) when there is none.
bool KestroChooseDelta(QButtonGroup* buttons, int index);
