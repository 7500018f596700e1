// A multi-channel logger for the graph tests of its family, with pictures that can be
// read off by hand: 32 digital inputs of which 3 and 20 are recorded (two input words),
// a recorded 4-20 mA input (alias 0-10 "Zufluss" in m3/h), and a probe on port 1 with a
// temperature channel in thousandths of a degree (one digit each, so that in that unit
// the value is the word) and a level channel in millimetres; top of casing 100 m and
// ground 99.5 m above datum. Stored record: time, input word 0, input word 1, AI 1,
// temperature, level (14 bytes).
#pragma once

#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "VLAxisXModel_WDLV2.h"
#include "VLAxisYModel_WDLV2.h"
#include "VLDecl.h"
#include "VLFiles.h"
#include "VLGraphDecl.h"
#include "VLPainterCanvas.h"
#include "VLPlotModelWDL.h"
#include "VLPlotTestData.h"
#include "VLTarget_WDLV2.h"
#include "VLTrace.h"

namespace vlplotwdltest {

enum Word { wDI0, wDI1, wAI, wTMP, wLVL };
constexpr int RS = 14;

inline void MakeLogger(TVLTarget_WDLV2& w)
{
    w.MAIN.iTypeID = TYPE_ID_WDL00;
    w.MAIN.iSerialID = 815;
    w.MAIN.iNumOfDI = 32;
    w.MAIN.iNumOfAI = 1;
    w.MAIN.iNumOfPB = 1;
    w.READ.iMaskDI = (1u << 3) | (1u << 20);
    w.READ.iMaskAI = 1;
    w.READ.iMaskPB = 1;
    w.READ.MP_Name = "BRUNNEN SUED";
    w.READ.TS_Name = "WASSERWERK";
    w.READ.Name = "HERBST";
    for (int i = 0; i < WDL_MAX_DI; ++i) {
        TSenWDL& di = w.DI[size_t(i)];
        di.Init(0, SENSOR_ID_DIG, 0, 1, 0, 1, WDL_GROUP_DI, i, 0, -1);
        di.READ.sAlias = "Pumpe";
        di.READ.sAliasON = "Pumpe an";
        di.READ.sAliasOFF = "Pumpe aus";
    }
    TSenWDL& ai = w.AI[0];
    ai.Init(0, SENSOR_ID_ADC_420MA, UNIT_ID_AMP_UA, 20000, 4000, 20000, WDL_GROUP_AI, 0, 0, -1);
    ai.READ.iUnitID = UNIT_ID_AMP_MA;
    ai.READ.dRangeMin = 0;
    ai.READ.dRangeMax = 10;
    ai.READ.sAlias = "Zufluss";
    ai.READ.sAliasUnit = "m3/h";
    TPbWDL& pb = w.PB[0];
    pb.iTypeID = TYPE_ID_VLP10;
    pb.iSerialID = 4711;
    pb.NumOfSen = 2;
    pb.READ.ROKInBaseUnit = 1000000;
    pb.READ.GOKInBaseUnit = 995000;
    TSenWDL& tmp = pb.SEN[0];
    tmp.Init(20, SENSOR_ID_TMP, UNIT_ID_TMP_C1000, 60000, 0, 60000, WDL_GROUP_PB, 0, 0, -1);
    tmp.READ.iUnitID = UNIT_ID_TMP_C;
    TSenWDL& lvl = pb.SEN[1];
    lvl.Init(20, SENSOR_ID_LVL, UNIT_ID_LVL_MM, 60000, 0, 60000, WDL_GROUP_PB, 0, 1, -1);
    lvl.READ.iUnitID = UNIT_ID_LVL_M;
    lvl.READ.dROK = 1000000;
    lvl.READ.dGOK = 995000;
    lvl.READ.dParam1 = 50000;
    lvl.READ.dParam2 = 20000;
    lvl.READ.bParamExist = true;
    w.AssignRecStatusToSen();
    w.AssignValueOfsToSen();
    w.READ.iRecSizeWithT = 4 + w.CalcRecSize();
    // Where the range search finds the words in a stored record.
    for (TSenWDL* s : {&ai, &tmp, &lvl})
        s->ByteOffset = 4 + 2 * s->ValueOffset.Get();
}

// One stored record: the time, then its words in record order.
using vlplottest::Bytes;
using vlplottest::Rec;

inline void WriteFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

// The axis as the graph's AddSensor sets it up.
inline void Bind(TVLAxisYModel_WDLV2& a, const TSenWDL& s, int unit, int mode = MODE_ID_NONE)
{
    a.Sensor = &s;
    a.fUnitID = unit;
    a.fModeID = mode;
    a.SetModeID();
}

}  // namespace vlplotwdltest
