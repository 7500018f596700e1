// The value of one channel of one multi-channel logger record, or the reason why there
// is none: the one value chain that the logger-family value table and the logger-family
// exports (text, spreadsheet, Hydra) compute through. Each caller writes its own text in
// place of a missing value ("-", "ERR", blanks, its error text).
#pragma once

#include <QtGlobal>
#include <cstdint>

#include "VLSen_WDLV2.h"

class TVLTarget_WDLV2;
struct TVLPadItemWDL;

enum class TVLValueStatusWDL : quint8 {
    Ok,           // a value
    RawError,     // no measurement: the no-value word (65520 and above) or a broken current loop
    NoReference,  // the level mode needs the channel's parameters, which the device file does not hold
    NoOutput,     // no channel, a value position outside the record, or a kind without a value
};

// What a probe channel's value is asked in: the display mode (0 plain, 1 relative,
// 2 depth below top of casing, 3 depth below ground, 4 level above sea datum) and the
// unit of the result.
struct TVLValueAskWDL {
    int iMode = 0;
    int iUnitID = 0;
};

struct TVLValueWDL {
    TVLValueStatusWDL Status = TVLValueStatusWDL::NoOutput;
    double dValue = 0;  // the value when Status is Ok
    bool IsOk() const { return Status == TVLValueStatusWDL::Ok; }
};

class TVLValueEvalWDL {
public:
    // The device model supplies the well heights of the probe ports; without one a
    // channel's own copy of them is taken.
    explicit TVLValueEvalWDL(const TVLTarget_WDLV2* target = nullptr) : fTarget(target) {}

    // The text and Hydra exports give a pressure or level channel in a mode other than
    // 0 only when its parameters exist (NoReference otherwise); the table and the
    // spreadsheet apply the mode with the parameters as they are. Off by default.
    void SetParamRequired(bool required) { fParamRequired = required; }

    // An analog input: its display value, scaled into its alias range; an input
    // without an alias name in its display unit.
    TVLValueWDL ValueAI(const TSenWDL& sensor, int32_t raw) const;
    // A digital input: 1 for a set input, else 0.
    TVLValueWDL ValueDI(int32_t raw) const;
    // A channel of the probe on a port (0..7): sensor value, base value, display mode
    // with the channel's ONE and TWO and the port's well heights, then the unit asked.
    TVLValueWDL ValueProbe(const TSenWDL& sensor, int port, int32_t raw, const TVLValueAskWDL& ask) const;

    // The raw value at the column's value position; false for a position outside the
    // values the record holds.
    static bool RawOf(const TVLPadItemWDL& item, const TValueRecWDL& rec, int32_t& raw);
    // The same for a value position of a layout column.
    static bool RawAt(int32_t recIdx, const TValueRecWDL& rec, int32_t& raw)
    {
        if (recIdx < 0 || recIdx >= rec.NumOfValues || recIdx >= WDL_MAX_VALUES)
            return false;
        raw = rec.Value[size_t(recIdx)];
        return true;
    }
    // A layout column's value in one unpacked record, by the column's group; the mode
    // and unit of a probe column are the column's.
    TVLValueWDL Value(const TVLPadItemWDL& item, const TValueRecWDL& rec) const;

private:
    void wellHeights(const TSenWDL& sensor, int port, double& rok, double& gok) const;

    const TVLTarget_WDLV2* fTarget;
    bool fParamRequired = false;
};
