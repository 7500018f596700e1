// The options of the transfer-format export of probe recordings: naming and folder of
// the export file, overwriting, whether depth-to-water references come section by
// section from the event log, and how analog inputs are written (levels are always
// depth to water). Stored under the key CNV_OptionsKey("LMX", "QDL"), each field under
// its own name.
#pragma once

#include <QString>

struct TVLOptCnvLmxQDL {
    bool FileAuto;    // name the export automatically; false: the operator chooses the file
    bool Overwrite;   // replace an existing export without asking
    QString Path;     // export folder
    bool TOCSection;  // depth-to-water references section by section from the event log
    qint32 AIMode;    // analog inputs: 0 end value, 1 normalised, 2 depth to water, 5 electrical value

    bool operator==(const TVLOptCnvLmxQDL&) const = default;
};

// Every field its default; the default export folder is created.
void SetDefaults(TVLOptCnvLmxQDL& ARec);
// Reads each stored value; an absent one leaves its field as it was.
void LoadFromRegistry(const QString& AKey, TVLOptCnvLmxQDL& ARec);
// Writes every field; false when the settings file could not be written.
bool SaveToRegistry(const QString& AKey, const TVLOptCnvLmxQDL& ARec);
