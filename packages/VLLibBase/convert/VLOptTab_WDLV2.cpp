/*
 * Keeps the options of the logger's value table and turns them into a column layout. Two field
 * lists, each entry naming a key, a member and a default, drive the settings part: SetDefaults
 * walks both, while loading and saving walk only the first. Loading leaves an absent value's field
 * alone, so SetDefaults has to run before it to have every field defined. RecToPad then combines
 * the options with the recorded channels and appends the columns in display order.
 */
#include "VLOptTab_WDLV2.h"

#include "VLDecl.h"
#include "VLOptCnv.h"
#include "VLPad_WDLV2.h"
#include "VLTarget_WDLV2.h"

namespace {

using R = TVLOptTab_WDLV2;

const TVLOptFields<R>& stored()
{
    static const TVLOptFields<R> f = [] {
        TVLOptFields<R> t = {
            {"AILen", &R::AILen, 6},
            {"AIPrec", &R::AIPrec, 2},
            {"DIVal", &R::DIVal, false},
            {"DILen", &R::DILen, 6},
        };
        OPT_AddTableFields(t);
        return t;
    }();
    return f;
}

// Defaults only.
const TVLOptFields<R>& unstored()
{
    static const TVLOptFields<R> f = [] {
        TVLOptFields<R> t;
        OPT_AddRedoxFields(t);
        return t;
    }();
    return f;
}

}  // namespace

void SetDefaults(TVLOptTab_WDLV2& ARec)
{
    OPT_SetDefaults(ARec, stored());
    // Without this second pass the redox fields would stay undefined, since no load fills them.
    OPT_SetDefaults(ARec, unstored());
}

void LoadFromRegistry(const QString& AKey, TVLOptTab_WDLV2& ARec)
{
    OPT_LoadFields(AKey, ARec, stored());
}

bool SaveToRegistry(const QString& AKey, const TVLOptTab_WDLV2& ARec)
{
    return OPT_SaveFields(AKey, ARec, stored());
}

void RecToPad(bool AWithRaw, const TVLTarget_WDLV2& ATarget, TVLPad_WDLV2& APad, const TVLOptTab_WDLV2& AOptions)
{
    APad.Clear();
    // A null item means that the column found no place; the callers test for it before they set a
    // format, and later columns are still tried.
    auto add = [&APad](int what) {
        TVLPadItemWDL* item = APad.Append();
        if (item)
            item->What = what;
        return item;
    };
    if (AOptions.WithIndex)
        add(PAD_WDL_INDEX);
    if (AOptions.WithDate)
        if (TVLPadItemWDL* it = add(PAD_WDL_DATE))
            it->FormatStr = AOptions.DateFormat;
    if (AOptions.WithTime)
        if (TVLPadItemWDL* it = add(PAD_WDL_TIME))
            it->FormatStr = AOptions.TimeFormat;
    // The options hold no width for the time columns, so the item's own Len is passed back
    // unchanged.
    auto time = [&](int what, qint32 unit, qint32 prec) {
        if (TVLPadItemWDL* it = add(what))
            WDL_SetFormat(*it, {0, unit, it->Len, prec});
    };
    if (AOptions.WithTimeOffs)
        time(PAD_WDL_TOFFSET, AOptions.TimeOffsUnit, AOptions.TimeOffsPrec);
    if (AOptions.WithTimeDiff)
        time(PAD_WDL_TDIFF, AOptions.TimeDiffUnit, AOptions.TimeDiffPrec);

    const TVLProbeFormatsWDL formats = WDL_ProbeFormatsOf(AOptions);
    for (const TVLRecChannelWDL& c : WDL_RecordedPB(ATarget)) {
        if (AWithRaw)
            WDL_AppendChannel(APad, PAD_WDL_SENDIG, c);
        if (TVLPadItemWDL* it = WDL_AppendChannel(APad, PAD_WDL_SEN, c)) {
            it->Alignment = saLeft;
            WDL_SetProbeFormat(*it, *c.Sensor, formats);
        }
    }
    for (const TVLRecChannelWDL& c : WDL_RecordedAI(ATarget)) {
        if (AWithRaw)
            WDL_AppendChannel(APad, PAD_WDL_SENDIG, c);
        if (TVLPadItemWDL* it = WDL_AppendChannel(APad, PAD_WDL_SEN, c)) {
            it->Alignment = saLeft;
            // The unit comes from the sensor itself; the options give only width and decimals.
            WDL_SetFormat(*it, {0, c.Sensor->READ.iUnitID, AOptions.AILen, AOptions.AIPrec});
        }
    }
    for (const TVLRecChannelWDL& c : WDL_RecordedDI(ATarget)) {
        if (TVLPadItemWDL* it = WDL_AppendChannel(APad, PAD_WDL_SEN, c)) {
            it->Alignment = saLeft;
            WDL_SetFormat(*it, {0, 0, AOptions.DILen, it->Prec});
            if (AOptions.DIVal)
                it->FormatStr = QString::fromLatin1(PAD_WDL_FORMAT_DIGITS);
        }
    }
    add(PAD_WDL_MARKER);
    add(PAD_WDL_LOG);
}
