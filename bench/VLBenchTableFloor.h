// The least one screen of the probe-family value table can cost, for bench_table_page,
// written with Qt and the standard library alone: the screen's records and the one
// before them read in one go, and every cell formatted into a string (row number, date,
// time, minutes since the first record, seconds since the record before, the channels'
// values with their decimals, the marker's user mark and event-log text).
//
// Left out, because the table needs them and this screen does not: the record window and
// the device model's unpacking of a record; the value chain (level modes, depth-to-water
// sections, inclination, units: here one scale and offset per channel); the format
// patterns and regional settings beyond the decimal point; the display time of devices
// that record in UTC; the event log (the benchmark's file has none, so a marker row shows
// the user mark "*" and no text); the no-value word and rounding on the shortest digits.
#pragma once

#include <QByteArray>
#include <QFile>
#include <QLocale>
#include <QString>
#include <QtEndian>
#include <chrono>

struct TVLBenchTableFloor {
    QString Path;
    int RecSize = 0;
    quint32 FirstTime = 0;  // the file's first record: minutes since it
    struct TChannel {
        int Offset;  // of its 2-byte word in the record
        double Scale, Add;
        int Decimals;
    };
    TChannel Channel[2];
    QChar Point = QLocale::system().decimalPoint().at(0);

    // Hands every cell of the rows from first on to cell(QString), row by row.
    template <class F>
    void Page(int first, int rows, F&& cell) const
    {
        using namespace std::chrono;
        const int from = first > 0 ? first - 1 : 0;
        QByteArray buf(qsizetype(first - from + rows) * RecSize, Qt::Uninitialized);
        QFile f(Path);
        if (!f.open(QIODevice::ReadOnly | QIODevice::Unbuffered) || !f.seek(qint64(from) * RecSize) ||
            f.read(buf.data(), buf.size()) != buf.size())
            qFatal("cannot read");
        f.close();
        auto number = [&](double v, int decimals) {
            QString s = QString::number(v, 'f', decimals);
            if (Point != u'.')
                s.replace(u'.', Point);
            return s;
        };
        auto digits = [](QChar* at, int v, int n) {
            for (int i = n - 1; i >= 0; --i, v /= 10)
                at[i] = QChar(u'0' + v % 10);
        };
        const auto* rec = reinterpret_cast<const uchar*>(buf.constData());
        quint32 prev = first > 0 ? qFromLittleEndian<quint32>(rec) & 0x7FFFFFFFu : FirstTime;
        rec += qsizetype(first - from) * RecSize;
        for (int r = first; r < first + rows; ++r, rec += RecSize) {
            const quint32 stored = qFromLittleEndian<quint32>(rec);
            const quint32 t = stored & 0x7FFFFFFFu;
            const bool marker = stored & 0x80000000u;
            const sys_seconds at = sys_days{year(1995) / 1 / 1} + seconds(t);
            const sys_days day = floor<days>(at);
            const year_month_day ymd{day};
            const hh_mm_ss hms{at - day};
            QString date(10, u'.'), time(8, u':');
            digits(date.data(), int(unsigned(ymd.day())), 2);
            digits(date.data() + 3, int(unsigned(ymd.month())), 2);
            digits(date.data() + 6, int(ymd.year()), 4);
            digits(time.data(), int(hms.hours().count()), 2);
            digits(time.data() + 3, int(hms.minutes().count()), 2);
            digits(time.data() + 6, int(hms.seconds().count()), 2);
            cell(QString::number(r + 1));
            cell(std::move(date));
            cell(std::move(time));
            cell(number((t - FirstTime) / 60.0, 1));
            cell(QString::number(t - prev));
            for (const TChannel& c : Channel)
                cell(marker ? QString() : number(qFromLittleEndian<quint16>(rec + c.Offset) * c.Scale + c.Add, c.Decimals));
            cell(marker ? QStringLiteral("*") : QString());
            cell(QString());
            prev = t;
        }
    }
};
