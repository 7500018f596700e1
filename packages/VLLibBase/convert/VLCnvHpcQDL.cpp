#include "VLCnvHpcQDL.h"

#include "VLCnvHpcFormat.h"
#include "VLCodePage.h"
#include "VLFileTools.h"
#include "VLString.h"
#include "VLTime.h"
#include "VLValue.h"

namespace {

using TColumn = TVLCnvValuesQDL::TColumn;

// The parameter and unit texts of a kind the format has no column for: "unbekannt" in
// quotes is 11 characters and keeps its first 10.
const QString UNKNOWN = HPC_Column(HPC_Quoted(QStringLiteral("unbekannt")));

QByteArray valueColumn(const TColumn&, const TSensor&, const TVLValueQDL& AValue)
{
    // Every value that cannot be given, for whatever reason, leaves its column blank,
    // so that the columns of a row stay under their header.
    return AValue.IsOk() ? HPC_NumberColumn(AValue.dValue) : HPC_BlankColumn();
}

}  // namespace

TVLCnvHpcQDL::TVLCnvHpcQDL() : TVLCnvTextQDL(QStringLiteral("CnvHpcQDL"))
{
    SetDefaults(fOptions);
}

TVLCnvHpcQDL::~TVLCnvHpcQDL() = default;

QString TVLCnvHpcQDL::AutoName() const
{
    const TVLTarget& t = *fTarget;
    return GenerateFileNameCnvHpc(t.MAIN.iTypeID, t.MAIN.iSerialID, t.READ.iRecCount, false);
}

void TVLCnvHpcQDL::PrepareRun()
{
    TVLValueUnitsQDL units;  // the fixed units of the format are the defaults
    units.PrsMode = CNV_ModeByte(fOptions.PrsMode);
    units.AIMode = CNV_ModeByte(fOptions.AIMode);
    fValues.Prepare(*fTarget, units, fOptions.TOCSection ? fTOCSectionList : nullptr, valueColumn);
}

// ---- Header ----

bool TVLCnvHpcQDL::WriteHeader()
{
    const TVLTarget& t = *fTarget;
    // The unit a kind's values are written in, whatever mode the options hold.
    const TVLValueUnitsQDL fixed;
    QString params = HPC_Column(HPC_Quoted(QStringLiteral("Zeit")));
    QString units = HPC_Column(HPC_Quoted(QStringLiteral("min")));
    QString rests = HPC_Column(HPC_Number(0));
    for (const TColumn& c : fValues.Columns()) {
        const TSensor& s = t.SEN[size_t(c.iChannel)];
        switch (s.iSensorID) {
        case SENSOR_ID_PRS:
        case SENSOR_ID_PRS_ABS:
        case SENSOR_ID_LVL:
        case SENSOR_ID_TMP:
        case SENSOR_ID_CND:
        case SENSOR_ID_PHV:
        case SENSOR_ID_RDX:
            params += HPC_Column(HPC_Quoted(STR_SensorHPC(s.iSensorID)));
            units += HPC_Column(HPC_Quoted(STR_Unit(fixed.Ask(s).iUnitID)));
            break;
        case SENSOR_ID_ADC_020MA:
        case SENSOR_ID_ADC_420MA:
        case SENSOR_ID_ADC_05V:
            params += HPC_Column(HPC_QuotedAlias(s.READ.ALIAS.sAlias));
            // The electrical value is in volts or milliamperes, not in the alias unit.
            units += HPC_Column(c.Ask.iMode == AI_MODE_ELECTRICAL ? HPC_Quoted(STR_Unit(c.Ask.iUnitID))
                                                                   : HPC_QuotedAlias(s.READ.ALIAS.sAliasUnit));
            break;
        default:
            params += UNKNOWN;
            units += UNKNOWN;
            break;
        }
        rests += HPC_Column(HPC_Number(VALUE_BaseValToUnitVal(UNIT_ID_LVL_M, s.READ.PARAM.dParamTWObase)));
    }
    const TInfo& info = t.READ.INFO;
    const QStringList lines = HPC_Header(CP_ToUnicode(info.sTSName), CP_ToUnicode(info.sMPName),
                                         TIME_GetWin32Time(ShownTime(quint32(fFirst))), params, units, rests);
    for (const QString& l : lines)
        if (!WriteLine(l))
            return false;
    return true;
}

// ---- Data rows ----

void TVLCnvHpcQDL::AppendLine(std::string& ALine, const TRecBuffer& ARec)
{
    const quint32 time = ARec.Time & 0x7FFFFFFFu;
    const QByteArray minutes = HPC_NumberColumn(HPC_Minutes(time, fFirst));
    ALine.append(minutes.constData(), size_t(minutes.size()));
    // The raw values of the recorded channels stand in channel order from index 0.
    for (size_t k = 0; k < fValues.Columns().size(); ++k)
        ALine.append(fValues.Text(k, ARec.Value[k], time));
}
