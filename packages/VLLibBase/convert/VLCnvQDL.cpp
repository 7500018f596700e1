/*
 * Supplies QDL converters with file names, unpacked records, shown times and header lines, nearly
 * all of them drawn from the device model in fTarget. ReadDeviceQDL fills that model and has to
 * succeed before the names, the header lines or UnpackQDL are used, since these dereference
 * fTarget without a check. Times pass through ShownTime, so the range lines of the header and the
 * data lines agree on local time. The two free functions that build column texts work on a target
 * given by the caller instead.
 */
#include "VLCnvQDL.h"

#include "VLCodePage.h"
#include "VLDateFormat.h"
#include "VLFileDecl.h"
#include "VLFileIO.h"
#include "VLFileTools.h"
#include "VLFiles.h"
#include "VLFloatFormat.h"
#include "VLSectionTOC.h"
#include "VLString.h"
#include "VLTime.h"
#include "VLValueEvalQDL.h"
#include "VLValue.h"

void CNV_LoadTOCSections(TVLTOCSectionList& AList, TVLFileLOG& ALog, const QString& ARootDTA,
                         const QString& ANameDEV, bool AUse)
{
    // The list is emptied before the log is looked for, so a missing log or a cleared AUse leaves
    // no sections. The log is bound to the new path in either case.
    AList.Init();
    AList.Clear();
    AList.SetFileLOG(&ALog);
    ALog.SetPath(GetFullPathOfDTA(ARootDTA, ConvertFileNameDEVToLOG(ANameDEV)));
    if (AUse && VL_IsFile(ALog.Path()))
        AList.ReadFromFile(VLX_LOG_SIZE);
}

QString CNV_ColumnTextQDL(const TSensor& ASensor, const TVLValueUnitsQDL& AUnits)
{
    const QString kind = STR_Sensor(ASensor.iSensorID);
    auto unit = [&](quint8 u) { return kind + QStringLiteral(" [") + STR_Unit(u) + u']'; };
    // An analog input brings its own alias, unit and range, so AUnits plays no part there. A kind
    // not listed gives the empty text, which CNV_AppendChannelColumnsQDL turns into "unbekannt".
    switch (ASensor.iSensorID) {
    case SENSOR_ID_PRS:
    case SENSOR_ID_PRS_ABS:
    case SENSOR_ID_LVL:
        return kind + QStringLiteral(" (") + STR_ModeLongSen(AUnits.PrsMode, ASensor.iSensorID) +
               QStringLiteral(") [") + STR_Unit(AUnits.PrsUnit) + u']';
    case SENSOR_ID_TMP: return unit(AUnits.TmpUnit);
    case SENSOR_ID_CND: return unit(AUnits.CndUnit);
    case SENSOR_ID_PHV: return unit(AUnits.PhvUnit);
    case SENSOR_ID_RDX: return unit(AUnits.RdxUnit);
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

void CNV_AppendChannelColumnsQDL(QStringList& ALines, int& ANumber, const TVLTarget& ATarget,
                                 const TVLValueUnitsQDL& AUnits)
{
    // The count comes from the device model, so it is capped at TARGET_MAX_SEN to keep the index
    // inside SEN.
    for (int i = 0; i < qMin<int>(ATarget.iNumOfSen, TARGET_MAX_SEN); ++i) {
        const TSensor& s = ATarget.SEN[size_t(i)];
        if (!s.bIsRec)
            continue;
        const QString text = CNV_ColumnTextQDL(s, AUnits);
        // Counted before the text is tested: after date and time as 1 and 2, an unknown first
        // channel uses up 3 and the next recorded one reads "4: ".
        ++ANumber;
        ALines << (text.isEmpty() ? QStringLiteral("unbekannt") : VL_Format(QStringLiteral("%d: %s"), ANumber, text));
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
    // ARecord must hold at least RecSizeQDL() bytes. Each call reuses fRecBuffer, so values needed
    // later have to be taken out before the next record.
    fTarget->BinToRecBuffer(ARecord, fTarget->READ.iRecSizeWithT, fRecBuffer);
}

quint32 TVLCnvQDL::ShownTime(quint32 ATime)
{
    // Bit 31 is cleared before the conversion, which would otherwise see a time far too late.
    // Clearing it twice does no harm, so callers may pass a time they have already masked.
    ATime &= 0x7FFFFFFFu;
    return fTarget && fTarget->IsUTC() ? fLocal.Convert(ATime) : ATime;
}

QString TVLCnvQDL::AbstichLineQDL(bool ATOCSection) const
{
    const TVLTarget& t = *fTarget;
    QString text = QStringLiteral("nicht definiert");
    // The pressure channel's index is asked for only when a reference is defined; otherwise the
    // text stays "nicht definiert".
    if (t.IsTOCDefined()) {
        const TParamSet& p = t.SEN[size_t(t.GetPrsSensor())].READ.PARAM;
        text = ATOCSection ? QStringLiteral("abschnittsweise Berechnung")
                           : VL_Format(QStringLiteral("RWSp=%.2fm bei PüS=%.2fm"),
                                       VALUE_BaseValToUnitVal(UNIT_ID_LVL_M, p.dParamONEbase),
                                       VALUE_BaseValToUnitVal(UNIT_ID_LVL_M, p.dParamTWObase));
    }
    return QStringLiteral("Abstich     : ") + text;
}

QString TVLCnvQDL::ProbeLineQDL() const
{
    return QStringLiteral("Sonde       : ") + STR_Type(fTarget->MAIN.iTypeID) + QStringLiteral(" #") +
           QString::number(fTarget->MAIN.iSerialID);
}

QStringList TVLCnvQDL::SensorLinesQDL() const
{
    QStringList lines;
    const TVLTarget& t = *fTarget;
    for (int i = 0; i < qMin<int>(t.iNumOfSen, TARGET_MAX_SEN); ++i) {
        const TSensor& s = t.SEN[size_t(i)];
        // The number is the channel's position, not its column: if channel 1 is not recorded,
        // channel 2 is "Sensor 2" here but column 3 after date and time.
        lines << VL_Format(QStringLiteral("Sensor %d    : %s (%s)"), i + 1, STR_Sensor(s.iSensorID), s.GetBaseRangeStr());
    }
    return lines;
}

QString TVLCnvQDL::RangeTimeQDL(qint32 ATime)
{
    return FormatDateTime(QStringLiteral("dd.mm.yyyy, hh:mm:ss"), TIME_GetWin32Time(ShownTime(quint32(ATime))));
}
