/*
 * Turns values and option codes into field text; a number is formatted first and its commas
 * replaced afterwards.
 */
#include "VLCnvUtil.h"

#include <QtGlobal>

#include "VLCodePage.h"
#include "VLFloatFormat.h"
#include "VLString.h"

QString TrimStr(const QString& AText, int AAlignment, int ALength, const QString& AFill)
{
    return STR_Align(AText, AAlignment, ALength, AFill);
}

QString CNV_Comma(const QString& ANumber, bool AComma)
{
    return AComma ? STR_CommaToPoint(ANumber) : ANumber;
}

QString CNV_Number(double AValue, int APrec, bool AComma)
{
    return CNV_Comma(FloatToStrF(AValue, ffFixed, 10, qBound(0, APrec, 18)), AComma);
}

QString CNV_CharText(qint32 ACode)
{
    // A negative code ends here too, so the uchar cast below gets 32 to 255.
    if (ACode < 32)
        return QString();
    if (ACode <= 0xFF)
        return QString(QChar(CP_CharToUnicode(uchar(ACode))));
    return QString(QChar(char16_t(ACode & 0xFFFF)));
}
