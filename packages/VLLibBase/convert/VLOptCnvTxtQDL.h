// The options of the text export of probe recordings: which columns, their widths,
// decimals and units, the level mode, separator, fill character and alignment, the
// header and footer lines and how the export file is named. Stored under the key
// CNV_OptionsKey("TXT", "QDL"), each field under its own name.
#pragma once

#include <QString>

struct TVLOptCnvTxtQDL {
    qint32 AlignIndex;  // 0 fill appended, any other value fill prepended
    bool Header;
    bool FileAuto;
    qint32 FileAutoIdx;  // 0 device-based, 1 recording, 2 measuring point, 3 test site
    bool Overwrite;
    QString Path;        // export folder
    QString Extension;   // without the dot
    qint32 SepChar;      // below 32: no separator
    qint32 FillChar;     // below 32: no padding
    QString ErrText;     // in place of a value that is missing or lacks its reference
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
    bool TOCSection;     // depth-to-water references section by section from the event log
    qint32 ADIUnit;
    qint32 ADILen;
    qint32 ADIPrec;
    qint32 ADVUnit;
    qint32 ADVLen;
    qint32 ADVPrec;
    qint32 AIMode;       // 0 end value, 1 normalised, 2 depth below top of casing, 5 electrical value
    qint32 AILen;
    qint32 AIPrec;
    QString HeaderTop;
    QString HeaderBtn;
    QString Footer;
};

// Every field its default; the default export folder is created.
void SetDefaults(TVLOptCnvTxtQDL& ARec);
// Reads each stored value; an absent one leaves its field as it was.
void LoadFromRegistry(const QString& AKey, TVLOptCnvTxtQDL& ARec);
// Writes every field; false when the settings file could not be written.
bool SaveToRegistry(const QString& AKey, const TVLOptCnvTxtQDL& ARec);
