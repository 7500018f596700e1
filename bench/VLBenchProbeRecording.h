// The generated probe recording the probe-family export benchmarks run on: a level and
// a temperature channel, one record a minute from 2015 on, the level with a seasonal
// and a daily swing and some noise, the temperature following the day.
#pragma once

#include <QDir>
#include <QString>
#include <cmath>

#include "VLBenchBaseline.h"
#include "VLFileTools.h"
#include "VLTarget.h"
#include "VLTime.h"

inline const QString VLBENCH_PROBE_DEV = QStringLiteral("AP123405.DEV");

struct TVLBenchProbePaths {
    QString root, exportDir, dta;
};

// The device file and the data file of ARecords records below ABase, and an empty
// export folder beside them.
inline TVLBenchProbePaths VLBench_ProbeRecording(const QString& base, qint64 records)
{
    TVLBenchProbePaths p{base + QStringLiteral("/data/"), base + QStringLiteral("/export/"), QString()};
    TVLTarget t;
    t.MAIN.iTypeID = TYPE_ID_VLP00;
    t.WRITE.INFO.iMediaDensity = 1000000;
    t.WRITE.sName = "BENCH";
    t.InsertSenPrb(20, SENSOR_ID_LVL, UNIT_ID_LVL_MM, 2, 1, 0, 0, 0, 0, 60000, 0, 60000, false);
    t.InsertSenPrb(20, SENSOR_ID_TMP, UNIT_ID_TMP_C1000, 2, 2, 0, 0, 0, 0, 50000, -5000, 45000, false);
    for (int i = 0; i < 2; ++i)
        t.SEN[size_t(i)].bIsRec = true;
    t.WRITE.MASK.Words[0] = 0b11;
    const QString dev = GetFullPathOfDEV(p.root, VLBENCH_PROBE_DEV);
    p.dta = GetFullPathOfDTA(p.root, ConvertFileNameDEVToQDL(VLBENCH_PROBE_DEV));
    QDir().mkpath(VL_FolderOf(dev));
    QDir().mkpath(VL_FolderOf(p.dta));
    QDir().mkpath(p.exportDir);
    if (!t.SaveToFile(dev, 4))
        qFatal("cannot write the device file");

    const quint32 t0 = TIME_GetLimnTime(EncodeDateTime(2015, 1, 1, 0, 0, 0));
    VLBench_WriteRecords(p.dta, records, 8, [&](qint64 i, char* rec) {
        TRecBuffer r;
        r.Time = t0 + quint32(i * 60);
        // A water level in millimetres with a seasonal and a daily swing and some noise;
        // a temperature that follows the day.
        const double year = 2 * M_PI * double(i) / (365.0 * 1440.0);
        const double day = 2 * M_PI * double(i % 1440) / 1440.0;
        r.Value[0] = quint16(8000 + 2500 * std::sin(year) + 120 * std::sin(day) + double((i * 7919) % 11));
        r.Value[1] = quint16(15000 + 3000 * std::sin(year) + 400 * std::sin(day));
        t.RecBufferToBin(rec, 8, r);
    });
    return p;
}
