/*
 * Stores the logger's spreadsheet options through the common field table and builds the export's
 * columns from them. OptToPad empties the pad, adds the time columns, then digital inputs, analog
 * inputs and probe channels, in step with the order of values in a record.
 */
#include "VLOptCnvXlsWDL.h"

#include "VLDecl.h"
#include "VLOptCnv.h"
#include "VLPad_WDLV2.h"
#include "VLTarget_WDLV2.h"

namespace {

using R = TVLOptCnvXlsWDL;

const TVLOptFields<R>& fields()
{
    // Date and time are separate columns here, so the time column is on and the date pattern has
    // no time part.
    static const TVLOptFields<R> f = OPT_XlsFields<R>(true, "dd.mm.yy");
    return f;
}

}  // namespace

void SetDefaults(TVLOptCnvXlsWDL& ARec)
{
    OPT_SetDefaults(ARec, fields());
    ARec.Path = OPT_DefaultExportPath();
}

void LoadFromRegistry(const QString& AKey, TVLOptCnvXlsWDL& ARec)
{
    OPT_LoadFields(AKey, ARec, fields());
}

bool SaveToRegistry(const QString& AKey, const TVLOptCnvXlsWDL& ARec)
{
    return OPT_SaveFields(AKey, ARec, fields());
}

void OptToPad(const TVLOptCnvXlsWDL& AOptions, const TVLTarget_WDLV2& ATarget, TVLPad_WDLV2& APad)
{
    APad.Clear();
    auto timeColumn = [&](int what, const QString& format) {
        TVLPadItemWDL* item = APad.Append();
        item->What = what;
        item->FormatStr = format;
    };
    if (AOptions.WithDate)
        timeColumn(PAD_WDL_DATE, AOptions.DateFormat);
    if (AOptions.WithTime)
        timeColumn(PAD_WDL_TIME, AOptions.TimeFormat);
    // A channel that cannot be appended ends the layout at once; the columns added before it stay
    // in the pad.
    for (const TVLRecChannelWDL& c : WDL_RecordedDI(ATarget))
        if (!WDL_AppendChannel(APad, PAD_WDL_SEN, c))
            return;
    for (const TVLRecChannelWDL& c : WDL_RecordedAI(ATarget))
        if (!WDL_AppendChannel(APad, PAD_WDL_SEN, c))
            return;
    TVLProbeFormatsWDL formats;
    // Pressure alone takes a level mode: PrsMode 2 gives {2, PrsUnit}, while temperature gets {0,
    // TmpUnit}.
    formats.Prs = {AOptions.PrsMode, AOptions.PrsUnit};
    formats.Tmp = {0, AOptions.TmpUnit};
    formats.Cnd = {0, AOptions.CndUnit};
    formats.Phv = {0, AOptions.PhvUnit};
    formats.Rdx = {0, AOptions.RdxUnit};
    for (const TVLRecChannelWDL& c : WDL_RecordedPB(ATarget)) {
        TVLPadItemWDL* item = WDL_AppendChannel(APad, PAD_WDL_SEN, c);
        if (!item)
            return;
        WDL_SetProbeFormat(*item, *c.Sensor, formats);
    }
}
