#include "VLReply_WDLV2.h"

#include <cmath>

#include "VLNumConv.h"
#include "VLValue.h"

namespace WDBReply {

// The logger's 32-bit values travel as the channel's raw digits.
int ValueOf(qint64 AValue, TWDBValueRule ARule)
{
    switch (ARule) {
        case TWDBValueRule::Whole: return int(qint32(AValue));
        case TWDBValueRule::Limit16: return int(std::min<qint64>(AValue, 0xFFFF));
        case TWDBValueRule::Low16: return int(AValue & 0xFFFF);
    }
    return 0;
}

// A single from the logger as a double; what is no finite number reads as 0, so that
// no later conversion carries it on.
double FromSingle(float AValue)
{
    return std::isfinite(AValue) ? double(AValue) : 0.0;
}

int RoundSingle(float AValue)
{
    return VL_RoundToInt<int>(double(AValue));
}

int RoundSingleMilli(float AValue)
{
    return VL_RoundToInt<int>(double(AValue) * 1000.0);
}

bool Bit(quint32 AMask, int AIndex)
{
    return AIndex >= 0 && AIndex < 32 && ((AMask >> AIndex) & 1u) != 0;
}

// 255 means no active program; anything else must be one of the 32.
bool ValidActiveCtrl(quint8 AValue)
{
    return AValue == 255 || AValue < MAX_CONTROL_WDL;
}

int ActiveCtrl(quint8 AValue)
{
    return AValue == 255 ? -1 : AValue;
}

int MaxCtrl(quint8 AValue)
{
    return AValue == 0 ? 16 : AValue;
}

void StoreSenDataAI(TSenWDL& ASen, int AIndex, int ASensorID, int AUnitID, int AByteOffset, int ADigits, int AMin,
                    int AMax)
{
    ASen.Init(ASen.iTypeID, ASensorID, AUnitID, ADigits, AMin, AMax, WDL_GROUP_AI, AIndex, 0, AByteOffset);
}

void StoreSenDataDI(TSenWDL& ASen, int AIndex, int ASensorID, int AByteOffset)
{
    ASen.SensorID = ASensorID;
    ASen.ByteOffset = AByteOffset;
    ASen.Group = WDL_GROUP_DI;
    ASen.GroupIdx = AIndex;
}

void StoreSenDataPB(TSenWDL& ASen, int APort, int ASensor, int ATypeID, int ASensorID, int AUnitID, int AByteOffset,
                    int ADigits, int AMin, int AMax)
{
    ASen.Clear();
    ASen.Init(ATypeID, ASensorID, AUnitID, ADigits, AMin, AMax, WDL_GROUP_PB, APort, ASensor, AByteOffset);
}

void CalcPortBase(TPbWDLParam& AParam)
{
    AParam.GOKInBaseUnit = VALUE_SensorValToBaseVal(quint8(AParam.GOKUnit), AParam.GOK);
    AParam.ROKInBaseUnit = VALUE_SensorValToBaseVal(quint8(AParam.ROKUnit), AParam.ROK);
}

// The level parameter of a probe sensor and the port's references it works against.
void StoreParam(TSenWDLParam& ASide, const TPbWDL& APort, int AUnitID, double AParam1, double AParam2,
                TWDBRefCopy ACopy)
{
    ASide.iParamUnitID = AUnitID;
    ASide.dParam1 = AParam1;
    ASide.dParam2 = AParam2;
    ASide.bParamExist = AUnitID != 0;
    if (ACopy == TWDBRefCopy::Always || APort.IsROKDefined())
        ASide.dROK = APort.READ.ROKInBaseUnit;
    if (ACopy == TWDBRefCopy::Always || APort.IsGOKDefined())
        ASide.dGOK = APort.READ.GOKInBaseUnit;
}

bool ValidIndex(int AIndex, int ACount)
{
    return AIndex >= 0 && AIndex < ACount;
}

}  // namespace WDBReply
