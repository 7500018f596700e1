#include "VLOptCnvTxtWDL.h"

#include "VLDecl.h"
#include "VLOptCnv.h"
#include "VLPad_WDLV2.h"
#include "VLTarget_WDLV2.h"

namespace {

using R = TVLOptCnvTxtWDL;

const TVLOptFields<R>& fields()
{
    static const TVLOptFields<R> f = {
        {"AlignIndex", &R::AlignIndex, 0},
        {"Header", &R::Header, true},
        {"FileAuto", &R::FileAuto, true},
        {"FileAutoIdx", &R::FileAutoIdx, 0},
        {"Overwrite", &R::Overwrite, false},
        {"Path", &R::Path, ""},  // the suite's export folder, set apart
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
        // Stored with the rest, so that an edited redox column survives the next start.
        {"RdxUnit", &R::RdxUnit, UNIT_ID_VLT_MV},
        {"RdxLen", &R::RdxLen, 6},
        {"RdxPrec", &R::RdxPrec, 0},
        {"AILen", &R::AILen, 6},
        {"AIPrec", &R::AIPrec, 2},
        {"DI", &R::DI, true},
        {"DILen", &R::DILen, 6},
        {"DIVal", &R::DIVal, false},
        {"HeaderTop", &R::HeaderTop, "#Velmora Messdatenexport"},
        {"HeaderBtn", &R::HeaderBtn, "#Daten"},
        {"Footer", &R::Footer, ""},
    };
    return f;
}

}  // namespace

void SetDefaults(TVLOptCnvTxtWDL& ARec)
{
    OPT_SetDefaults(ARec, fields());
    ARec.Path = OPT_DefaultExportPath();
}

void LoadFromRegistry(const QString& AKey, TVLOptCnvTxtWDL& ARec)
{
    OPT_LoadFields(AKey, ARec, fields());
}

bool SaveToRegistry(const QString& AKey, const TVLOptCnvTxtWDL& ARec)
{
    return OPT_SaveFields(AKey, ARec, fields());
}

void RecToPad(bool AWithRaw, const TVLTarget_WDLV2& ATarget, TVLPad_WDLV2& APad, const TVLOptCnvTxtWDL& AOptions)
{
    Q_UNUSED(AWithRaw);
    APad.Clear();
    const TStrAlignment align = AOptions.AlignIndex != 0 ? saRight : saLeft;
    auto add = [&](int what, const TVLKindFormatWDL& format) {
        TVLPadItemWDL* item = APad.Append();
        if (item) {
            item->What = what;
            item->Alignment = align;
            WDL_SetFormat(*item, format);
        }
        return item;
    };
    const TVLKindFormatWDL plain{0, 0, 10, 3};  // what a fresh item holds
    if (AOptions.WithIndex)
        add(PAD_WDL_INDEX, {0, 0, AOptions.IndexLen, plain.Prec});
    if (AOptions.WithDate)
        if (TVLPadItemWDL* it = add(PAD_WDL_DATE, plain))
            it->FormatStr = AOptions.DateFormat;
    if (AOptions.WithTime)
        if (TVLPadItemWDL* it = add(PAD_WDL_TIME, plain))
            it->FormatStr = AOptions.TimeFormat;
    // The difference comes before the offset in this export, unlike in the probe one.
    if (AOptions.WithTDiff)
        add(PAD_WDL_TDIFF, {0, AOptions.TDiffUnit, AOptions.TDiffLen, AOptions.TDiffPrec});
    if (AOptions.WithTOffs)
        add(PAD_WDL_TOFFSET, {0, AOptions.TOffsUnit, AOptions.TOffsLen, AOptions.TOffsPrec});

    const TVLProbeFormatsWDL formats = WDL_ProbeFormatsOf(AOptions);
    auto channel = [&](const TVLRecChannelWDL& c) {
        TVLPadItemWDL* item = WDL_AppendChannel(APad, PAD_WDL_SEN, c);
        if (item)
            item->Alignment = align;
        return item;
    };
    for (const TVLRecChannelWDL& c : WDL_RecordedPB(ATarget))
        if (TVLPadItemWDL* it = channel(c))
            WDL_SetProbeFormat(*it, *c.Sensor, formats);
    for (const TVLRecChannelWDL& c : WDL_RecordedAI(ATarget))
        if (TVLPadItemWDL* it = channel(c))
            WDL_SetFormat(*it, {0, c.Sensor->READ.iUnitID, AOptions.AILen, AOptions.AIPrec});
    if (AOptions.DI)
        for (const TVLRecChannelWDL& c : WDL_RecordedDI(ATarget))
            if (TVLPadItemWDL* it = channel(c))
                WDL_SetFormat(*it, {0, 0, AOptions.DILen, plain.Prec});
}
