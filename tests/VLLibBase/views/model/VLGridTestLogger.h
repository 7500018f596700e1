// A multi-channel logger for the table tests: two recorded digital inputs, a recorded
// 4-20 mA input (alias 0-10 "Zufluss" in m3/h) and an unrecorded one, and a probe on
// port 1 with a level channel in millimetres and a temperature channel. Unpacked
// record: DI1, DI2, AI1, level, temperature.
#pragma once

#include <vector>

#include "VLDecl.h"
#include "VLGridTestData.h"
#include "VLPad_WDLV2.h"
#include "VLTarget_WDLV2.h"

namespace vlgridtest {

enum WdlValue { vDI1, vDI2, vAI1, vLvl, vTmp };

inline void MakeLogger(TVLTarget_WDLV2& w)
{
    w.MAIN.iTypeID = TYPE_ID_WDL00;
    w.MAIN.iNumOfDI = 2;
    w.MAIN.iNumOfAI = 2;
    w.MAIN.iNumOfPB = 1;
    w.READ.iMaskDI = 0b11;
    w.READ.iMaskAI = 0b01;
    w.READ.iMaskPB = 0b1;
    for (int i = 0; i < 2; ++i) {
        TSenWDL& di = w.DI[size_t(i)];
        di.Init(0, SENSOR_ID_DIG, 0, 1, 0, 1, WDL_GROUP_DI, i, 0, -1);
        di.READ.sAlias = i == 0 ? "Pumpe" : "Tor";
        di.READ.sAliasON = "an";
        di.READ.sAliasOFF = "aus";
        TSenWDL& ai = w.AI[size_t(i)];
        ai.Init(0, SENSOR_ID_ADC_420MA, UNIT_ID_AMP_UA, 20000, 4000, 20000, WDL_GROUP_AI, i, 0, -1);
        ai.READ.iUnitID = UNIT_ID_AMP_MA;
        ai.READ.dRangeMin = 0;
        ai.READ.dRangeMax = 10;
        ai.READ.sAlias = "Zufluss";
        ai.READ.sAliasUnit = "m3/h";
    }
    TPbWDL& pb = w.PB[0];
    pb.iTypeID = TYPE_ID_VLP10;
    pb.iSerialID = 4711;
    pb.NumOfSen = 2;
    pb.READ.Name = "Brunnen 1";
    // Top of casing 100 m and ground 99.5 m above datum, in 0.1 mm.
    pb.READ.ROKInBaseUnit = 1000000;
    pb.READ.GOKInBaseUnit = 995000;
    TSenWDL& lvl = pb.SEN[0];
    lvl.Init(20, SENSOR_ID_LVL, UNIT_ID_LVL_MM, 60000, 0, 60000, WDL_GROUP_PB, 0, 0, -1);
    lvl.READ.iUnitID = UNIT_ID_LVL_M;
    lvl.READ.dParam1 = 50000;  // ONE 5 m
    lvl.READ.dParam2 = 20000;  // TWO 2 m
    lvl.READ.bParamExist = true;
    TSenWDL& tmp = pb.SEN[1];
    tmp.Init(20, SENSOR_ID_TMP, UNIT_ID_TMP_C1000, 50000, -5000, 45000, WDL_GROUP_PB, 0, 1, -1);
    tmp.READ.iUnitID = UNIT_ID_TMP_C;
    w.AssignRecStatusToSen();
    w.AssignValueOfsToSen();
    w.READ.iRecSizeWithT = 4 + w.CalcRecSize();
}

// A stored record of the logger: time, input bits, AI1, level, temperature.
inline QByteArray LoggerRecord(quint32 time, quint16 bits, quint16 ai, quint16 lvl, quint16 tmp)
{
    return Record(time, {bits, ai, lvl, tmp});
}

inline TVLPadItemWDL& AddItem(TVLPad_WDLV2& pad, int what)
{
    TVLPadItemWDL& it = *pad.Append();
    it.What = what;
    return it;
}

inline TVLPadItemWDL& AddChannel(TVLPad_WDLV2& pad, int what, const TSenWDL& s, int recIdx)
{
    TVLPadItemWDL& it = AddItem(pad, what);
    it.Group = uint8_t(s.Group);
    it.GroupIdx = s.GroupIdx;
    it.GroupSubIdx = s.GroupSubIdx;
    it.RecIdx = recIdx;
    it.Sensor = &s;
    it.Len = 6;
    return it;
}

}  // namespace vlgridtest
