/*
 * Drives defaults, loading and saving of the record from a single field table through the shared
 * OPT_ helpers.
 */
#include "VLOptCnvLmxQDL.h"

#include "VLDecl.h"
#include "VLOptCnv.h"

namespace {

using R = TVLOptCnvLmxQDL;

const TVLOptFields<R>& fields()
{
    // Built on the first call and reused afterwards; a new option needs an entry here to take part
    // in all three operations.
    static const TVLOptFields<R> f = {
        {"FileAuto", &R::FileAuto, true},
        {"Overwrite", &R::Overwrite, false},
        {"Path", &R::Path, ""},  // the suite's export folder, set apart
        {"TOCSection", &R::TOCSection, false},
        {"AIMode", &R::AIMode, MODE_ID_NONE},
    };
    return f;
}

}  // namespace

void SetDefaults(TVLOptCnvLmxQDL& ARec)
{
    OPT_SetDefaults(ARec, fields());
    ARec.Path = OPT_DefaultExportPath();
}

void LoadFromRegistry(const QString& AKey, TVLOptCnvLmxQDL& ARec)
{
    OPT_LoadFields(AKey, ARec, fields());
}

bool SaveToRegistry(const QString& AKey, const TVLOptCnvLmxQDL& ARec)
{
    return OPT_SaveFields(AKey, ARec, fields());
}
