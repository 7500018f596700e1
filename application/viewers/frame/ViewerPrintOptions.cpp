/*
 * Ties the print options to named settings through one field table per viewer family, used for
 * both loading and saving so that the two cannot drift apart.
 */
#include "ViewerPrintOptions.h"

#include "VLOptCnv.h"
#include "ViewerFilterOptions.h"

namespace {

const TVLOptFields<TViewerPrintOptions>& fields(TViewerFamily family)
{
    using R = TViewerPrintOptions;
    // The last value of a row equals the member's initialiser in the header; change both together.
    static const TVLOptFields<R> wdl = {
        {"PrintNoColors", &R::PrintNoColors, false},      {"PrintHeader", &R::PrintHeader, true},
        {"PrintLegend", &R::PrintLegend, true},           {"PrintGrp", &R::PrintGrp, true},
        {"PrintLog", &R::PrintLog, true},                 {"PrintOrientation", &R::PrintOrientation, qint32(0)},
        {"Printer", &R::Printer, qint32(-1)},
    };
    // Starts from a copy of the table above, so a field added there is stored for both families.
    static const TVLOptFields<R> qdl = [] {
        TVLOptFields<R> t = wdl;
        t.push_back({"PrintTab", &R::PrintTab, false});
        return t;
    }();
    return family == TViewerFamily::QDL ? qdl : wdl;
}

}  // namespace

void SetDefaults(TViewerPrintOptions& rec)
{
    rec = TViewerPrintOptions{};
}

void LoadFromRegistry(TViewerFamily family, TViewerPrintOptions& rec)
{
    OPT_LoadFields(ViewerSettingsKey(family), rec, fields(family));
}

bool SaveToRegistry(TViewerFamily family, const TViewerPrintOptions& rec)
{
    return OPT_SaveFields(ViewerSettingsKey(family), rec, fields(family));
}

int ViewerPrinterIndex(qint32 stored, int count, int defaultIndex)
{
    return stored >= 0 && stored < count ? int(stored) : defaultIndex;
}
