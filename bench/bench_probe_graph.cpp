// The graph page of the probe program after a query: for a recording of 1,000,000
// records (two channels), the time from the query result to the drawn graph (the list
// of curves from the defaults, the smallest and largest value of every channel over the
// data file, the value axes, the first paint of the window's graph offscreen), against
// a plain sequential read of the data file in the same run and against the floor of the
// work (VLBenchGraphFloor.h); the scan alone and the write of the graph-settings file are
// given apart.
//
//     bench_probe_graph [records]
#include <QApplication>
#include <QDateTime>
#include <QFile>
#include <QImage>
#include <QVBoxLayout>
#include <QWidget>
#include <QTemporaryDir>
#include <cstdlib>
#include <cstring>

#include "ProbeGraph.h"
#include "ProbeGraphControl.h"
#include "ProbeGraphList.h"
#include "ProbeGraphListModel.h"
#include "ProbeGraphRules.h"
#include "VLBenchBaseline.h"
#include "VLBenchGraphFloor.h"
#include "VLBenchPlainRead.h"
#include "VLBenchReport.h"
#include "VLDecl.h"
#include "VLFiles.h"
#include "VLGraphVLL.h"
#include "VLPlotView.h"
#include "VLTarget.h"
#include "VLXMLParser.h"

namespace {

constexpr int REC_SIZE = 8;  // time and two 2-byte values

void makeTarget(TVLTarget& t)
{
    t.Clear();
    t.MAIN.iTypeID = 3;
    t.InsertSenPrb(20, SENSOR_ID_LVL, UNIT_ID_LVL_MM10, 2, 100, 2, 0, 0, 0, 50000, 0, 1000, false);
    t.InsertSenPrb(16, SENSOR_ID_TMP, 50, 2, 101, 2, 0, 0, 0, 50000, -200, 800, false);
    // Both channels recorded, each at its place in the stored record, as a read-out
    // leaves the model.
    t.READ.MASK.Words[0] = 3;
    t.AssignRecStatusToSen();
    t.AssignValueOfsToSen();
    for (int i = 0; i < 2; ++i)
        t.SEN[size_t(i)].READ.CALC.iUnitID[0] = UNIT_ID_LVL_MM;
    t.READ.INFO.iROKUnit = UNIT_ID_LVL_MM;
    t.READ.INFO.iROK = 123000;
    t.READ.iRecSizeWithT = REC_SIZE;
}

}  // namespace

int main(int argc, char** argv)
{
    QTemporaryDir dir;
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(dir.filePath(QStringLiteral("config"))));
    qputenv("VL_DOCUMENTS_DIR", QFile::encodeName(dir.filePath(QStringLiteral("documents"))));
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const qint64 records = argc > 1 ? std::atoll(argv[1]) : 1000000;

    const QString dta = dir.filePath(QStringLiteral("DL126702.QDL"));
    const QString grp = dir.filePath(QStringLiteral("GL126702.XML"));
    const quint32 start = 900000000u;
    VLBench_WriteRecords(dta, records, REC_SIZE, [&](qint64 i, char* rec) {
        const quint32 time = start + quint32(i) * 60u;
        const quint16 level = quint16(20000 + (i * 7919) % 20000);
        const quint16 temp = quint16(25000 + (i % 1440));
        std::memcpy(rec, &time, 4);
        std::memcpy(rec + 4, &level, 2);
        std::memcpy(rec + 6, &temp, 2);
    });

    TVLTarget target;
    makeTarget(target);
    TVLFileDTA file;
    file.SetPath(dta);
    if (!file.Init(REC_SIZE))
        qFatal("cannot open the data file");
    TVLXMLParser xml;
    TProbeGraphRules rules;
    QWidget host;
    new QVBoxLayout(&host);
    host.resize(1000, 600);
    TProbeGraphControl control(&host, target, file);
    control.Grp().ShowReadout = false;
    host.show();
    host.layout()->activate();
    QCoreApplication::processEvents();
    QImage picture;
    int axes = 0;
    // As the query result does it: the page emptied, then built from the defaults and
    // painted once. Every query leaves a data file written anew, so each round sees
    // the file with a new time stamp: nothing kept of the former round may count.
    qint64 recordsDrawn = 0;
    int round = 0;
    auto touch = [&] {
        QFile stamp(dta);
        if (!stamp.open(QIODevice::ReadWrite) ||
            !stamp.setFileTime(QDateTime::currentDateTime().addSecs(++round), QFileDevice::FileModificationTime))
            qFatal("cannot touch the data file");
    };
    const double build = VLBench_Seconds([&] {
        touch();
        TProbeGraphListModel model;
        TProbeGraphList list(target, control, model, rules);
        list.MainDTA = &file;
        list.ClearGraphicList();
        list.ClearGraphic();
        list.InitGraphic();
        TVLPlotView& plot = control.Grp().PlotView();
        if (picture.size() != plot.size())
            picture = QImage(plot.size(), QImage::Format_RGB32);
        plot.render(&picture);
        axes = control.AxisCount();
        recordsDrawn = control.Grp().PlotCore().LastPass.RecordsRead;
        if (picture.isNull())
            qFatal("nothing was painted");
    });
    const double save = VLBench_Seconds([&] {
        TProbeNullGraph graph;
        TProbeGraphListModel model;
        TProbeGraphList list(target, graph, model, rules);
        if (!list.GraphicSaveToXml(xml, grp))
            qFatal("cannot write the graph-settings file");
    });
    if (axes == 0 || axes != target.GRAPHIC.GetNumOfItems() || target.SEN[0].MAX.Value == 0)
        qFatal("the graph was not built (%d axes)", axes);
    // The curve itself: the first picture went through every record, and the level
    // channel's blue curve crosses the picture.
    qint64 blue = 0;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            blue += picture.pixel(x, y) == qRgb(0, 0, 255);
    if (recordsDrawn < records || blue < picture.width())
        qFatal("the graph shows no curve (%lld records drawn, %lld curve pixels)", static_cast<long long>(recordsDrawn),
               static_cast<long long>(blue));

    const double plain = VLBench_Seconds([&] { VLBench_PlainRead(dta); });
    QImage least;
    const double bare = VLBench_Seconds([&] { least = VLBench_GraphFloor(dta, REC_SIZE, {4, 6}, picture.size()); });
    qint64 floorBlue = 0;
    for (int y = 0; y < least.height(); ++y)
        for (int x = 0; x < least.width(); ++x)
            floorBlue += least.pixel(x, y) == qRgb(0, 0, 255);
    if (floorBlue < least.width())
        qFatal("the floor drew no curve");
    const double scan = VLBench_Seconds([&] {
        touch();
        target.FindMinAndMaxValues(dta);
    });
    VLBench_Report("probe_graph_build_seconds", build, "s");
    VLBench_Report("probe_graph_scan_seconds", scan, "s");
    VLBench_Report("probe_graph_save_seconds", save, "s");
    VLBench_Report("probe_graph_plain_read_seconds", plain, "s");
    VLBench_Report("probe_graph_build_ratio", build / plain, "x");
    VLBench_Report("probe_graph_floor_seconds", bare, "s");
    VLBench_Report("probe_graph_floor_ratio", build / bare, "x");
    return 0;
}
