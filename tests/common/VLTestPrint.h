// Readable test output: Qt texts, points, sizes and rectangles print as what they say
// instead of as bytes when an expectation on them fails.
#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <ostream>

inline void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}
inline void PrintTo(const QPoint& p, std::ostream* os)
{
    *os << '(' << p.x() << ", " << p.y() << ')';
}
inline void PrintTo(const QSize& s, std::ostream* os)
{
    *os << s.width() << 'x' << s.height();
}
inline void PrintTo(const QRect& r, std::ostream* os)
{
    *os << '(' << r.left() << ", " << r.top() << ", " << r.width() << 'x' << r.height() << ')';
}
