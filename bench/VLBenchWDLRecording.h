// The multi-channel logger recording the logger-family graph benchmarks draw: a logger
// of 32 digital inputs (two words), 32 analog inputs and 8 probe ports of 8 channels,
// every channel recorded, records of 200 bytes every 10 seconds; the data file holds
// smooth curves with noise, and the pump on digital input 20 runs a quarter of every
// hour.
#pragma once

#include <QString>
#include <QtEndian>
#include <cmath>

#include "VLBenchBaseline.h"
#include "VLDecl.h"
#include "VLTarget_WDLV2.h"

namespace vlbenchwdl {

inline constexpr int RS = 200;
inline constexpr quint32 T0 = 930000000u;
inline constexpr quint32 STEP = 10;

inline void MakeLogger(TVLTarget_WDLV2& w)
{
    w.MAIN.iTypeID = TYPE_ID_WDL00;
    w.MAIN.iSerialID = 1234;
    w.MAIN.iNumOfDI = WDL_MAX_DI;
    w.MAIN.iNumOfAI = WDL_MAX_AI;
    w.MAIN.iNumOfPB = WDL_MAX_PB;
    w.READ.iMaskDI = 0xFFFFFFFFu;
    w.READ.iMaskAI = 0xFFFFFFFFu;
    w.READ.iMaskPB = 0xFFu;
    w.READ.MP_Name = "MESSSTELLE 1";
    w.READ.TS_Name = "FELD A";
    w.READ.Name = "LANGZEIT";
    for (int i = 0; i < WDL_MAX_DI; ++i) {
        TSenWDL& di = w.DI[size_t(i)];
        di.Init(0, SENSOR_ID_DIG, 0, 1, 0, 1, WDL_GROUP_DI, i, 0, -1);
        di.READ.sAliasON = "an";
        di.READ.sAliasOFF = "aus";
    }
    for (int i = 0; i < WDL_MAX_AI; ++i) {
        TSenWDL& ai = w.AI[size_t(i)];
        ai.Init(0, SENSOR_ID_ADC_420MA, UNIT_ID_AMP_UA, 20000, 4000, 20000, WDL_GROUP_AI, i, 0, -1);
        ai.READ.iUnitID = UNIT_ID_AMP_MA;
        ai.READ.dRangeMax = 10;
        ai.READ.sAlias = "Zufluss";
    }
    for (int p = 0; p < WDL_MAX_PB; ++p) {
        TPbWDL& pb = w.PB[size_t(p)];
        pb.iTypeID = TYPE_ID_VLP10;
        pb.NumOfSen = WDL_MAX_SEN_PB;
        for (int c = 0; c < WDL_MAX_SEN_PB; ++c) {
            TSenWDL& s = pb.SEN[size_t(c)];
            if (c == 0)
                s.Init(20, SENSOR_ID_LVL, UNIT_ID_LVL_MM, 60000, 0, 60000, WDL_GROUP_PB, p, c, -1);
            else
                s.Init(20, SENSOR_ID_TMP, UNIT_ID_TMP_C1000, 65000, -12300, 52700, WDL_GROUP_PB, p, c, -1);
            // The display units the logger reports; the automatic graph list takes them.
            s.READ.iUnitID = c == 0 ? UNIT_ID_LVL_M : UNIT_ID_TMP_C;
        }
    }
    w.AssignRecStatusToSen();
    w.AssignValueOfsToSen();
    w.READ.iRecSizeWithT = 4 + w.CalcRecSize();
    if (w.READ.iRecSizeWithT != RS)
        qFatal("a record of %d bytes", w.READ.iRecSizeWithT);
    for (TSenWDL& s : w.AI)
        s.ByteOffset = 4 + 2 * s.ValueOffset.Get();
    for (TPbWDL& pb : w.PB)
        for (TSenWDL& s : pb.SEN)
            s.ByteOffset = 4 + 2 * s.ValueOffset.Get();
}

// ARecords records from T0.
inline void WriteRecording(const QString& path, qint64 ARecords)
{
    quint32 seed = 1;
    VLBench_WriteRecords(path, ARecords, RS, [&](qint64 i, char* r) {
        qToLittleEndian(T0 + quint32(i) * STEP, r);
        seed = seed * 1103515245u + 12345u;
        const int noise = int((seed >> 16) % 200) - 100;
        const double a = double(i) / 8640.0;  // a day
        const double s1 = std::sin(a / 7), s2 = std::cos(a / 30), s3 = std::sin(a * 6.28);
        // The pump on input 20 runs a quarter of every hour.
        const quint32 bits = (i % 360 < 90 ? 1u << 20 : 0) | (i % 2 ? 1u : 0);
        qToLittleEndian(quint16(bits & 0xFFFF), r + 4);
        qToLittleEndian(quint16(bits >> 16), r + 6);
        for (int k = 0; k < 96; ++k) {
            const double v = k < 32 ? 10000 + 3000 * s1 + 50 * (k % 5) + noise
                             : (k - 32) % 8 == 0 ? 12000 + 1500 * s1 + 300 * s3 + noise
                                                 : 22300 + 2000 * s2 + 20 * (k % 7) + noise / 4;
            qToLittleEndian(quint16(v), r + 8 + 2 * k);
        }
    });
}

}  // namespace vlbenchwdl
