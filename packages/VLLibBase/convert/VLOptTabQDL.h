// How the data tables of the viewers show a probe recording: which time columns, the
// date and time formats, and per quantity the display unit, level mode, width and
// decimals. Stored under the key TAB_OptionsKey("QDL"), each field under its own name;
// every unit, width and decimals field is one byte.
#pragma once

#include <QString>
#include <QtGlobal>

struct TVLOptTabQDL {
    bool WithIndex;
    bool WithDate;
    bool WithTime;
    QString DateFormat;
    QString TimeFormat;
    bool WithTimeDiff;  // since the previous record
    bool WithTimeOffs;  // since the first record
    quint8 TimeDiffUnit;
    quint8 TimeDiffPrec;
    quint8 TimeOffsUnit;
    quint8 TimeOffsPrec;
    quint8 PrsUnit;
    quint8 PrsMode;     // 0 plain, 1 relative, 2 below top of casing, 3 below ground, 4 above sea datum
    quint8 PrsLen;
    quint8 PrsPrec;
    quint8 TmpUnit;
    quint8 TmpLen;
    quint8 TmpPrec;
    quint8 CndUnit;
    quint8 CndLen;
    quint8 CndPrec;
    quint8 PhvUnit;
    quint8 PhvLen;
    quint8 PhvPrec;
    quint8 RdxUnit;
    quint8 RdxLen;
    quint8 RdxPrec;
    quint8 ADIUnit;     // analog current inputs
    quint8 ADILen;
    quint8 ADIPrec;
    quint8 ADVUnit;     // analog voltage inputs
    quint8 ADVLen;
    quint8 ADVPrec;
    quint8 KRVLen;      // channels of the Korvan logger line
    quint8 KRVPrec;
};

void SetDefaults(TVLOptTabQDL& ARec);
// Reads each of the 35 stored values; an absent one leaves its field as it was, a
// number is cut to its field's byte.
void LoadFromRegistry(const QString& AKey, TVLOptTabQDL& ARec);
// Writes all 35 fields; false when the settings file could not be written.
bool SaveToRegistry(const QString& AKey, const TVLOptTabQDL& ARec);
// The display unit the options give a sensor kind; 0 for a kind they name none for.
quint8 GetUnitID(quint8 ASensorID, const TVLOptTabQDL& ARec);
