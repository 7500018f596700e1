/*
 * Keeps the text export options in step with their stored values through one field table, and
 * turns a filled record into a column layout. RecToPad clears the pad, then appends columns in
 * output order, reading the options and the target's recorded channels. The record must have been
 * filled by SetDefaults first, because loading leaves fields without a stored value untouched.
 */
#include "VLOptCnvTxtWDL.h"

#include "VLDecl.h"
#include "VLOptCnv.h"
#include "VLPad_WDLV2.h"
#include "VLTarget_WDLV2.h"

namespace {

using R = TVLOptCnvTxtWDL;

// The redox fields are stored with the rest, so that an edited redox column survives
// the next start.
const TVLOptFields<R>& fields()
{
    static const TVLOptFields<R> f = [] {
        TVLOptFields<R> t = {
            {"DI", &R::DI, true},
            {"DILen", &R::DILen, 6},
            {"DIVal", &R::DIVal, false},
        };
        // Appends the entries shared with the probe text export behind the three that are
        // particular to this record.
        OPT_AddTextFields(t);
        return t;
    }();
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
    // Appends a column with the common alignment and a format given as mode, unit, length and
    // decimals. The result is null if no item was appended, hence the checks before FormatStr is
    // set.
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
    // With IndexLen 5 the format becomes {0, 0, 5, 3}: the width is the option's, the rest as in a
    // plain item.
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
    // The unit comes from the channel's own sensor data, so inputs measuring different quantities
    // share just width and decimals.
    for (const TVLRecChannelWDL& c : WDL_RecordedAI(ATarget))
        if (TVLPadItemWDL* it = channel(c))
            WDL_SetFormat(*it, {0, c.Sensor->READ.iUnitID, AOptions.AILen, AOptions.AIPrec});
    if (AOptions.DI)
        for (const TVLRecChannelWDL& c : WDL_RecordedDI(ATarget))
            if (TVLPadItemWDL* it = channel(c))
                WDL_SetFormat(*it, {0, 0, AOptions.DILen, plain.Prec});
}
