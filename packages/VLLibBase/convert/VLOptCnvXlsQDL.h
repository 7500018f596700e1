// The options of the spreadsheet export of probe recordings: whether the information
// sheet is written, how the workbook is named, the date and time columns, the level
// mode and the unit of each kind of channel, and how analog inputs are given. Stored
// under the key CNV_OptionsKey("XLS", "QDL"), each field under its own name.
#pragma once

#include <QString>

#include "VLOptCnvXls.h"

struct TVLOptCnvXlsQDL : TVLOptCnvXls {
    qint32 ADIUnit;    // current inputs with AIMode 5
    qint32 ADVUnit;    // the voltage input with AIMode 5
    qint32 AIMode;     // 0 end value, 1 normalised, 2 depth below top of casing, 5 electrical value
    bool TOCSection;   // depth-to-water references section by section from the event log
};

// Every field its default; the default export folder is created.
void SetDefaults(TVLOptCnvXlsQDL& ARec);
// Reads each stored value; an absent one leaves its field as it was.
void LoadFromRegistry(const QString& AKey, TVLOptCnvXlsQDL& ARec);
// Writes every field; false when the settings file could not be written.
bool SaveToRegistry(const QString& AKey, const TVLOptCnvXlsQDL& ARec);
