// The least the probe graph's build can cost, for bench_probe_graph, written with Qt and
// the standard library alone: the data file read once, every channel's word folded into
// the smallest and largest of each pixel column of the plot's width (the times spread
// evenly from the first record's to the last one's), and those columns drawn as vertical
// lines into an image of the plot's size, each channel scaled from its own smallest to
// its largest word.
//
// Left out, because the graph needs them and this picture does not: the curves' settings
// (defaults, colours, lines, symbols) and the list of curves; the value chain (a value
// here is its raw word); the channels' ranges of the device model and the axes with
// their figures; the grid; the time axis's zoom steps; the segments between columns, the
// symbols, the arrows and the edges of the picture, where single points count; marker
// records; the envelope kept for later pictures; the widget and its paint event.
#pragma once

#include <QByteArray>
#include <QFile>
#include <QImage>
#include <QtEndian>
#include <algorithm>
#include <vector>

// offsets: where each channel's 2-byte word sits in a record of recSize bytes.
inline QImage VLBench_GraphFloor(const QString& path, int recSize, const std::vector<int>& offsets, QSize size)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Unbuffered) || f.size() < recSize)
        qFatal("cannot read");
    const qint64 records = f.size() / recSize;
    QByteArray buf(recSize, Qt::Uninitialized);
    const auto* p = reinterpret_cast<const uchar*>(buf.constData());
    if (f.read(buf.data(), recSize) != recSize)
        qFatal("cannot read");
    const quint32 t0 = qFromLittleEndian<quint32>(p);
    if (!f.seek((records - 1) * recSize) || f.read(buf.data(), recSize) != recSize || !f.seek(0))
        qFatal("cannot read");
    const quint32 t1 = qFromLittleEndian<quint32>(p);
    const int width = size.width(), n = int(offsets.size());
    const double perSecond = t1 > t0 ? (width - 1) / double(t1 - t0) : 0;
    std::vector<quint16> lo(size_t(n) * width, 0xFFFF), hi(size_t(n) * width, 0);
    buf.resize(qsizetype(recSize) * (1 << 17));
    p = reinterpret_cast<const uchar*>(buf.constData());
    qint64 got;
    while ((got = f.read(buf.data(), buf.size())) >= recSize) {
        const uchar* end = p + got / recSize * recSize;
        // Each channel's run of a column in registers, written out when the column ends.
        for (int c = 0; c < n; ++c) {
            quint16* l = lo.data() + size_t(c) * width;
            quint16* h = hi.data() + size_t(c) * width;
            int column = int((qFromLittleEndian<quint32>(p) - t0) * perSecond);
            quint16 least = l[column], most = h[column];
            for (const uchar* r = p + offsets[size_t(c)]; r < end; r += recSize) {
                const int x = int((qFromLittleEndian<quint32>(r - offsets[size_t(c)]) - t0) * perSecond);
                if (x != column) {
                    l[column] = least;
                    h[column] = most;
                    column = x;
                    least = l[x];
                    most = h[x];
                }
                const quint16 w = qFromLittleEndian<quint16>(r);
                least = std::min(least, w);
                most = std::max(most, w);
            }
            l[column] = least;
            h[column] = most;
        }
    }
    // The columns' pixels written row by row, as a plot that draws a million records
    // has to (the painter's lines cost more than their pixels).
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    const QRgb colours[] = {qRgb(0, 0, 255), qRgb(255, 0, 0), qRgb(0, 128, 0), qRgb(0, 0, 0)};
    std::vector<int> top(static_cast<size_t>(width)), bottom(static_cast<size_t>(width));
    for (int c = 0; c < n; ++c) {
        const quint16* l = lo.data() + size_t(c) * width;
        const quint16* h = hi.data() + size_t(c) * width;
        const quint16 least = *std::min_element(l, l + width), most = *std::max_element(h, h + width);
        const double perWord = most > least ? (size.height() - 1) / double(most - least) : 0;
        for (int x = 0; x < width; ++x) {
            top[size_t(x)] = l[x] <= h[x] ? size.height() - 1 - int((h[x] - least) * perWord) : size.height();
            bottom[size_t(x)] = l[x] <= h[x] ? size.height() - 1 - int((l[x] - least) * perWord) : -1;
        }
        const QRgb ink = colours[c % 4];
        for (int y = 0; y < size.height(); ++y) {
            auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
            for (int x = 0; x < width; ++x)
                if (top[size_t(x)] <= y && y <= bottom[size_t(x)])
                    row[x] = ink;
        }
    }
    return image;
}
