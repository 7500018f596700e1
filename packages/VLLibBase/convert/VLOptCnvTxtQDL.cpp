#include "VLOptCnvTxtQDL.h"

#include "VLDecl.h"
#include "VLOptCnv.h"

namespace {

using R = TVLOptCnvTxtQDL;

const TVLOptFields<R>& fields()
{
    static const TVLOptFields<R> f = {
        {"AlignIndex", &R::AlignIndex}, {"Header", &R::Header},       {"FileAuto", &R::FileAuto},
        {"FileAutoIdx", &R::FileAutoIdx}, {"Overwrite", &R::Overwrite}, {"Path", &R::Path},
        {"Extension", &R::Extension},   {"SepChar", &R::SepChar},     {"FillChar", &R::FillChar},
        {"ErrText", &R::ErrText},       {"WithIndex", &R::WithIndex}, {"IndexLen", &R::IndexLen},
        {"WithDate", &R::WithDate},     {"WithTime", &R::WithTime},   {"DateFormat", &R::DateFormat},
        {"TimeFormat", &R::TimeFormat}, {"WithTDiff", &R::WithTDiff}, {"WithTOffs", &R::WithTOffs},
        {"TDiffUnit", &R::TDiffUnit},   {"TOffsUnit", &R::TOffsUnit}, {"TDiffLen", &R::TDiffLen},
        {"TOffsLen", &R::TOffsLen},     {"TDiffPrec", &R::TDiffPrec}, {"TOffsPrec", &R::TOffsPrec},
        {"PrsUnit", &R::PrsUnit},       {"PrsMode", &R::PrsMode},     {"PrsLen", &R::PrsLen},
        {"PrsPrec", &R::PrsPrec},       {"TmpUnit", &R::TmpUnit},     {"TmpLen", &R::TmpLen},
        {"TmpPrec", &R::TmpPrec},       {"CndUnit", &R::CndUnit},     {"CndLen", &R::CndLen},
        {"CndPrec", &R::CndPrec},       {"PhvUnit", &R::PhvUnit},     {"PhvLen", &R::PhvLen},
        {"PhvPrec", &R::PhvPrec},       {"RdxUnit", &R::RdxUnit},     {"RdxLen", &R::RdxLen},
        {"RdxPrec", &R::RdxPrec},       {"TOCSection", &R::TOCSection}, {"ADIUnit", &R::ADIUnit},
        {"ADILen", &R::ADILen},         {"ADIPrec", &R::ADIPrec},     {"ADVUnit", &R::ADVUnit},
        {"ADVLen", &R::ADVLen},         {"ADVPrec", &R::ADVPrec},     {"AIMode", &R::AIMode},
        {"AILen", &R::AILen},           {"AIPrec", &R::AIPrec},       {"HeaderTop", &R::HeaderTop},
        {"HeaderBtn", &R::HeaderBtn},   {"Footer", &R::Footer},
    };
    return f;
}

}  // namespace

void SetDefaults(TVLOptCnvTxtQDL& ARec)
{
    ARec.AlignIndex = 0;
    ARec.Header = true;
    ARec.FileAuto = true;
    ARec.FileAutoIdx = 0;
    ARec.Overwrite = false;
    ARec.Path = OPT_DefaultExportPath();
    ARec.Extension = QStringLiteral("TXT");
    ARec.SepChar = 32;
    ARec.FillChar = 32;
    ARec.ErrText = QStringLiteral("NV");
    ARec.WithIndex = false;
    ARec.IndexLen = 4;
    ARec.WithDate = true;
    ARec.WithTime = true;
    ARec.DateFormat = QStringLiteral("dd.mm.yy");
    ARec.TimeFormat = QStringLiteral("hh:nn:ss");
    ARec.WithTDiff = false;
    ARec.WithTOffs = false;
    ARec.TDiffUnit = UNIT_ID_TIM_S;
    ARec.TOffsUnit = UNIT_ID_TIM_S;
    ARec.TDiffLen = 4;
    ARec.TOffsLen = 4;
    ARec.TDiffPrec = 0;
    ARec.TOffsPrec = 0;
    ARec.PrsUnit = UNIT_ID_LVL_M;
    ARec.PrsMode = MODE_ID_NONE;
    ARec.PrsLen = 6;
    ARec.PrsPrec = 2;
    ARec.TmpUnit = UNIT_ID_TMP_C;
    ARec.TmpLen = 6;
    ARec.TmpPrec = 2;
    ARec.CndUnit = UNIT_ID_CND_US;
    ARec.CndLen = 6;
    ARec.CndPrec = 0;
    ARec.PhvUnit = UNIT_ID_PHV_PH;
    ARec.PhvLen = 6;
    ARec.PhvPrec = 2;
    ARec.RdxUnit = UNIT_ID_VLT_MV;
    ARec.RdxLen = 6;
    ARec.RdxPrec = 0;
    ARec.TOCSection = false;
    ARec.ADIUnit = UNIT_ID_AMP_MA;
    ARec.ADILen = 6;
    ARec.ADIPrec = 2;
    ARec.ADVUnit = UNIT_ID_VLT_V;
    ARec.ADVLen = 6;
    ARec.ADVPrec = 2;
    ARec.AIMode = MODE_ID_NONE;
    ARec.AILen = 6;
    ARec.AIPrec = 2;
    ARec.HeaderTop = QStringLiteral("#Velmora Messdatenexport");
    ARec.HeaderBtn = QStringLiteral("#Daten");
    ARec.Footer.clear();
}

void LoadFromRegistry(const QString& AKey, TVLOptCnvTxtQDL& ARec)
{
    OPT_LoadFields(AKey, ARec, fields());
}

bool SaveToRegistry(const QString& AKey, const TVLOptCnvTxtQDL& ARec)
{
    return OPT_SaveFields(AKey, ARec, fields());
}
