// The options of the user-defined export of probe recordings: how the export file is
// named and chosen, its folder and extension, overwriting, and whether depth-to-water
// references come section by section from the event log. Stored under the key
// CNV_OptionsKey("USR", "QDL"), each field under its own name.
#pragma once

#include <QString>

struct TVLOptCnvUsrQDL {
    qint32 NameOptions;  // 0 recording, 1 measuring point, 2 test site, 3 device-based, else the device file's name
    qint32 NameInput;    // 0 the operator chooses the file, any other value the automatic name
    QString Path;        // export folder
    QString Extension;   // without the dot
    bool Overwrite;      // replace an existing export without asking and without the save dialog
    bool TOCSection;
};

// Every field its default; the default export folder is created.
void SetDefaults(TVLOptCnvUsrQDL& ARec);
// Reads each stored value; an absent one leaves its field as it was.
void LoadFromRegistry(const QString& AKey, TVLOptCnvUsrQDL& ARec);
// Writes every field; false when the settings file could not be written.
bool SaveToRegistry(const QString& AKey, const TVLOptCnvUsrQDL& ARec);

// The options of one run as a progress dialog or a batch runner starts it: the defaults,
// then the stored values, the folder with a trailing "/"; a run after a read-out
// (AOnline) takes the device-based name and overwrites, without saving that.
TVLOptCnvUsrQDL OPT_UsrQDLForRun(const QString& AKey, bool AOnline);
