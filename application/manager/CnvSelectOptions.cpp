/*
 * Binds the fields of TCnvSelectOptions to their stored names and defaults in one table, which
 * setting defaults, loading and saving all pass to the OPT_ routines. A new field needs its row
 * there to take part in the three of them.
 */
#include "CnvSelectOptions.h"

#include "VLDateTime.h"
#include "VLOptCnv.h"
#include "VLTime.h"

namespace {

using R = TCnvSelectOptions;

const TVLOptFields<R>& fields()
{
    static const TVLOptFields<R> f = {
        {"CnvToTxtN", &R::bCnvTxt, true},
        {"CnvToLmxN", &R::bCnvLmx, false},
        {"CnvToXlsN", &R::bCnvXls, false},
        {"CnvToUsrN", &R::bCnvUsr, false},
        {"CnvToHpcN", &R::bCnvHpc, false},
        {"CnvFormatUsrIdxN", &R::FormatUsrIdx, 0},
        {"CnvOverwriteFlagN", &R::OverwriteFlag, false},
        {"CnvSkipFlagN", &R::SkipFlag, false},
        {"CnvViewFlagN", &R::ViewFlag, false},
        {"CnvAllFlagN", &R::AllFlag, true},
        {"CnvFromDateN", &R::CnvFrom, 0},
        {"CnvToDateN", &R::CnvTo, 0},  // the start of the day, set apart
    };
    return f;
}

}  // namespace

void SetDefaults(TCnvSelectOptions& ARec)
{
    OPT_SetDefaults(ARec, fields());
    // Runs after the table pass, whose entry for CnvTo is 0. Integer division drops the time of
    // day: 100000 / 86400 * 86400 gives 86400.
    ARec.CnvTo = qint32(TIME_GetLimnTime(Now()) / 86400 * 86400);
}

void LoadFromRegistry(const QString& AKey, TCnvSelectOptions& ARec)
{
    OPT_LoadFields(AKey, ARec, fields());
}

bool SaveToRegistry(const QString& AKey, const TCnvSelectOptions& ARec)
{
    return OPT_SaveFields(AKey, ARec, fields());
}
