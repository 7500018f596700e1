// A multi-channel logger recording for the graph tests of its family, set up as the
// logger program sets up its graph: the logger of model/VLPlotWDLTestData.h recording
// every minute for two days (temperature, level, the pump on input 20 for a quarter of
// every hour, the inflow), one value axis per graph element in list order, the data
// file bound and everything zoomed to all values.
#pragma once

#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>
#include <cmath>

#include <gtest/gtest.h>

#include "VLDateTime.h"
#include "VLFiles.h"
#include "VLGraphDecl.h"
#include "VLGraphWDL.h"
#include "VLTime.h"
#include "VLTrace.h"
#include "model/VLPlotWDLTestData.h"

namespace vlgraphwdltest {

struct TGraphWDLFixture {
    // The graph elements, in list order.
    enum Chn { TMP, LVL, PUMP, INFLOW };
    static constexpr int CHANNELS = 4;

    explicit TGraphWDLFixture(int records = 2880, int width = 700, int height = 400, bool bind = true)
    {
        vlplotwdltest::MakeLogger(Target);
        Path = Dir.filePath(QStringLiteral("D0000815.WDL"));
        First = TIME_GetLimnTime(EncodeDateTime(2024, 9, 23, 6, 0, 0));
        WriteRecords(records);
        Trace.Directory = Dir.path();
        Trace.FileName = QStringLiteral("trace.txt");
        Trace.TraceLevel = 1;
        File.SetTrace(&Trace);
        File.SetPath(Path);
        File.Init(Target.READ.iRecSizeWithT);
        Target.FindMinAndMaxValues(Path);

        Graph.resize(width, height);
        Graph.show();
        Graph.SetTarget(&Target);
        struct Element {
            const TSenWDL* s;
            const char* caption;
            int dot, unit, mode;
        };
        const Element elements[CHANNELS] = {
            {&Target.PB[0].SEN[0], "Temperatur [°C]", GRAPH_DOT_CIRCLE, UNIT_ID_TMP_C, MODE_ID_NONE},
            {&Target.PB[0].SEN[1], "Abstich ROK [m]", GRAPH_DOT_DOT, UNIT_ID_LVL_M, MODE_ID_ABSTICH_ROK},
            {&Target.DI[20], "Pumpe", GRAPH_DOT_RECT, 0, MODE_ID_NONE},
            {&Target.AI[0], "Zufluss [m3/h]", GRAPH_DOT_CROSS, 0, MODE_ID_NONE},
        };
        for (int i = 0; i < CHANNELS; ++i) {
            const Element& e = elements[i];
            Graph.AddSensor(e.s, QString::fromUtf8(e.caption), QString::fromUtf8(e.caption), e.dot, 0,
                            GRAPH_OPT_LINES | GRAPH_OPT_CHECKED, int(GetGraphColor(i)), e.unit, e.mode);
        }
        Graph.SetBG(false);
        Graph.Init();
        if (!bind)
            return;
        Graph.SetFileDTA(&File);
        Graph.InitAxis();
        Graph.ZoomAll();
    }

    void WriteRecords(int records)
    {
        const int rs = Target.READ.iRecSizeWithT;
        QByteArray bytes(qsizetype(records) * rs, '\0');
        for (int i = 0; i < records; ++i) {
            char* r = bytes.data() + qsizetype(i) * rs;
            const double a = i / 180.0;
            qToLittleEndian(First + quint32(i * 60), r);
            const bool pump = i % 60 < 15;
            const quint16 words[5] = {quint16(i % 2 ? 0x0008 : 0), quint16(pump ? 0x0010 : 0),
                                      quint16(10000 + 3000 * std::sin(a / 2)),
                                      quint16(11500 + 1500 * std::cos(a / 3)),
                                      quint16(2500 + 400 * std::sin(a) + (pump ? 300 : 0))};
            for (int c = 0; c < 5; ++c)
                qToLittleEndian(words[c], r + 4 + 2 * c);
        }
        QFile f(Path);
        if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            f.write(bytes);
        Last = First + quint32((records - 1) * 60);
    }

    QTemporaryDir Dir;
    QString Path;
    quint32 First = 0, Last = 0;
    TVLTarget_WDLV2 Target;
    TVLTrace Trace;
    TVLFileDTA File;
    TVLGraphWDL Graph;
};

}  // namespace vlgraphwdltest
