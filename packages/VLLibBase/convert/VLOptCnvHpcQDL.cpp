/*
 * Ties each option to its stored name and default in one table, which setting defaults, loading
 * and saving all pass to the shared OPT_ helpers.
 */
#include "VLOptCnvHpcQDL.h"

#include "VLDecl.h"
#include "VLOptCnv.h"

namespace {

using R = TVLOptCnvHpcQDL;

const TVLOptFields<R>& fields()
{
    static const TVLOptFields<R> f = {
        {"FileAuto", &R::FileAuto, true},
        {"Overwrite", &R::Overwrite, false},
        {"Path", &R::Path, ""},  // the suite's export folder, set apart
        {"TOCSection", &R::TOCSection, false},
        {"AIMode", &R::AIMode, MODE_ID_NONE},
        {"PrsMode", &R::PrsMode, MODE_ID_NONE},
    };
    return f;
}

}  // namespace

void SetDefaults(TVLOptCnvHpcQDL& ARec)
{
    OPT_SetDefaults(ARec, fields());
    // Has to follow the table pass, whose entry for Path holds an empty string.
    ARec.Path = OPT_DefaultExportPath();
}

void LoadFromRegistry(const QString& AKey, TVLOptCnvHpcQDL& ARec)
{
    OPT_LoadFields(AKey, ARec, fields());
}

bool SaveToRegistry(const QString& AKey, const TVLOptCnvHpcQDL& ARec)
{
    return OPT_SaveFields(AKey, ARec, fields());
}
