// The recording the multi-channel logger benchmarks read: a running recording on the
// simulator's demo logger, records ten seconds apart from VLBench_FirstTime, every
// channel recorded, and an event log of VLBench_EventItems items.
#pragma once

#include <cstdint>

#include "LoggerSim.h"
#include "LoggerSimFrame.h"
#include "LoggerSimRecorder.h"

inline constexpr int VLBench_EventItems = 200;
inline constexpr uint32_t VLBench_FirstTime = 900000000;

// ARecords records in replies of at most AReplySize bytes.
inline void VLBench_FillLogger(LoggerSim::TLoggerSim& ASim, int ARecords, uint16_t AReplySize)
{
    namespace LS = LoggerSim;
    ASim.Edit([&](LS::TModel& m) {
        m.Profile = LS::ProfileForVersion("V3.01.07");
        m.Profile.MaxWDLtoPCPktSize = AReplySize;
        m.Rec.MaskAI = 0xF;
        m.Rec.MaskDI = 0x3;
        m.Rec.MaskPB = 0x5;
        m.Rec.Name = "BENCH";
        m.Rec.RecCounter = 1;
        m.RecStatus = LS::WDDB_REC_RUNNING;
        m.Layout = LS::ComputeLayout(m);
        const int size = m.Layout.SizeWithT;
        m.Records = QByteArray(qsizetype(ARecords) * size, '\0');
        char* p = m.Records.data();
        for (int i = 0; i < ARecords; ++i, p += size) {
            const uint32_t t = VLBench_FirstTime + uint32_t(i) * 10;
            for (int b = 0; b < 4; ++b)
                p[b] = char((t >> (8 * b)) & 0xFF);
            for (int b = 4; b < size; ++b)
                p[b] = char((i + b) & 0xFF);
        }
        m.EventLog.clear();
        for (int i = 0; i < VLBench_EventItems; ++i)
            m.EventLog += LS::LogItemWDL(VLBench_FirstTime + uint32_t(i), 0x2020, 16, 0, uint16_t(i), 0, "BENCH");
        m.DtaCursor = -1;
        m.LogCursor = -1;
    });
}
