// The stored choices of the batch conversion's selection dialog: the target format, the
// chosen user format, overwriting, passing over faulty recordings, viewing each result,
// and all data or a period; twelve values in the manager's own key.
#pragma once

#include <QString>

struct TCnvSelectOptions {
    bool bCnvTxt = true;
    bool bCnvLmx = false;
    bool bCnvXls = false;
    bool bCnvUsr = false;
    bool bCnvHpc = false;
    qint32 FormatUsrIdx = 0;   // entry of the user-format list
    bool OverwriteFlag = false;
    bool SkipFlag = false;
    bool ViewFlag = false;
    bool AllFlag = true;       // all data; false: the period
    qint32 CnvFrom = 0;        // Limn times of the period
    qint32 CnvTo = 0;
};

// Every field its default; the period ends at the start of the current day.
void SetDefaults(TCnvSelectOptions& ARec);
// Each stored value of the key replaces its field; an absent one (or one of the wrong
// type) leaves it.
void LoadFromRegistry(const QString& AKey, TCnvSelectOptions& ARec);
// All twelve values; false when the settings could not be written.
bool SaveToRegistry(const QString& AKey, const TCnvSelectOptions& ARec);
