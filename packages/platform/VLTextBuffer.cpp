/*
 * Turns unsigned numbers into decimal characters and hands out the collected text, putting what
 * spilled into the string before what the fixed array still holds.
 */
#include "VLTextBuffer.h"

void TVLTextBuffer::AddNumber(unsigned value, int minDigits)
{
    char digits[10];
    int n = 0;
    do {
        digits[n++] = char('0' + value % 10);
        value /= 10;
    } while (value != 0);
    for (int i = n; i < minDigits; ++i)
        Add('0');
    // The digits were gathered lowest first: 207 gave 7, 0, 2.
    while (n > 0)
        Add(digits[--n]);
}

QString TVLTextBuffer::Take() const
{
    const QStringView rest(fB, fN);
    return fMore.isEmpty() ? rest.toString() : QString(fMore).append(rest);
}

void TVLTextBuffer::spill()
{
    fMore.append(reinterpret_cast<const QChar*>(fB), fN);
    fN = 0;
}
