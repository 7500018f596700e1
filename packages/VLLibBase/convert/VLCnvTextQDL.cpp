#include "VLCnvTextQDL.h"

#include "VLCodePage.h"

bool TVLCnvTextQDL::BeginOutput()
{
    PrepareRun();
    fPrepared = true;
    return TVLCnvText::BeginOutput();
}

void TVLCnvTextQDL::AppendRecordLine(std::string& ALine, const uchar* ARecord, quint32 ATime)
{
    Q_UNUSED(ATime);
    UnpackQDL(ARecord);
    AppendLine(ALine, fRecBuffer);
}

QString TVLCnvTextQDL::GetLine(const TRecBuffer& ARec)
{
    if (!fPrepared) {
        PrepareRun();
        fPrepared = true;
    }
    std::string line;
    AppendLine(line, ARec);
    return CP_ToUnicode(line.data(), qsizetype(line.size()));
}
