/*
 * Ties the value display settings to their stored names through a single table, so that defaults,
 * loading and saving handle the same fourteen fields.
 */
#include "OptionsVal.h"

#include "VLDecl.h"
#include "VLOptCnv.h"

namespace {

using R = TOptionsVal;

// An entry holds the stored name, the member and its default. Stored names are spelled
// independently of the members ("UnitPhv" for UnitPhV); changing one would leave values already
// stored under the old name unread.
const TVLOptFields<R>& fields()
{
    static const TVLOptFields<R> f = {
        {"UnitPrs", &R::UnitPrs, UNIT_ID_LVL_M},  {"CommaPrs", &R::CommaPrs, 2},
        {"UnitTmp", &R::UnitTmp, UNIT_ID_TMP_C},  {"CommaTmp", &R::CommaTmp, 2},
        {"UnitCnd", &R::UnitCnd, UNIT_ID_CND_US}, {"CommaCnd", &R::CommaCnd, 0},
        {"UnitPhv", &R::UnitPhV, UNIT_ID_PHV_PH}, {"CommaPhv", &R::CommaPhV, 2},
        {"UnitRdx", &R::UnitRdx, UNIT_ID_VLT_MV}, {"CommaRdx", &R::CommaRdx, 0},
        {"UnitAmp", &R::UnitAmp, UNIT_ID_AMP_MA}, {"CommaAmp", &R::CommaAmp, 2},
        {"UnitVlt", &R::UnitVlt, UNIT_ID_VLT_V},  {"CommaVlt", &R::CommaVlt, 2},
    };
    return f;
}

}  // namespace

void SetDefaults(TOptionsVal& ARec)
{
    OPT_SetDefaults(ARec, fields());
}

void LoadFromRegistry(const QString& AKey, TOptionsVal& ARec)
{
    OPT_LoadFields(AKey, ARec, fields());
}

bool SaveToRegistry(const QString& AKey, const TOptionsVal& ARec)
{
    return OPT_SaveFields(AKey, ARec, fields());
}
