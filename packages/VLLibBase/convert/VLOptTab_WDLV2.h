// How the data tables of the viewers show a multi-channel logger recording: which time
// columns, the date and time formats, per quantity of the probe channels the display
// unit, level mode, width and decimals, the width and decimals of the analog inputs
// (whose unit is their own) and the digital inputs as texts or as 0 and 1; and the
// column layout of the value table built from them (RecToPad). Stored under the key
// TAB_OptionsKey("WDL"), each field under its own name.
#pragma once

#include <QString>
#include <QtGlobal>

struct TVLPad_WDLV2;
class TVLTarget_WDLV2;

struct TVLOptTab_WDLV2 {
    bool WithIndex;
    bool WithDate;
    bool WithTime;
    QString DateFormat;
    QString TimeFormat;
    bool WithTimeDiff;  // since the previous record
    bool WithTimeOffs;  // since the first record
    qint32 TimeDiffUnit;
    qint32 TimeDiffPrec;
    qint32 TimeOffsUnit;
    qint32 TimeOffsPrec;
    qint32 PrsUnit;
    qint32 PrsMode;     // 0 plain, 1 relative, 2 below top of casing, 3 below ground, 4 above sea datum
    qint32 PrsLen;
    qint32 PrsPrec;
    qint32 TmpUnit;
    qint32 TmpLen;
    qint32 TmpPrec;
    qint32 CndUnit;
    qint32 CndLen;
    qint32 CndPrec;
    qint32 PhvUnit;
    qint32 PhvLen;
    qint32 PhvPrec;
    // Set by SetDefaults, not stored: the options dialogs of the family never offered them.
    qint32 RdxUnit;
    qint32 RdxLen;
    qint32 RdxPrec;
    qint32 AILen;
    qint32 AIPrec;
    qint32 DILen;
    bool DIVal;         // digital inputs as 0 and 1 instead of their state texts
};

// Every field its default, the redox fields included.
void SetDefaults(TVLOptTab_WDLV2& ARec);
// Reads each of the 28 stored values; an absent one leaves its field as it was.
void LoadFromRegistry(const QString& AKey, TVLOptTab_WDLV2& ARec);
// Writes the 28 stored values; false when the settings file could not be written.
bool SaveToRegistry(const QString& AKey, const TVLOptTab_WDLV2& ARec);

// The value table's layout: number, date, time, offset and difference as the options
// ask; a column per channel of every recorded probe port, then per recorded analog and
// digital input; with AWithRaw a raw column before each probe channel and analog input;
// then the marker and the log text. Columns that would not fit are left out.
void RecToPad(bool AWithRaw, const TVLTarget_WDLV2& ATarget, TVLPad_WDLV2& APad, const TVLOptTab_WDLV2& AOptions);
