// A probe recording for the plot tests whose pictures can be read off by hand: a
// temperature channel shown in thousandths of a degree on an axis of one digit per
// pixel (row = height - 1 - digits), a second such channel, and a 4-20 mA input; the
// time axis at one pixel per second (zoom step 2) unless a test chooses otherwise.
#pragma once

#include <QByteArray>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QtEndian>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "VLAxisXModel.h"
#include "VLAxisYModel.h"
#include "VLFiles.h"
#include "VLGraphDecl.h"
#include "VLPainterCanvas.h"
#include "VLPlotModelVLL.h"
#include "VLTarget.h"
#include "VLTrace.h"

namespace vlplottest {

constexpr quint32 T0 = 900000000u;  // the first record's Limn time
constexpr TColor RED = 0x0000FF;
constexpr TColor GREEN = 0x00FF00;
constexpr TColor BLUE = 0xFF0000;
constexpr int W = 200;
constexpr int H = 100;

// One stored record: the time, then one word per recorded channel.
struct Rec {
    quint32 Time;
    std::vector<quint16> Words;
};

inline QByteArray Bytes(const std::vector<Rec>& recs, int size)
{
    QByteArray b(qsizetype(recs.size()) * size, '\0');
    char* p = b.data();
    for (const Rec& r : recs) {
        qToLittleEndian(r.Time, p);
        for (size_t i = 0; i < r.Words.size() && int(6 + 2 * i) <= size; ++i)
            qToLittleEndian(r.Words[i], p + 4 + 2 * i);
        p += size;
    }
    return b;
}

inline QRgb Rgb(TColor c)
{
    return qRgb(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
}

// The row of a channel's digits on the test axes.
inline int RowOf(int digits)
{
    return H - 1 - digits;
}

// The plot with its device, file and axes.
class TPlotFixture {
public:
    enum Chn { TMP1, TMP2, AI };

    explicit TPlotFixture(int channels = 2)
    {
        Path = Dir.filePath(QStringLiteral("D0000001.QDL"));
        Target.Clear();
        Target.InsertSenPrb(20, SENSOR_ID_TMP, UNIT_ID_TMP_C1000, 2, 1, 0, 0, 0, 0, 60000, 0, 60000, false);
        Target.InsertSenPrb(20, SENSOR_ID_TMP, UNIT_ID_TMP_C1000, 2, 2, 0, 0, 0, 0, 60000, 0, 60000, false);
        Target.InsertSenPrb(31, SENSOR_ID_ADC_420MA, UNIT_ID_AMP_UA, 2, 3, 0, 0, 0, 0, 10000, 4000, 20000, false);
        for (int i = 0; i < Target.iNumOfSen; ++i) {
            Target.SEN[size_t(i)].bIsRec = true;
            Target.SEN[size_t(i)].iValueOffset = qint16(i);
        }
        Target.READ.iRecSizeWithT = quint16(4 + 2 * Target.iNumOfSen);
        Trace.Directory = Dir.path();
        Trace.FileName = QStringLiteral("trace.txt");
        Trace.TraceLevel = 1;
        File.SetTrace(&Trace);

        AxisX.Target = &Target;
        AxisX.SetSize(W + 84, 42);
        AxisX.SetLeftX(75);
        AxisX.SetFirst(T0);
        AxisX.SetLast(T0 + 100000);
        AxisX.SetZoomIndex(2);
        for (int i = 0; i < channels; ++i) {
            auto a = std::make_unique<TVLAxisYModel>();
            const bool ai = i == AI;
            a->Sensor = &Target.SEN[size_t(i)];
            a->fOUTPUT.Init(ai ? UNIT_ID_AMP_MA : UNIT_ID_TMP_C1000, 0, 0, 0, 0);
            a->SetSize(75, H);
            a->SetOffset(0);
            a->SetFactor(4);
            a->iColor = i == 0 ? RED : i == 1 ? GREEN : BLUE;
            a->iDotID = GRAPH_DOT_PIXEL;
            a->bLines = true;
            Axes.push_back(std::move(a));
        }
        Plot.Target = &Target;
        Plot.FileDTA = &File;
        for (auto& a : Axes)
            Plot.AxisYList.append(a.get());
        Plot.AxisX = &AxisX;
        Plot.First = T0;
        Plot.bEnabled = true;
        Plot.bIsBlackBG = true;
        Plot.SetSize(W, H);
    }

    // Writes the records (as the device stores them) and opens the file component.
    void Write(const std::vector<Rec>& recs)
    {
        QFile f(Path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(Bytes(recs, Target.READ.iRecSizeWithT));
        f.close();
        File.SetPath(Path);
        File.Init(Target.READ.iRecSizeWithT);
    }

    QImage Paint()
    {
        TVLImageCanvas canvas(QSize(Plot.Width(), Plot.Height()), clWhite);
        Plot.Paint(canvas);
        return canvas.Image();
    }

    int TraceLines() const
    {
        QFile f(Trace.GetFullPath());
        return f.open(QIODevice::ReadOnly) ? int(f.readAll().count('\n')) : 0;
    }

    QTemporaryDir Dir;
    QString Path;
    TVLTarget Target;
    TVLTrace Trace;
    TVLFileDTA File;
    TVLAxisXModel AxisX;
    std::vector<std::unique_ptr<TVLAxisYModel>> Axes;
    TVLPlotModelVLL Plot;
};

// Pixels of one colour.
inline int Count(const QImage& image, QRgb color, QRect area = QRect())
{
    const QRect r = area.isNull() ? image.rect() : area.intersected(image.rect());
    int n = 0;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            n += image.pixel(x, y) == color ? 1 : 0;
    return n;
}

// The topmost and bottommost row of a colour in each column (-1, -1 where it is absent).
inline std::vector<std::pair<int, int>> Extents(const QImage& image, QRgb color)
{
    std::vector<std::pair<int, int>> e(size_t(image.width()), {-1, -1});
    for (int x = 0; x < image.width(); ++x)
        for (int y = 0; y < image.height(); ++y)
            if (image.pixel(x, y) == color) {
                if (e[size_t(x)].first < 0)
                    e[size_t(x)].first = y;
                e[size_t(x)].second = y;
            }
    return e;
}

}  // namespace vlplottest
