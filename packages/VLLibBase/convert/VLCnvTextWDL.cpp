/*
 * Unpacks a raw record and passes the result to AppendLine, which PadToStr calls for an unpacked
 * one.
 */
#include "VLCnvTextWDL.h"

void TVLCnvTextWDL::AppendRecordLine(std::string& ALine, const uchar* ARecord, quint32 ATime)
{
    Q_UNUSED(ATime);
    AppendLine(ALine, UnpackWDL(ARecord));
}

QString TVLCnvTextWDL::PadToStr(const TValueRecWDL& ARec)
{
    return SingleLine([&](std::string& ALine) { AppendLine(ALine, ARec); });
}
