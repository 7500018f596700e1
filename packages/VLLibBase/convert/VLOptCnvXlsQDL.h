// The options of the spreadsheet export of probe recordings: whether the information
// sheet is written, how the workbook is named, the date and time columns, the level
// mode and the unit of each kind of channel, and how analog inputs are given. Stored
// under the key CNV_OptionsKey("XLS", "QDL"), each field under its own name.
#pragma once

#include <QString>

struct TVLOptCnvXlsQDL {
    bool Header;         // write the sheet "Info"
    bool FileAuto;
    qint32 FileAutoIdx;  // 0 device-based, 1 recording, 2 measuring point, 3 test site
    bool Overwrite;
    QString Path;        // export folder
    QString ErrText;     // in place of a value whose reference is missing
    bool WithDate;
    bool WithTime;
    QString DateFormat;
    QString TimeFormat;
    qint32 PrsUnit;
    qint32 PrsMode;      // 0 over the sensor, 2 below top of casing, 3 below ground, 4 above sea datum
    qint32 TmpUnit;
    qint32 CndUnit;
    qint32 PhvUnit;
    qint32 RdxUnit;
    qint32 ADIUnit;      // current inputs with AIMode 5
    qint32 ADVUnit;      // the voltage input with AIMode 5
    qint32 AIMode;       // 0 end value, 1 normalised, 2 depth below top of casing, 5 electrical value
    bool TOCSection;     // depth-to-water references section by section from the event log
};

// Every field its default; the default export folder is created.
void SetDefaults(TVLOptCnvXlsQDL& ARec);
// Reads each stored value; an absent one leaves its field as it was.
void LoadFromRegistry(const QString& AKey, TVLOptCnvXlsQDL& ARec);
// Writes every field; false when the settings file could not be written.
bool SaveToRegistry(const QString& AKey, const TVLOptCnvXlsQDL& ARec);
