#include "VLCnvQDL.h"

#include "VLCodePage.h"
#include "VLDateFormat.h"
#include "VLFileDecl.h"
#include "VLFileIO.h"
#include "VLFileTools.h"
#include "VLFiles.h"
#include "VLSectionTOC.h"
#include "VLString.h"
#include "VLTime.h"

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

QString CNV_ChannelTextQDL(const TSensor& ASensor, qint32 APrsMode, qint32 AUnit)
{
    const QString kind = STR_Sensor(ASensor.iSensorID);
    const QString unit = QStringLiteral(" [") + STR_Unit(quint8(AUnit)) + u']';
    switch (ASensor.iSensorID) {
    case SENSOR_ID_PRS:
    case SENSOR_ID_PRS_ABS:
    case SENSOR_ID_LVL:
        return kind + QStringLiteral(" (") + STR_ModeLongSen(quint8(APrsMode), ASensor.iSensorID) + u')' + unit;
    case SENSOR_ID_TMP:
    case SENSOR_ID_CND:
    case SENSOR_ID_PHV:
    case SENSOR_ID_RDX: return kind + unit;
    case SENSOR_ID_ADC_020MA:
    case SENSOR_ID_ADC_420MA:
    case SENSOR_ID_ADC_05V: {
        const TSensorAliasSet& a = ASensor.READ.ALIAS;
        return STR_SensorAI_AliasWithRange(ASensor.iSensorID, a.sAlias, a.sAliasUnit, a.dAliasMin, a.dAliasMax,
                                           ASensor.GetBaseRangeStr());
    }
    default: return QString();
    }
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

QString TVLCnvQDL::RangeText(qint32 ATime)
{
    return FormatDateTime(QStringLiteral("dd.mm.yyyy, hh:mm:ss"), TIME_GetWin32Time(ShownTime(quint32(ATime))));
}
