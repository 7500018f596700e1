// A short text built character by character and made a string once: the number, date
// and time texts of the tables and exports, thousands of them per screen, each without
// a string grown step by step. A text longer than the buffer (a pattern may ask for any
// number of digits) goes on in a string.
#pragma once

#include <QString>
#include <QStringView>

class TVLTextBuffer {
public:
    void Add(QChar c)
    {
        if (fN == Capacity)
            spill();
        fB[fN++] = c.unicode();
    }
    void Add(char c) { Add(QChar(QLatin1Char(c))); }
    void Add(QStringView text)
    {
        for (const QChar c : text)
            Add(c);
    }
    // value in decimal with at least minDigits digits (zeros in front).
    void AddNumber(unsigned value, int minDigits = 1);
    QString Take() const;

private:
    static constexpr int Capacity = 64;
    void spill();

    char16_t fB[Capacity];
    int fN = 0;
    QString fMore;
};
