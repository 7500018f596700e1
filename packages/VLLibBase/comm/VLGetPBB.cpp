/*
 * Reads the site information of a probe from fixed offsets, after one length test that comes
 * before any output is written.
 */
#include "VLGetPBB.h"

namespace {
constexpr qint32 REC_INFO_MAX_ANGLE = 8900;
}

bool GetPBBRecInfo(const TVLPkt& APkt, quint8& AUnitGOK, quint8& AUnitROK, qint32& AGOK, qint32& AROK, qint32& ADensity,
                   qint32& AAngle, AnsiString& ATS, AnsiString& AMP)
{
    if (APkt.iSizeUse < PBB_REC_INFO_SIZE)
        return false;
    AUnitGOK = APkt.GetUInt8(2);
    AUnitROK = APkt.GetUInt8(3);
    AGOK = APkt.GetInt32(4);
    AROK = APkt.GetInt32(8);
    ADensity = APkt.GetInt32(12);
    ATS = CP_UpperCase(APkt.GetAnsiString(16, 28));
    const qint32 angle = APkt.GetUInt16(46);
    // 8900 is 89 degrees; the field is unsigned, so no negative angle can pass.
    AAngle = angle <= REC_INFO_MAX_ANGLE ? angle : 0;
    AMP = CP_UpperCase(APkt.GetAnsiString(48, 28));
    return true;
}
