// The channel settings of the probe program without their windows: the entries of the
// channel list, what the list does to the channels' write side when it opens, what the
// channel dialog is preset with (the read side the first time a channel is edited in
// one showing, its write side afterwards) and what it writes back, and what the
// analog-input dialog writes to both sides of its channel on OK.
#pragma once

#include <QString>
#include <array>

#include "VLTarget.h"

// The list entry of a channel: its sensor name, an analog input by its alias or by its
// sensor name and number.
QString ProbeSenListText(const TSensor& sensor, int index);
// The entry after a channel was edited: its read-side alias, or its sensor name and
// number, whatever its kind.
QString ProbeSenEditedText(const TSensor& sensor, int index);

// The panel label of a channel once its options changed: the alias of the side given,
// or its sensor name (numbered: and its number) over its measuring range.
QString ProbeSenLabelText(const TSensor& sensor, const TSensorData& side, int index, bool numbered);

// A channel's write side becomes a copy of its read side, with the alias and the
// calculation unchanged, before a dialog edits it.
void ProbeSenBegin(TSensor& sensor);

// The channel list opens: each channel's write side becomes a copy of its read side,
// with the alias and calculation unchanged; every channel counts as not edited yet.
struct TProbeSenList {
    std::array<bool, TARGET_MAX_SEN> IsFirst{};
    void Begin(TVLTarget& target);
};

// What the channel dialog edits.
struct TProbeSenData {
    quint8 SensorID = 0;
    quint8 UnitID = 0;
    QString Name;
    int Comma = 0;
};

// The dialog's preset for the channel: the read side on the first edit, else the write side.
TProbeSenData ProbeSenPreset(const TSensor& sensor, bool first);
// The dialog's values into the channel's write side (alias marked changed).
void ProbeSenApply(TSensor& sensor, const TProbeSenData& data);

// What the analog-input dialog edits.
struct TProbeSenAIData {
    QString Name;       // at most 15 characters
    QString AliasUnit;  // at most 5
    double RangeMin = 0;
    double RangeMax = 0;
    int Comma = 0;
    bool Abstich = false;  // shown as depth to water below top of casing
};

TProbeSenAIData ProbeSenAIPreset(const TSensor& sensor);
// Name, decimals and the depth flag to both sides, unit and range to the write side.
void ProbeSenAIApply(TSensor& sensor, const TProbeSenAIData& data);
