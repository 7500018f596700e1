// What the graph control tests of both families do and read: mouse events on the plot,
// a zoom box dragged with the left button, the view of the time axis and the active
// value axis, and the pixels of one colour.
#pragma once

#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <algorithm>
#include <ostream>

#include "VLAxisXBase.h"
#include "VLAxisYBase.h"
#include "VLGraphBase.h"

namespace vlgraphinput {

inline void Mouse(QWidget& w, QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons buttons,
                  Qt::KeyboardModifiers keys = Qt::NoModifier)
{
    QMouseEvent e(type, QPointF(at), w.mapToGlobal(QPointF(at)), button, buttons, keys);
    QApplication::sendEvent(&w, &e);
}

// A box dragged with the left button from a to b, the plot painted after every move.
inline void Drag(TVLGraphBase& g, QPoint a, QPoint b, Qt::KeyboardModifiers keys = Qt::NoModifier)
{
    TVLPlotView& plot = g.PlotView();
    Mouse(plot, QEvent::MouseButtonPress, a, Qt::LeftButton, Qt::LeftButton, keys);
    for (int i = 1; i <= 4; ++i) {
        Mouse(plot, QEvent::MouseMove, a + (b - a) * i / 4, Qt::NoButton, Qt::LeftButton, keys);
        plot.Picture();
    }
    Mouse(plot, QEvent::MouseButtonRelease, b, Qt::LeftButton, Qt::NoButton, keys);
}

struct TView {
    int xIndex;
    quint32 xOffset;
    int yIndex;
    double yOffset;
    bool operator==(const TView&) const = default;
};

inline TView ViewOf(const TVLGraphBase& g)
{
    const TVLAxisYBase& a = *g.ActiveAxis();
    return {g.TimeAxis().ZoomIndex(), g.TimeAxis().Offset(), a.ZoomIndex(), a.Offset()};
}

inline void PrintTo(const TView& v, std::ostream* os)
{
    *os << "time " << v.xIndex << "/" << v.xOffset << " value " << v.yIndex << "/" << v.yOffset;
}

// Pixels of one colour in the picture.
inline int Count(const QImage& image, QRgb color)
{
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            n += image.pixel(x, y) == color ? 1 : 0;
    return n;
}

// The dark pixels of a page's row y from x0 up to x1.
inline int DarkRun(const QImage& page, int y, int x0, int x1)
{
    int n = 0;
    for (int x = x0; x < x1; ++x)
        n += qGray(page.pixel(x, y)) < 128 ? 1 : 0;
    return n;
}

// On a page of one dot a unit and W units wide: the first row from `from` on that the
// graph's frame crosses left of the legend's column (-1 none), and whether the legend
// box's top edge stands at the page's top right.
inline int FrameTop(const QImage& page, int W, int from)
{
    for (int y = from; y < from + 100; ++y)
        if (DarkRun(page, y, 10, W - 800) > (W - 810) * 9 / 10)
            return y;
    return -1;
}

inline bool LegendAtTopRight(const QImage& page, int W)
{
    return std::max({DarkRun(page, 0, W - 740, W - 10), DarkRun(page, 1, W - 740, W - 10),
                     DarkRun(page, 2, W - 740, W - 10)}) > 600;
}

}  // namespace vlgraphinput
