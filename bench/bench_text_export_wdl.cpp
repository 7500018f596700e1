// The text export of a generated multi-channel logger recording of 1,000,000 records
// (8 analog inputs and a probe with a level and a temperature channel on a probe port,
// one record a minute, nearly two years), run headless to the end with its default
// options, against the same baseline as the probe export's benchmark: the input read
// once and as many bytes as the export holds written sequentially, in the same run.
// Also the peak memory of a tenth of the records against that of all of them.
//
//   bench_text_export_wdl [records]
#include <QDir>
#include <QtEndian>
#include <cmath>

#include "VLBenchBaseline.h"
#include "VLCnvTxtWDL.h"
#include "VLDecl.h"
#include "VLFileTools.h"
#include "VLFiles_WDLV2.h"
#include "VLTarget_WDLV2.h"
#include "VLTime.h"

namespace {

const QString NAME_DEV = QStringLiteral("AM1A2003.DEV");
constexpr int NUM_AI = 8;

struct TPaths {
    QString root, exportDir, dta;
};

TPaths makeRecording(const QString& base, qint64 records)
{
    TPaths p{base + QStringLiteral("/data/"), base + QStringLiteral("/export/"), QString()};
    TVLFileDEV_WDLV2 file;
    TVLTarget_WDLV2 w;
    w.SetFileDEV(&file);
    w.MAIN.iTypeID = TYPE_ID_WDL00;
    w.MAIN.iSerialID = 0x1A2;
    w.MAIN.iNumOfAI = NUM_AI;
    w.MAIN.iNumOfPB = 1;
    w.READ.iMaskAI = (1u << NUM_AI) - 1;
    w.READ.iMaskPB = 1;
    w.READ.Name = "BENCH";
    for (int i = 0; i < NUM_AI; ++i) {
        TSenWDL& ai = w.AI[size_t(i)];
        ai.Init(TYPE_ID_WDL00, SENSOR_ID_ADC_420MA, UNIT_ID_AMP_UA, 20000, 4000, 20000, WDL_GROUP_AI, i, 0, -1);
        ai.READ.sAlias = "Durchfluss";
        ai.READ.sAliasUnit = "m3/h";
        ai.READ.dRangeMin = 0;
        ai.READ.dRangeMax = 50;
    }
    TPbWDL& pb = w.PB[0];
    pb.iTypeID = TYPE_ID_VLP10;
    pb.iSerialID = 4711;
    pb.NumOfSen = 2;
    pb.READ.Name = "Brunnen 1";
    pb.SEN[0].Init(20, SENSOR_ID_LVL, UNIT_ID_LVL_MM, 60000, 0, 60000, WDL_GROUP_PB, 0, 0, -1);
    pb.SEN[0].READ.iUnitID = UNIT_ID_LVL_M;
    pb.SEN[1].Init(20, SENSOR_ID_TMP, UNIT_ID_TMP_C1000, 50000, -5000, 45000, WDL_GROUP_PB, 0, 1, -1);
    pb.SEN[1].READ.iUnitID = UNIT_ID_TMP_C;
    w.AssignRecStatusToSen();
    w.AssignValueOfsToSen();
    const QString dev = GetFullPathOfDEV(p.root, NAME_DEV);
    p.dta = GetFullPathOfDTA(p.root, ConvertFileNameDEVToWDL(NAME_DEV));
    QDir().mkpath(VL_FolderOf(dev));
    QDir().mkpath(VL_FolderOf(p.dta));
    QDir().mkpath(p.exportDir);
    file.SetPath(dev);
    if (!w.SaveToFile())
        qFatal("cannot write the device file");

    const quint32 t0 = TIME_GetLimnTime(EncodeDateTime(2015, 1, 1, 0, 0, 0));
    VLBench_WriteRecords(p.dta, records, 4 + w.CalcRecSize(), [&](qint64 i, char* rec) {
        qToLittleEndian(quint32(t0 + quint32(i * 60)), rec);
        const double year = 2 * M_PI * double(i) / (365.0 * 1440.0);
        const double day = 2 * M_PI * double(i % 1440) / 1440.0;
        // Flows that follow the day, each input with its own amplitude; a water level in
        // millimetres with a seasonal and a daily swing and some noise; a temperature.
        for (int k = 0; k < NUM_AI; ++k)
            qToLittleEndian(quint16(8000 + 500 * k + (1000 + 300 * k) * (1 + std::sin(day + k))), rec + 4 + 2 * k);
        qToLittleEndian(quint16(8000 + 2500 * std::sin(year) + 120 * std::sin(day) + double((i * 7919) % 11)),
                        rec + 4 + 2 * NUM_AI);
        qToLittleEndian(quint16(15000 + 3000 * std::sin(year) + 400 * std::sin(day)), rec + 6 + 2 * NUM_AI);
    });
    return p;
}

}  // namespace

int main(int argc, char** argv)
{
    return VLBench_ExportRun(argc, argv, "text_export_wdl", 1000000, makeRecording, [](const TPaths& p) {
        return VLBench_ExportHeadless<TVLCnvTxtWDL, TVLTarget_WDLV2>(p, NAME_DEV);
    });
}
