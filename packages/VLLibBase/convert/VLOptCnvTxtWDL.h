// The options of the text export of multi-channel logger recordings: which columns,
// their widths, decimals and units, the level mode of the probes' pressure and level
// channels, the digital inputs as texts or numbers, separator, fill character and
// alignment, the header and footer lines and how the export file is named; and the
// column layout of the export built from them (RecToPad). Stored under the key
// CNV_OptionsKey("TXT", "WDL"), every field under its own name.
#pragma once

#include <QString>

struct TVLPad_WDLV2;
class TVLTarget_WDLV2;

struct TVLOptCnvTxtWDL {
    qint32 AlignIndex;   // 0 fill appended, any other value fill prepended
    bool Header;
    bool FileAuto;
    qint32 FileAutoIdx;  // 0 device-based, 1 recording, 2 measuring point, 3 test site
    bool Overwrite;
    QString Path;        // export folder
    qint32 SepChar;      // below 32: no separator
    qint32 FillChar;     // below 32: values not padded, index and times padded with blanks
    QString ErrText;     // in place of a value that is no measurement
    bool WithIndex;
    qint32 IndexLen;
    bool WithDate;
    bool WithTime;
    QString DateFormat;
    QString TimeFormat;
    bool WithTDiff;      // since the previous exported record
    bool WithTOffs;      // since the first exported record
    qint32 TDiffUnit;
    qint32 TOffsUnit;
    qint32 TDiffLen;
    qint32 TOffsLen;
    qint32 TDiffPrec;
    qint32 TOffsPrec;
    qint32 PrsUnit;
    qint32 PrsMode;      // 0 over the sensor, 2 below top of casing, 3 below ground, 4 above sea datum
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
    qint32 RdxUnit;
    qint32 RdxLen;
    qint32 RdxPrec;
    qint32 AILen;        // every analog input, in its own unit
    qint32 AIPrec;
    bool DI;             // a column per recorded digital input
    qint32 DILen;
    bool DIVal;          // the digital inputs as 0 and 1 instead of their state texts
    QString HeaderTop;
    QString HeaderBtn;
    QString Footer;
};

// Every field its default; the default export folder is created.
void SetDefaults(TVLOptCnvTxtWDL& ARec);
// Reads each of the 47 stored values; an absent one leaves its field as it was.
void LoadFromRegistry(const QString& AKey, TVLOptCnvTxtWDL& ARec);
// Writes all 47 fields; false when the settings file could not be written.
bool SaveToRegistry(const QString& AKey, const TVLOptCnvTxtWDL& ARec);

// The export's layout: number, date, time, difference and offset as the options ask; a
// column per channel of every recorded probe port, then per recorded analog input and,
// with DI, per recorded digital input. The flag (raw columns in the table's layout) has
// no effect here.
void RecToPad(bool AWithRaw, const TVLTarget_WDLV2& ATarget, TVLPad_WDLV2& APad, const TVLOptCnvTxtWDL& AOptions);
