/*
 * Supplies the options of the user-defined export, both as plain defaults, load and save and as a
 * ready record for one run.
 */
#include "VLOptCnvUsrQDL.h"

#include "VLFileTools.h"
#include "VLOptCnv.h"

namespace {

using R = TVLOptCnvUsrQDL;

const TVLOptFields<R>& fields()
{
    // The defaults as SetDefaults gives them (the path is found when they are set).
    static const TVLOptFields<R> f = {
        {"NameOptions", &R::NameOptions, 3}, {"NameInput", &R::NameInput, 1},    {"Path", &R::Path, ""},
        {"Extension", &R::Extension, "TXT"}, {"Overwrite", &R::Overwrite, false}, {"TOCSection", &R::TOCSection, false},
    };
    return f;
}

}  // namespace

void SetDefaults(TVLOptCnvUsrQDL& ARec)
{
    // These values repeat those in the field table, so a changed default belongs in both places.
    ARec.NameOptions = 3;
    ARec.NameInput = 1;
    ARec.Path = OPT_DefaultExportPath();
    ARec.Extension = QStringLiteral("TXT");
    ARec.Overwrite = false;
    ARec.TOCSection = false;
}

void LoadFromRegistry(const QString& AKey, TVLOptCnvUsrQDL& ARec)
{
    OPT_LoadFields(AKey, ARec, fields());
}

bool SaveToRegistry(const QString& AKey, const TVLOptCnvUsrQDL& ARec)
{
    return OPT_SaveFields(AKey, ARec, fields());
}

TVLOptCnvUsrQDL OPT_UsrQDLForRun(const QString& AKey, bool AOnline)
{
    TVLOptCnvUsrQDL opt;
    // Defaults go first because loading skips values that are not stored, which would leave those
    // fields uninitialised.
    SetDefaults(opt);
    LoadFromRegistry(AKey, opt);
    AddSlashToPath(opt.Path);
    // Applied after loading so that it wins: a stored NameOptions of 0 becomes 3, in this copy
    // alone.
    if (AOnline) {
        opt.NameOptions = 3;
        opt.Overwrite = true;
    }
    return opt;
}
