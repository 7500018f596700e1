/*
 * Turns a device's control orders into the text, symbol and colour of single grid cells. Two
 * overloads copy the order list of either device model, through one template, into a neutral
 * TVLCtrlOrders, so that the cell function needs no knowledge of the device. VLCtrlCell then works
 * from that copy alone and keeps nothing between calls. Changed device data therefore shows up
 * after a new copy is taken, and cells may be asked for in any order.
 */
#include "VLGridCtrlCells.h"

#include <algorithm>

#include "VLDateFormat.h"
#include "VLString.h"
#include "VLTarget.h"
#include "VLTarget_WDLV2.h"
#include "VLTime.h"
#include "VLTimeUTC.h"

namespace {

constexpr qint64 kOpenEnd = 2147483647;

template <class Target>
TVLCtrlOrders ordersOf(const Target& target, const QString& intervalFormat)
{
    TVLCtrlOrders out;
    // Taken over without a bound: a value past the last row makes all rows count as finished, a
    // negative one leaves them all black.
    out.Active = target.READ.iActiveCtrl;
    out.IsUTC = target.IsUTC();
    out.IntervalFormat = intervalFormat;
    const auto& list = target.READ.CTRL;
    const int n = std::clamp<int>(target.READ.iNumOfCtrl, 0, int(list.size()));
    for (int i = 0; i < n; ++i) {
        const auto& c = list[size_t(i)];
        TVLCtrlRow r;
        r.Options = c.iOptions;
        r.Delta = c.DELTA;
        r.StartIs = c.StartIs;
        r.StopIs = c.StopIs;
        // The two device models name this field differently. The test runs at compile time, so the
        // branch with the missing member is never instantiated.
        if constexpr (requires { c.sName; })
            r.TableName = CP_ToUnicode(c.sName);
        else
            r.TableName = CP_ToUnicode(c.Name);
        out.Orders.append(r);
    }
    return out;
}

QString timeText(qint64 limn, bool utc)
{
    // Bounded before the narrowing cast, which would otherwise wrap a negative or oversized time
    // into an unrelated date.
    const quint32 t = quint32(std::clamp<qint64>(limn, 0, kOpenEnd));
    return FormatDateTime(QStringLiteral("dd.mm.yyyy hh:nn:ss"), TIME_GetWin32Time(utc ? TIME_UTCToLocal(t) : t));
}

}  // namespace

TVLCtrlOrders VLCtrlOrdersOf(const TVLTarget& target)
{
    return ordersOf(target, QStringLiteral("Fester Takt: %s"));
}

TVLCtrlOrders VLCtrlOrdersOf(const TVLTarget_WDLV2& target)
{
    return ordersOf(target, QStringLiteral("Messtakt: %s"));
}

TVLCtrlCell VLCtrlCell(const TVLCtrlOrders& orders, int column, int row, int imageWidth)
{
    TVLCtrlCell cell;
    if (row == 0) {
        static const char* const headers[] = {"", "Steuerungsaufträge", "Von", "Bis"};
        if (column >= 0 && column < 4)
            cell.Text = QString::fromUtf8(headers[column]);
        return cell;
    }
    const int i = row - 1;
    if (i < 0 || i >= orders.Orders.size())
        return cell;
    const TVLCtrlRow& r = orders.Orders[i];
    // Row 3 is order 2: with Active at 2 it turns green, and rows 1 and 2 are struck out.
    if (i < orders.Active) {
        cell.StrikeOut = true;
        cell.FontColor = clGray;
    } else if (i == orders.Active) {
        cell.FontColor = clGreen;
    }
    switch (column) {
    case 0:
        if (i == orders.Active)
            cell.Image = CTRL_IMAGE_ACTIVE;
        break;
    case 1:
        if (r.Options == 1) {
            cell.Image = CTRL_IMAGE_DELTA;
            cell.TextX = imageWidth + 6;
            cell.Text = QString(orders.IntervalFormat).replace(QStringLiteral("%s"), GetDeltaStr(int(std::clamp<qint64>(r.Delta, 0, kOpenEnd))));
        } else if (r.Options == 2) {
            cell.Image = CTRL_IMAGE_TABLE;
            cell.TextX = imageWidth + 6;
            cell.Text = QStringLiteral("Tabelle: ") + r.TableName;
        }
        break;
    case 2: cell.Text = r.StartIs == 0 ? QStringLiteral("sofort") : timeText(r.StartIs, orders.IsUTC); break;
    case 3: cell.Text = r.StopIs == kOpenEnd ? QStringLiteral("unbegrenzt") : timeText(r.StopIs, orders.IsUTC); break;
    default: break;
    }
    return cell;
}
