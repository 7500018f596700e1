/*
 * Describes the text export options in one field table, from which defaults, loading and saving
 * all work.
 */
#include "VLOptCnvTxtQDL.h"

#include "VLDecl.h"
#include "VLOptCnv.h"

namespace {

using R = TVLOptCnvTxtQDL;

const TVLOptFields<R>& fields()
{
    // The lambda lets the table be extended while it is built and then kept as a constant, once
    // per run of the program.
    static const TVLOptFields<R> f = [] {
        TVLOptFields<R> t = {
            {"Extension", &R::Extension, "TXT"},
            {"TOCSection", &R::TOCSection, false},
            {"ADIUnit", &R::ADIUnit, UNIT_ID_AMP_MA},
            {"ADILen", &R::ADILen, 6},
            {"ADIPrec", &R::ADIPrec, 2},
            {"ADVUnit", &R::ADVUnit, UNIT_ID_VLT_V},
            {"ADVLen", &R::ADVLen, 6},
            {"ADVPrec", &R::ADVPrec, 2},
            {"AIMode", &R::AIMode, MODE_ID_NONE},
        };
        // Also called for the logger's text export, so a change there reaches both records.
        OPT_AddTextFields(t);
        return t;
    }();
    return f;
}

}  // namespace

void SetDefaults(TVLOptCnvTxtQDL& ARec)
{
    OPT_SetDefaults(ARec, fields());
    ARec.Path = OPT_DefaultExportPath();
}

void LoadFromRegistry(const QString& AKey, TVLOptCnvTxtQDL& ARec)
{
    OPT_LoadFields(AKey, ARec, fields());
}

bool SaveToRegistry(const QString& AKey, const TVLOptCnvTxtQDL& ARec)
{
    return OPT_SaveFields(AKey, ARec, fields());
}
