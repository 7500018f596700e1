// The options of the Hydra export of probe recordings: naming and folder of the export
// file, overwriting, whether depth-to-water references come section by section from the
// event log, and how level and analog channels are written. Stored under the key
// CNV_OptionsKey("HPC", "QDL"), each field under its own name.
#pragma once

#include <QString>

struct TVLOptCnvHpcQDL {
    bool FileAuto;    // name the export automatically; false: the operator chooses the file
    bool Overwrite;   // replace an existing export without asking
    QString Path;     // export folder
    bool TOCSection;  // depth-to-water references section by section from the event log
    qint32 AIMode;    // analog inputs: 0 end value, 1 normalised, 2 depth to water, 5 electrical value
    qint32 PrsMode;   // pressure and level: 0 over the sensor, 2 below top of casing, 3 below ground, 4 above sea datum

    bool operator==(const TVLOptCnvHpcQDL&) const = default;
};

// Every field its default; the default export folder is created.
void SetDefaults(TVLOptCnvHpcQDL& ARec);
// Reads each stored value; an absent one leaves its field as it was.
void LoadFromRegistry(const QString& AKey, TVLOptCnvHpcQDL& ARec);
// Writes every field; false when the settings file could not be written.
bool SaveToRegistry(const QString& AKey, const TVLOptCnvHpcQDL& ARec);
