/*
 * Joins the common spreadsheet options with the probe export's own in one field table, used alike
 * for defaults, loading and saving.
 */
#include "VLOptCnvXlsQDL.h"

#include "VLDecl.h"
#include "VLOptCnv.h"

namespace {

using R = TVLOptCnvXlsQDL;

const TVLOptFields<R>& fields()
{
    static const TVLOptFields<R> f = [] {
        // The time column is off by default because the date pattern already carries the time of
        // day.
        TVLOptFields<R> t = OPT_XlsFields<R>(false, "dd.mm.yy hh:nn:ss");
        // These four fields belong to the derived record, so the shared template cannot list them.
        t.insert(t.end(), {
                              {"ADIUnit", &R::ADIUnit, UNIT_ID_AMP_MA},
                              {"ADVUnit", &R::ADVUnit, UNIT_ID_VLT_V},
                              {"AIMode", &R::AIMode, MODE_ID_NONE},
                              {"TOCSection", &R::TOCSection, false},
                          });
        return t;
    }();
    return f;
}

}  // namespace

void SetDefaults(TVLOptCnvXlsQDL& ARec)
{
    OPT_SetDefaults(ARec, fields());
    ARec.Path = OPT_DefaultExportPath();
}

void LoadFromRegistry(const QString& AKey, TVLOptCnvXlsQDL& ARec)
{
    OPT_LoadFields(AKey, ARec, fields());
}

bool SaveToRegistry(const QString& AKey, const TVLOptCnvXlsQDL& ARec)
{
    return OPT_SaveFields(AKey, ARec, fields());
}
