#include "VLOptCnvXlsQDL.h"

#include "VLDecl.h"
#include "VLOptCnv.h"

namespace {

using R = TVLOptCnvXlsQDL;

const TVLOptFields<R>& fields()
{
    static const TVLOptFields<R> f = {
        {"Header", &R::Header, true},
        {"FileAuto", &R::FileAuto, true},
        {"FileAutoIdx", &R::FileAutoIdx, 0},
        {"Overwrite", &R::Overwrite, false},
        {"Path", &R::Path, ""},  // the suite's export folder, set apart
        {"ErrText", &R::ErrText, "NV"},
        {"WithDate", &R::WithDate, true},
        {"WithTime", &R::WithTime, false},
        {"DateFormat", &R::DateFormat, "dd.mm.yy hh:nn:ss"},
        {"TimeFormat", &R::TimeFormat, "hh:nn:ss"},
        {"PrsUnit", &R::PrsUnit, UNIT_ID_LVL_M},
        {"PrsMode", &R::PrsMode, MODE_ID_NONE},
        {"TmpUnit", &R::TmpUnit, UNIT_ID_TMP_C},
        {"CndUnit", &R::CndUnit, UNIT_ID_CND_US},
        {"PhvUnit", &R::PhvUnit, UNIT_ID_PHV_PH},
        {"RdxUnit", &R::RdxUnit, UNIT_ID_VLT_MV},
        {"ADIUnit", &R::ADIUnit, UNIT_ID_AMP_MA},
        {"ADVUnit", &R::ADVUnit, UNIT_ID_VLT_V},
        {"AIMode", &R::AIMode, MODE_ID_NONE},
        {"TOCSection", &R::TOCSection, false},
    };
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
