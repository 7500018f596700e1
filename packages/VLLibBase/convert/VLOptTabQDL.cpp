/*
 * Keeps the column units, widths and decimals of the probe table in one field table for defaults,
 * loading and saving, and looks up the unit chosen for a given sensor code. The lookup reads the
 * record as it stands, so the record has to be filled first.
 */
#include "VLOptTabQDL.h"

#include "VLDecl.h"
#include "VLOptCnv.h"

namespace {

using R = TVLOptTabQDL;

const TVLOptFields<R>& fields()
{
    static const TVLOptFields<R> f = [] {
        TVLOptFields<R> t = {
            {"ADIUnit", &R::ADIUnit, UNIT_ID_AMP_MA},
            {"ADILen", &R::ADILen, 6},
            {"ADIPrec", &R::ADIPrec, 2},
            {"ADVUnit", &R::ADVUnit, UNIT_ID_VLT_V},
            {"ADVLen", &R::ADVLen, 6},
            {"ADVPrec", &R::ADVPrec, 2},
            {"KRVLen", &R::KRVLen, 6},
            {"KRVPrec", &R::KRVPrec, 2},
        };
        OPT_AddTableFields(t);
        // Redox entries come from a helper of their own, separate from the other table fields.
        OPT_AddRedoxFields(t);
        return t;
    }();
    return f;
}

}  // namespace

void SetDefaults(TVLOptTabQDL& ARec)
{
    OPT_SetDefaults(ARec, fields());
}

void LoadFromRegistry(const QString& AKey, TVLOptTabQDL& ARec)
{
    OPT_LoadFields(AKey, ARec, fields());
}

bool SaveToRegistry(const QString& AKey, const TVLOptTabQDL& ARec)
{
    return OPT_SaveFields(AKey, ARec, fields());
}

// Several codes can share one option: both pressure kinds and level give PrsUnit, and 128 and 129
// give ADIUnit, whereas 136 gives ADVUnit.
quint8 GetUnitID(quint8 ASensorID, const TVLOptTabQDL& ARec)
{
    switch (ASensorID) {
    case SENSOR_ID_PRS:
    case SENSOR_ID_PRS_ABS:
    case SENSOR_ID_LVL: return ARec.PrsUnit;
    case SENSOR_ID_TMP: return ARec.TmpUnit;
    case SENSOR_ID_CND: return ARec.CndUnit;
    case SENSOR_ID_PHV: return ARec.PhvUnit;
    case SENSOR_ID_RDX: return ARec.RdxUnit;
    // The table options name the analog inputs by these codes, not by the channel
    // kinds 224, 225 and 232.
    case 128:
    case 129: return ARec.ADIUnit;
    case 136: return ARec.ADVUnit;
    // A code without a case yields 0 instead of a chosen unit.
    default: return 0;
    }
}
