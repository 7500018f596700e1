/*
 * Unpacks a raw record into the shared fRecBuffer and leaves its text to the subclass's
 * AppendLine.
 */
#include "VLCnvTextQDL.h"

void TVLCnvTextQDL::AppendRecordLine(std::string& ALine, const uchar* ARecord, quint32 ATime)
{
    Q_UNUSED(ATime);
    UnpackQDL(ARecord);
    AppendLine(ALine, fRecBuffer);
}

QString TVLCnvTextQDL::GetLine(const TRecBuffer& ARec)
{
    return SingleLine([&](std::string& ALine) { AppendLine(ALine, ARec); });
}
