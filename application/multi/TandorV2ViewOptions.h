// The two display settings of the multi-channel logger program kept under its key: the
// default display units and decimals per probe sensor kind, and which time columns the
// value table shows before the channel columns (the probe program's table options, built
// into this program's column layout).
#pragma once

#include <QString>

#include "ProbeViewOptions.h"

struct TVLPad_WDLV2;

namespace TandorV2 {

class TValueOptions {
public:
    int UnitPrs = 36, CommaPrs = 2;
    int UnitTmp = 51, CommaTmp = 2;
    int UnitCnd = 67, CommaCnd = 0;
    int UnitPhV = 83, CommaPhV = 2;
    // Read when stored; never written.
    int UnitAmp = 0, UnitVlt = 0;

    void SetDefaults() { *this = TValueOptions{}; }
    // The defaults, then every one of the ten values that is stored.
    void LoadFromRegistry(const QString& AKey);
    // The eight values of the four rows.
    bool SaveToRegistry(const QString& AKey) const;
};

// The table options as the program starts with them before its settings are read: the
// record number, date and time on, both time distances off, no unit chosen, no digits.
TProbeTableOptions InitialTableOptions();

// The fixed columns of the value table, left-aligned as every column the table appends
// after them: number, date, time, the time since the previous and since the first
// record as chosen; the layout's count is the number of these columns.
void OptionsToPad(const TProbeTableOptions& AOptions, TVLPad_WDLV2& APad);

}  // namespace TandorV2
