#include "VLCnvTextWDL.h"

#include "VLCodePage.h"

bool TVLCnvTextWDL::BeginOutput()
{
    PrepareRun();
    fPrepared = true;
    return TVLCnvText::BeginOutput();
}

void TVLCnvTextWDL::AppendRecordLine(std::string& ALine, const uchar* ARecord, quint32 ATime)
{
    Q_UNUSED(ATime);
    AppendLine(ALine, UnpackWDL(ARecord));
}

QString TVLCnvTextWDL::PadToStr(const TValueRecWDL& ARec)
{
    if (!fPrepared) {
        PrepareRun();
        fPrepared = true;
    }
    std::string line;
    AppendLine(line, ARec);
    return CP_ToUnicode(line.data(), qsizetype(line.size()));
}
