#include "VLOptCnvHpcWDL.h"

#include <map>

#include "VLDecl.h"
#include "VLOptCnv.h"
#include "VLPad_WDLV2.h"
#include "VLTarget_WDLV2.h"

namespace {

using R = TVLOptCnvHpcWDL;

const TVLOptFields<R>& fields()
{
    static const TVLOptFields<R> f = {
        {"FileAuto", &R::FileAuto, true},
        {"Overwrite", &R::Overwrite, false},
        {"Path", &R::Path, ""},  // the suite's export folder, set apart
        {"PrsMode", &R::PrsMode, MODE_ID_NONE},
    };
    return f;
}

// The quantity a probe channel is numbered in: the pressure and level kinds share one.
int quantityOf(const TSenWDL& ASensor)
{
    return ASensor.IsPrsSensor() ? SENSOR_ID_PRS : ASensor.SensorID;
}

}  // namespace

void SetDefaults(TVLOptCnvHpcWDL& ARec)
{
    OPT_SetDefaults(ARec, fields());
    ARec.Path = OPT_DefaultExportPath();
}

void LoadFromRegistry(const QString& AKey, TVLOptCnvHpcWDL& ARec)
{
    OPT_LoadFields(AKey, ARec, fields());
}

bool SaveToRegistry(const QString& AKey, const TVLOptCnvHpcWDL& ARec)
{
    return OPT_SaveFields(AKey, ARec, fields());
}

void RecToPad(const TVLTarget_WDLV2& ATarget, TVLPad_WDLV2& APad, const TVLOptCnvHpcWDL& AOptions)
{
    APad.Clear();
    TVLPadItemWDL* time = APad.Append();
    time->What = PAD_WDL_TOFFSET;
    time->UnitID = UNIT_ID_TIM_MIN;
    std::map<int, int> numbers;  // by quantity
    for (const TVLRecChannelWDL& c : WDL_RecordedPB(ATarget)) {
        TVLPadItemWDL* item = WDL_AppendChannel(APad, PAD_WDL_SEN, c);
        if (!item)
            return;
        const TSenWDL& s = *c.Sensor;
        item->ModeID = MODE_ID_NONE;
        if (s.IsPrsSensor()) {
            item->ModeID = AOptions.PrsMode;
            item->UnitID = UNIT_ID_LVL_M;
        } else {
            switch (s.SensorID) {
            case SENSOR_ID_TMP: item->UnitID = UNIT_ID_TMP_C; break;
            case SENSOR_ID_CND: item->UnitID = UNIT_ID_CND_US; break;
            case SENSOR_ID_PHV: item->UnitID = UNIT_ID_PHV_PH; break;
            case SENSOR_ID_RDX: item->UnitID = UNIT_ID_VLT_MV; break;
            // A quantity without a unit of the format is written plain in its own unit
            // and numbered within its kind, like the others.
            default: item->UnitID = s.UnitID; break;
            }
        }
        item->SenTypeIdx = ++numbers[quantityOf(s)];
    }
    for (const TVLRecChannelWDL& c : WDL_RecordedAI(ATarget)) {
        TVLPadItemWDL* item = WDL_AppendChannel(APad, PAD_WDL_SEN, c);
        if (!item)
            return;
        item->ModeID = MODE_ID_NONE;
    }
}
