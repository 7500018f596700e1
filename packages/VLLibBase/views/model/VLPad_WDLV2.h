// The column layout of a multi-channel logger table: up to 264 columns, each naming a
// column kind and, for channel columns, the channel by group and index and the position
// of its value in the unpacked record. The value table, the table options and the WDL
// exports each build one from their own options and walk it per record.
#pragma once

#include <QChar>
#include <QString>
#include <array>
#include <cstdint>
#include <vector>

#include "VLPad.h"
#include "VLString.h"

class TSenWDL;
class TVLTarget_WDLV2;

// The column kinds are those of the probe family.
constexpr int PAD_WDL_NONE = PAD_DTA_NONE;
constexpr int PAD_WDL_INDEX = PAD_DTA_INDEX;
constexpr int PAD_WDL_DATE = PAD_DTA_DATE;
constexpr int PAD_WDL_TIME = PAD_DTA_TIME;
constexpr int PAD_WDL_TOFFSET = PAD_DTA_TOFFSET;
constexpr int PAD_WDL_TDIFF = PAD_DTA_TDIFF;
constexpr int PAD_WDL_TDIG = PAD_DTA_TDIG;
constexpr int PAD_WDL_SEN = PAD_DTA_SEN;
constexpr int PAD_WDL_SENDIG = PAD_DTA_SENDIG;
constexpr int PAD_WDL_LOG = PAD_DTA_LOG;
constexpr int PAD_WDL_MARKER = PAD_DTA_USER;

// Room for every column kind of every channel of a fully equipped logger: the number,
// date, time, offset, difference and raw time; a value and a raw column for each of the
// 8 x 8 probe channels, the 32 analog and the 32 digital inputs; marker and log text.
// The builders of the table with raw columns need 231 of them.
constexpr int MAX_PAD_ITEMS_WDL = 6 + 2 * (8 * 8 + 32 + 32) + 2;

// On a digital-input column this format shows the raw 0 or 1 instead of the state texts.
inline constexpr char PAD_WDL_FORMAT_DIGITS[] = "%d";

// One column. A fresh item is what ClearPadItemWDL leaves, with mode, unit 0 and no
// decimal separator (a null character: the regional one).
struct TVLPadItemWDL {
    int32_t What = PAD_WDL_NONE;
    uint8_t Group = 0;          // 1 analog input, 2 digital input, 4 channel of a probe
    int32_t GroupIdx = -1;      // input or probe port, from 0
    int32_t GroupSubIdx = -1;   // channel on the probe
    int32_t RecIdx = -1;        // position of the value in TValueRecWDL::Value
    int32_t ModeID = 0;         // display mode 0..4
    int32_t UnitID = 0;         // unit of the column (time unit for kinds 34 and 35)
    uint8_t Len = 10;           // significant digits in the table, field length in exports
    uint8_t Prec = 3;           // decimals
    TStrAlignment Alignment = saNone;
    QChar Dot;
    QString FormatStr;          // date or time format; "%d" on a digital input: raw value
    const TSenWDL* Sensor = nullptr;  // the channel of the device model, not owned
    int32_t SenTypeIdx = 0;     // number of the sensor within its kind (exports)
};

// Resets the item as a layout builder starts a column: mode, unit and separator stay.
void ClearPadItemWDL(TVLPadItemWDL& item);

// A column layout: Items[0 .. NumOfItem-1] are the columns. It is copied by value
// between builders and tables.
struct TVLPad_WDLV2 {
    int32_t NumOfItem = 0;
    std::array<TVLPadItemWDL, MAX_PAD_ITEMS_WDL> Items{};

    void Clear() { NumOfItem = 0; }
    bool IsFull() const { return NumOfItem >= MAX_PAD_ITEMS_WDL; }
    // The next item, reset to a fresh one, counted as used; nullptr when the layout is
    // full: a builder then stops adding columns instead of writing past the record.
    TVLPadItemWDL* Append();
    // nullptr for an index outside the used items.
    const TVLPadItemWDL* Item(int index) const;
};

// What every builder counts before it gives the channel columns their value positions:
// the recorded digital inputs come first in an unpacked record, then the recorded analog
// inputs, then the channels of the recorded probe ports.
int WDL_NumOfRecDI(const TVLTarget_WDLV2& target);
int WDL_NumOfRecAI(const TVLTarget_WDLV2& target);

// One recorded channel as a builder gives it a column: its group, its input or port and
// channel, and the position of its value in the unpacked record.
struct TVLRecChannelWDL {
    int Group = 0;              // WDL_GROUP_AI, WDL_GROUP_DI or WDL_GROUP_PB
    int GroupIdx = 0;
    int GroupSubIdx = 0;
    int RecIdx = 0;
    const TSenWDL* Sensor = nullptr;
};

// The recorded channels of one group, in input order (probe channels port by port, then
// channel by channel), each with its value position. Every builder walks these, in the
// order of its own layout, so the positions always match what the record holds.
std::vector<TVLRecChannelWDL> WDL_RecordedDI(const TVLTarget_WDLV2& target);
std::vector<TVLRecChannelWDL> WDL_RecordedAI(const TVLTarget_WDLV2& target);
std::vector<TVLRecChannelWDL> WDL_RecordedPB(const TVLTarget_WDLV2& target);

// Appends a column of the kind (a value or a raw column) naming the channel; nullptr
// when the layout is full.
TVLPadItemWDL* WDL_AppendChannel(TVLPad_WDLV2& pad, int what, const TVLRecChannelWDL& channel);

// How a builder shows the probe channels of one quantity.
struct TVLKindFormatWDL {
    int Mode = 0;
    int Unit = 0;
    int Len = 6;
    int Prec = 2;
};
struct TVLProbeFormatsWDL {
    TVLKindFormatWDL Prs;  // pressure and level
    TVLKindFormatWDL Tmp;
    TVLKindFormatWDL Cnd;
    TVLKindFormatWDL Phv;
    TVLKindFormatWDL Rdx;
};

// The probe formats of an option record that names them the family's way: PrsMode,
// PrsUnit, PrsLen, PrsPrec, then the unit, width and decimals of Tmp, Cnd, Phv and Rdx.
template <class TOptions>
TVLProbeFormatsWDL WDL_ProbeFormatsOf(const TOptions& o)
{
    return {{o.PrsMode, o.PrsUnit, o.PrsLen, o.PrsPrec},
            {0, o.TmpUnit, o.TmpLen, o.TmpPrec},
            {0, o.CndUnit, o.CndLen, o.CndPrec},
            {0, o.PhvUnit, o.PhvLen, o.PhvPrec},
            {0, o.RdxUnit, o.RdxLen, o.RdxPrec}};
}

// Gives the item the format, width and decimals held to the byte they are stored in.
void WDL_SetFormat(TVLPadItemWDL& item, const TVLKindFormatWDL& format);

// Gives a probe column the mode, unit, length and decimals of its channel's quantity (a
// mode only to pressure and level channels). A channel of any other kind is shown plain
// in its own unit, 6 characters with 2 decimals: a column never keeps what the item held
// before, and the table reads mode, length and decimals of every probe column.
void WDL_SetProbeFormat(TVLPadItemWDL& item, const TSenWDL& sensor, const TVLProbeFormatsWDL& formats);
