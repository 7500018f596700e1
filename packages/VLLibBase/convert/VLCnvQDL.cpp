#include "VLCnvQDL.h"

#include "VLCodePage.h"
#include "VLFileDecl.h"
#include "VLFileIO.h"
#include "VLFileTools.h"
#include "VLFiles.h"
#include "VLSectionTOC.h"

void CNV_LoadTOCSections(TVLTOCSectionList& AList, TVLFileLOG& ALog, const QString& ARootDTA,
                         const QString& ANameDEV, bool AUse)
{
    AList.Init();
    AList.Clear();
    AList.SetFileLOG(&ALog);
    ALog.SetPath(GetFullPathOfDTA(ARootDTA, ConvertFileNameDEVToLOG(ANameDEV)));
    if (AUse && VL_IsFile(ALog.Path()))
        AList.ReadFromFile(VLX_LOG_SIZE);
}

bool TVLCnvQDL::ReadDeviceQDL(const QString& APathDEV)
{
    return fTarget && fTarget->ReadFromFile(APathDEV);
}

int TVLCnvQDL::RecSizeQDL() const
{
    return fTarget ? fTarget->READ.iRecSizeWithT : 0;
}

QString TVLCnvQDL::DataFileNameQDL(const QString& ANameDEV) const
{
    return fUseFDL ? ConvertFileNameDEVToFDL(ANameDEV) : ConvertFileNameDEVToQDL(ANameDEV);
}

QString TVLCnvQDL::AutoNameQDL(int AIndex, const QString& AExt) const
{
    const TVLTarget& t = *fTarget;
    switch (AIndex) {
    case 1: return CP_ToUnicode(t.READ.sName) + u'.' + AExt;
    case 2: return CP_ToUnicode(t.READ.INFO.sMPName) + u'.' + AExt;
    case 3: return CP_ToUnicode(t.READ.INFO.sTSName) + u'.' + AExt;
    default: return GenerateFileNameCnvTxt(t.MAIN.iTypeID, t.MAIN.iSerialID, t.READ.iRecCount, false, AExt);
    }
}

void TVLCnvQDL::UnpackQDL(const uchar* ARecord)
{
    fTarget->BinToRecBuffer(ARecord, fTarget->READ.iRecSizeWithT, fRecBuffer);
}

quint32 TVLCnvQDL::ShownTime(quint32 ATime)
{
    ATime &= 0x7FFFFFFFu;
    return fTarget && fTarget->IsUTC() ? fLocal.Convert(ATime) : ATime;
}
