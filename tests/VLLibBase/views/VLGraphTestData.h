// A probe recording for the graph tests, set up as the programs set up their graph:
// five channels (level, temperature, conductivity, pH, redox) recorded every minute
// for two days, the device file's names, one value axis per channel in channel order,
// the data file bound, everything zoomed to all values.
#pragma once

#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>
#include <cmath>
#include <memory>

#include <gtest/gtest.h>

#include "VLDateTime.h"
#include "VLFiles.h"
#include "VLGraphDecl.h"
#include "VLGraphVLL.h"
#include "VLTarget.h"
#include "VLTime.h"
#include "VLTrace.h"

namespace vlgraphtest {

inline quint32 Limn(int y, int m, int d, int h = 0, int n = 0, int s = 0)
{
    return TIME_GetLimnTime(EncodeDateTime(y, m, d, h, n, s));
}

// Building one of these leaves a shown, fully zoomed graph over a real file in a temporary
// directory. Tests may pass fewer records, another step or another widget size.
struct TGraphFixture {
    // The values double as indexes into Target.SEN and as word positions in a record, so their
    // order must match the InsertSenPrb calls below.
    enum Chn { LVL, TMP, CND, PHV, RDX };
    static constexpr int CHANNELS = 5;

    // Records every Step seconds from the first time on.
    explicit TGraphFixture(int records = 2880, int step = 60, int width = 700, int height = 400)
    {
        Path = Dir.filePath(QStringLiteral("D0004711.QDL"));
        Target.Clear();
        Target.MAIN.iTypeID = 20;
        Target.MAIN.iSerialID = 4711;
        Target.READ.INFO.sTSName = "Brunnen Nord";
        Target.READ.INFO.sMPName = "Feld 3";
        Target.READ.sName = "Sommer 2024";
        // The samples from WriteRecords stay below the 60000, 65000, 50000, 14000 and 20000 given
        // here; pH, for instance, runs from 6900 to 7500.
        Target.InsertSenPrb(20, SENSOR_ID_LVL, UNIT_ID_LVL_MM, 2, 1, 0, 0, 0, 0, 60000, 0, 60000, false);
        Target.InsertSenPrb(20, SENSOR_ID_TMP, UNIT_ID_TMP_C1000, 2, 2, 0, 0, 0, 0, 65000, -12300, 52700, false);
        Target.InsertSenPrb(20, SENSOR_ID_CND, UNIT_ID_CND_US, 2, 3, 0, 0, 0, 0, 50000, 0, 5000, false);
        Target.InsertSenPrb(20, SENSOR_ID_PHV, UNIT_ID_PHV_PH1000, 2, 4, 0, 0, 0, 0, 14000, 0, 14000, false);
        Target.InsertSenPrb(20, SENSOR_ID_RDX, UNIT_ID_VLT_MV, 2, 5, 0, 0, 0, 0, 20000, -1000, 1000, false);
        for (int i = 0; i < CHANNELS; ++i) {
            Target.SEN[size_t(i)].bIsRec = true;
            // Counts words, not bytes: channel 2 lies at byte 4 + 2 * 2 = 8 of a record.
            Target.SEN[size_t(i)].iValueOffset = qint16(i);
        }
        // Four bytes of time and five words make 14 bytes. WriteRecords and File.Init both depend
        // on this, so it is set before either.
        Target.READ.iRecSizeWithT = 4 + 2 * CHANNELS;
        First = Limn(2024, 6, 11, 6);
        WriteRecords(records, step);
        Trace.Directory = Dir.path();
        Trace.FileName = QStringLiteral("trace.txt");
        Trace.TraceLevel = 1;
        File.SetTrace(&Trace);
        File.SetPath(Path);
        File.Init(Target.READ.iRecSizeWithT);
        // Reads the recording back, so the file must be complete by now.
        Target.FindMinAndMaxValues(Path);

        Graph.resize(width, height);
        Graph.show();
        Graph.SetTarget(&Target);
        Graph.SetFileDTA(&File);
        const char* captions[CHANNELS] = {"Wasserstand [m]", "Temperatur [°C]", "Leitfähigkeit [µS/cm]", "pH-Wert",
                                          "Redox [mV]"};
        // Display units may differ from the recorded ones: the level is stored in millimetres and
        // shown in metres.
        const int units[CHANNELS] = {UNIT_ID_LVL_M, UNIT_ID_TMP_C, UNIT_ID_CND_US, UNIT_ID_PHV_PH, UNIT_ID_VLT_MV};
        const int dots[CHANNELS] = {GRAPH_DOT_DOT, GRAPH_DOT_CIRCLE, GRAPH_DOT_RECT, GRAPH_DOT_TRIA_UP, GRAPH_DOT_CROSS};
        for (int i = 0; i < CHANNELS; ++i) {
            TSensor& s = Target.SEN[size_t(i)];
            Graph.AddSensor(&s, QString::fromUtf8(captions[i]), QString::fromUtf8(captions[i]), dots[i], 0,
                            GRAPH_OPT_LINES | GRAPH_OPT_CHECKED, int(GetGraphColor(i)), units[i], MODE_ID_NONE,
                            s.READ.PARAM);
        }
        // Runs after all sensors are added; zooming comes last, when channels, data file and axes
        // are in place.
        Graph.UpdateTOCSectionData(false, false);
        Graph.SetBG(false);
        Graph.Init();
        Graph.InitAxis();
        Graph.ZoomAll();
    }

    // Replaces the whole file and updates Last. A later call from a test does not repeat the
    // minimum and maximum search or the zoom done by the constructor.
    void WriteRecords(int records, int step)
    {
        const int rs = Target.READ.iRecSizeWithT;
        QByteArray bytes(qsizetype(records) * rs, '\0');
        for (int i = 0; i < records; ++i) {
            char* r = bytes.data() + qsizetype(i) * rs;
            // One sine wave spans about 1131 records, nearly 19 hours at one per minute, so the
            // default two days show roughly two and a half waves.
            const double a = i / 180.0;
            qToLittleEndian(First + quint32(i * step), r);
            // Each offset exceeds its amplitudes, which keeps the values positive; converting a
            // negative double to quint16 would be undefined.
            const quint16 words[CHANNELS] = {quint16(12000 + 800 * std::sin(a) + 150 * std::sin(a * 7)),
                                             quint16(22300 + 1500 * std::cos(a / 2)),
                                             quint16(31000 + 4000 * std::sin(a / 3)),
                                             quint16(7200 + 300 * std::sin(a * 2)),
                                             quint16(12000 + 2500 * std::cos(a))};
            for (int c = 0; c < CHANNELS; ++c)
                qToLittleEndian(words[c], r + 4 + 2 * c);
        }
        QFile f(Path);
        if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            f.write(bytes);
        // The first record sits at First itself, so 2880 records of 60 s end 172740 s later, at
        // 05:59 on 13 June.
        Last = First + quint32((records - 1) * step);
    }

    // Counts line ends, so a last line without one is left out; a trace file that cannot be opened
    // counts as 0.
    int TraceLines() const
    {
        QFile f(Trace.GetFullPath());
        return f.open(QIODevice::ReadOnly) ? int(f.readAll().count('\n')) : 0;
    }

    // Members are destroyed in reverse order: the graph goes before the file, trace and target it
    // was given, and the directory is removed last.
    QTemporaryDir Dir;
    QString Path;
    quint32 First = 0, Last = 0;
    TVLTarget Target;
    TVLTrace Trace;
    TVLFileDTA File;
    TVLGraphVLL Graph;
};

}  // namespace vlgraphtest
