#include "VLOptCnvTxtQDL.h"

#include "VLDecl.h"
#include "VLOptCnv.h"

namespace {

using R = TVLOptCnvTxtQDL;

const TVLOptFields<R>& fields()
{
    static const TVLOptFields<R> f = {
        {"AlignIndex", &R::AlignIndex, 0},
        {"Header", &R::Header, true},
        {"FileAuto", &R::FileAuto, true},
        {"FileAutoIdx", &R::FileAutoIdx, 0},
        {"Overwrite", &R::Overwrite, false},
        {"Path", &R::Path, ""},  // the suite's export folder, set apart
        {"Extension", &R::Extension, "TXT"},
        {"SepChar", &R::SepChar, 32},
        {"FillChar", &R::FillChar, 32},
        {"ErrText", &R::ErrText, "NV"},
        {"WithIndex", &R::WithIndex, false},
        {"IndexLen", &R::IndexLen, 4},
        {"WithDate", &R::WithDate, true},
        {"WithTime", &R::WithTime, true},
        {"DateFormat", &R::DateFormat, "dd.mm.yy"},
        {"TimeFormat", &R::TimeFormat, "hh:nn:ss"},
        {"WithTDiff", &R::WithTDiff, false},
        {"WithTOffs", &R::WithTOffs, false},
        {"TDiffUnit", &R::TDiffUnit, UNIT_ID_TIM_S},
        {"TOffsUnit", &R::TOffsUnit, UNIT_ID_TIM_S},
        {"TDiffLen", &R::TDiffLen, 4},
        {"TOffsLen", &R::TOffsLen, 4},
        {"TDiffPrec", &R::TDiffPrec, 0},
        {"TOffsPrec", &R::TOffsPrec, 0},
        {"PrsUnit", &R::PrsUnit, UNIT_ID_LVL_M},
        {"PrsMode", &R::PrsMode, MODE_ID_NONE},
        {"PrsLen", &R::PrsLen, 6},
        {"PrsPrec", &R::PrsPrec, 2},
        {"TmpUnit", &R::TmpUnit, UNIT_ID_TMP_C},
        {"TmpLen", &R::TmpLen, 6},
        {"TmpPrec", &R::TmpPrec, 2},
        {"CndUnit", &R::CndUnit, UNIT_ID_CND_US},
        {"CndLen", &R::CndLen, 6},
        {"CndPrec", &R::CndPrec, 0},
        {"PhvUnit", &R::PhvUnit, UNIT_ID_PHV_PH},
        {"PhvLen", &R::PhvLen, 6},
        {"PhvPrec", &R::PhvPrec, 2},
        {"RdxUnit", &R::RdxUnit, UNIT_ID_VLT_MV},
        {"RdxLen", &R::RdxLen, 6},
        {"RdxPrec", &R::RdxPrec, 0},
        {"TOCSection", &R::TOCSection, false},
        {"ADIUnit", &R::ADIUnit, UNIT_ID_AMP_MA},
        {"ADILen", &R::ADILen, 6},
        {"ADIPrec", &R::ADIPrec, 2},
        {"ADVUnit", &R::ADVUnit, UNIT_ID_VLT_V},
        {"ADVLen", &R::ADVLen, 6},
        {"ADVPrec", &R::ADVPrec, 2},
        {"AIMode", &R::AIMode, MODE_ID_NONE},
        {"AILen", &R::AILen, 6},
        {"AIPrec", &R::AIPrec, 2},
        {"HeaderTop", &R::HeaderTop, "#Velmora Messdatenexport"},
        {"HeaderBtn", &R::HeaderBtn, "#Daten"},
        {"Footer", &R::Footer, ""},
    };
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
