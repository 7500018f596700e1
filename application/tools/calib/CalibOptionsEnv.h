// The calibration program's settings record: connect at start, the probe port, and the
// tool-bar size and position (stored; the window has no tool bar). The program's own
// values lie under the family key without the generation suffix, the port beside the
// previous generation's folders.
#pragma once

struct TOptionsEnv {
    bool bAutoContact = true;
    int iRegPortPrb = 0;       // COM port index, 0 COM1 ... 15 COM16
    int iMainToolBarSize = 1;  // 0 off, 1 small, 2 medium, 3 large symbols
    int iMainToolBarPos = 1;   // 0 left, 1 top, 2 right, 3 bottom
    bool operator==(const TOptionsEnv&) const = default;
};

void SetDefaults(TOptionsEnv& ARec);
// Each value that is stored replaces the record's; the others stay.
void LoadFromRegistry(TOptionsEnv& ARec);
// False when a value could not be written.
bool SaveToRegistry(const TOptionsEnv& ARec);
