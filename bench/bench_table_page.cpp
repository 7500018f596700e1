// Paging through the value table of a probe-family data file of 1,000,000 records: 100
// screens spread over the file, every cell of each screen computed as a view asks for
// it (time columns, two channel values, marker columns). Timed against a plain read of
// the same bytes (open, read the screen's records, close) measured in the same run, and
// against the floor of the work (VLBenchTableFloor.h), which has to give the same texts.
#include <QByteArray>
#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>
#include <memory>

#include "VLBenchReport.h"
#include "VLBenchTableFloor.h"
#include "VLDecl.h"
#include "VLFileIO.h"
#include "VLFiles.h"
#include "VLGridDTAModel.h"
#include "VLTarget.h"

namespace {

constexpr int RECORDS = 1000000;
constexpr int RS = 20;
constexpr int ROWS = 40;  // a screen of the table
constexpr int PAGES = 100;
constexpr quint32 T0 = 833630400u;

int firstOfPage(int page)
{
    return int(qint64(page) * (RECORDS - ROWS) / (PAGES - 1));
}

void makeProbe(TVLTarget& t)
{
    t.Clear();
    t.InsertSenPrb(20, SENSOR_ID_LVL, UNIT_ID_LVL_MM, 2, 1, 0, 0, 0, 0, 60000, 0, 60000, false);
    t.InsertSenPrb(20, SENSOR_ID_TMP, UNIT_ID_TMP_C1000, 2, 2, 0, 0, 0, 0, 50000, -5000, 45000, false);
    t.SEN[0].bIsRec = true;
    t.SEN[1].bIsRec = true;
    t.READ.iRecSizeWithT = RS;
}

void addColumns(TVLGridDTAModel& m, TVLTarget& t)
{
    auto add = [&](quint8 what, quint8 unit, quint8 prec, const char* format, int chn) {
        TSensor* s = chn >= 0 ? &t.SEN[size_t(chn)] : nullptr;
        m.AddColumn(std::make_unique<TVLPadListItem>(what, unit, 0, 6, prec, 0, QString::fromLatin1(format),
                                                     qint16(chn), qint16(chn), s, s ? &s->READ.PARAM : nullptr));
    };
    add(PAD_DTA_INDEX, 0, 0, "", -1);
    add(PAD_DTA_DATE, 0, 0, "dd.mm.yyyy", -1);
    add(PAD_DTA_TIME, 0, 0, "hh:nn:ss", -1);
    add(PAD_DTA_TOFFSET, UNIT_ID_TIM_MIN, 1, "", -1);
    add(PAD_DTA_TDIFF, UNIT_ID_TIM_S, 0, "", -1);
    add(PAD_DTA_SEN, UNIT_ID_LVL_M, 3, "", 0);
    add(PAD_DTA_SEN, UNIT_ID_TMP_C, 2, "", 1);
    add(PAD_DTA_USER, 0, 0, "", -1);
    add(PAD_DTA_LOG, 0, 0, "", -1);
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("D1234567.QDL"));
    {
        QByteArray data(qsizetype(RECORDS) * RS, '\0');
        for (int i = 0; i < RECORDS; ++i) {
            char* r = data.data() + qsizetype(i) * RS;
            // Every 500th record is a marker, as a read-out leaves them between values.
            const quint32 time = T0 + quint32(i) * 60;
            qToLittleEndian(i % 500 == 499 ? time | 0x80000000u : time, r);
            qToLittleEndian(quint16(3000 + i % 1000), r + 4);
            qToLittleEndian(quint16(30000), r + 6);
        }
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly) || f.write(data) != data.size())
            qFatal("cannot write %s", qPrintable(path));
    }
    TVLTarget t;
    makeProbe(t);
    TVLFileDTA dta;
    dta.SetPath(path);
    TVLGridDTAModel m;
    m.FileDTA = &dta;
    m.Target = &t;
    addColumns(m, t);
    if (!m.Init())
        qFatal("cannot bind the table");

    qsizetype chars = 0;
    const double table = VLBench_Seconds([&] {
        for (int p = 0; p < PAGES; ++p) {
            m.Repaint();
            const int first = firstOfPage(p);
            for (int r = first; r < first + ROWS; ++r)
                for (int c = 0; c < m.columnCount(); ++c)
                    chars += m.CellText(c, r).size();
        }
    });
    QByteArray buf(ROWS * RS, Qt::Uninitialized);
    qint64 bytes = 0;
    const double plain = VLBench_Seconds([&] {
        for (int p = 0; p < PAGES; ++p) {
            TVLRawFile f;
            if (!f.Open(path, TVLRawFile::ReadOnly))
                qFatal("cannot read");
            bytes += f.ReadAt(qint64(firstOfPage(p)) * RS, buf.data(), buf.size());
        }
    });
    TVLBenchTableFloor bare;
    bare.Path = path;
    bare.RecSize = RS;
    bare.FirstTime = T0;
    bare.Channel[0] = {4, 0.001, 0, 3};
    bare.Channel[1] = {6, 0.001, -5, 2};
    // The floor does the same work: every cell of every screen as the table shows it.
    for (int p = 0; p < PAGES; ++p) {
        const int first = firstOfPage(p);
        int k = 0;
        bare.Page(first, ROWS, [&](const QString& text) {
            const int r = first + k / m.columnCount(), c = k % m.columnCount();
            ++k;
            if (text != m.CellText(c, r))
                qFatal("the floor shows \"%s\" in row %d, column %d, the table \"%s\"", qPrintable(text), r, c,
                       qPrintable(m.CellText(c, r)));
        });
    }
    qsizetype floorChars = 0;
    const double least = VLBench_Seconds([&] {
        for (int p = 0; p < PAGES; ++p)
            bare.Page(firstOfPage(p), ROWS, [&](const QString& text) { floorChars += text.size(); });
    });
    if (chars == 0 || bytes == 0)
        qFatal("nothing was shown");
    if (floorChars != chars)
        qFatal("the floor wrote %lld characters, the table %lld", qint64(floorChars), qint64(chars));
    VLBench_Report("table_page_us", table / PAGES * 1e6, "us");
    VLBench_Report("table_page_read_us", plain / PAGES * 1e6, "us");
    VLBench_Report("table_page_ratio", table / plain, "x");
    VLBench_Report("table_page_floor_us", least / PAGES * 1e6, "us");
    VLBench_Report("table_page_floor_ratio", table / least, "x");
    return 0;
}
