// The options of the Hydra export of multi-channel logger recordings (naming and folder
// of the export file, overwriting, the level mode of the probes' pressure and level
// channels), stored under the key CNV_OptionsKey("HPC", "WDL") each under its own name,
// and the export's column layout built from them and the logger's recorded channels.
#pragma once

#include <QString>

struct TVLPad_WDLV2;
class TVLTarget_WDLV2;

struct TVLOptCnvHpcWDL {
    bool FileAuto;   // name the export automatically; false: the operator chooses the file
    bool Overwrite;  // replace an existing export without asking
    QString Path;    // export folder
    qint32 PrsMode;  // pressure and level: 0 over the sensor, 2 below top of casing, 3 below ground, 4 above sea datum

    bool operator==(const TVLOptCnvHpcWDL&) const = default;
};

// Every field its default; the default export folder is created.
void SetDefaults(TVLOptCnvHpcWDL& ARec);
// Reads each stored value; an absent one leaves its field as it was.
void LoadFromRegistry(const QString& AKey, TVLOptCnvHpcWDL& ARec);
// Writes every field; false when the settings file could not be written.
bool SaveToRegistry(const QString& AKey, const TVLOptCnvHpcWDL& ARec);

// The layout of the export: the time column (minutes since the first record), then one
// column per channel of the recorded probe ports, port by port, with the fixed unit of
// its quantity (pressure and level in metres and in PrsMode) and its number within its
// quantity, then one column per recorded analog input. Digital inputs get no column but
// come first in a record, so every value position counts them.
void RecToPad(const TVLTarget_WDLV2& ATarget, TVLPad_WDLV2& APad, const TVLOptCnvHpcWDL& AOptions);
