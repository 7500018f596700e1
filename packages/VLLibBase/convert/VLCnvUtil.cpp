#include "VLCnvUtil.h"

#include <QtGlobal>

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
