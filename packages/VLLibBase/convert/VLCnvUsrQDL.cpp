/*
 * Builds the lines of an export from element lists laid out by the user: a list of rows for the
 * header and one list that is repeated for the records. SetJob hands over the options and the
 * lists before the run, and ReadDevice sorts the sensors into tables by kind. GetLine then joins
 * the texts that element returns for the entries of a list. Measured values go from element
 * through value, which finds the sensor and its place in the record in a table and asks fEval.
 * Where something is not available, the element's alternative text mostly takes its place.
 */
#include "VLCnvUsrQDL.h"

#include "VLCnvUtil.h"
#include "VLCodePage.h"
#include "VLDateFormat.h"
#include "VLFileTools.h"
#include "VLSensor.h"
#include "VLString.h"
#include "VLTarget.h"
#include "VLTime.h"
#include "VLValue.h"

namespace {

using S = TVLValueStatusQDL;

constexpr quint32 TIME_MASK = 0x7FFFFFFFu;

// The heights of the depth-to-water reference in the level unit the element names
// (its display name carries that unit); an element without a level unit gets metres.
quint8 levelUnit(qint32 AUnit)
{
    return AUnit >= UNIT_ID_LVL_FIRST && AUnit <= UNIT_ID_LVL_LAST ? quint8(AUnit) : UNIT_ID_LVL_M;
}

}  // namespace

TVLCnvUsrQDL::TVLCnvUsrQDL() : TVLCnvText(QStringLiteral("CnvUsrQDL"))
{
    SetDefaults(fOptions);
}

TVLCnvUsrQDL::~TVLCnvUsrQDL() = default;

// The options are copied, but the two lists are kept as pointers: they must stay alive and
// unchanged until the run is over. Either may be null, which leaves out the header or the content
// of the data lines.
void TVLCnvUsrQDL::SetJob(const TVLOptCnvUsrQDL& AOptions, const TCnvElemList* AListItems, const TCnvRowList* ARows,
                          bool AComma)
{
    fOptions = AOptions;
    fNameExt = AOptions.Extension;
    fNameOptions = AOptions.NameOptions;
    fEditName = AOptions.NameInput == 0;
    fListOfListItems = AListItems;
    fListOfRows = ARows;
    fComma = AComma ? 1 : 0;
}

// ---- Step 1 ----

bool TVLCnvUsrQDL::ReadDevice()
{
    // The tables are built from fTarget, so the device has to be read first.
    if (!ReadDeviceQDL(fPathDEV))
        return false;
    AssignTargetSensors();
    return true;
}

void TVLCnvUsrQDL::AssignTargetSensors()
{
    // All tables are emptied first, so no entry of a former device remains, even when there is no
    // target.
    for (TCnvSenArr* table :
         {&fSenArr, &fPrsArr, &fTmpArr, &fCndArr, &fPhvArr, &fRdxArr, &fAmpArr, &fAmpArr_420mA, &fVltArr})
        table->fill(TCnvSenEntry{});
    if (!fTarget)
        return;
    const TVLTarget& t = *fTarget;
    const int count = qMin<int>(t.iNumOfSen, TARGET_MAX_SEN);
    int recorded = 0;
    // An entry pairs the sensor's index with its place in the record, or -1 if it is not recorded.
    // Three sensors of which the middle one is not recorded give {0, 0}, {1, -1} and {2, 1}.
    for (int i = 0; i < count; ++i)
        fSenArr[size_t(i)] = {i, t.SEN[size_t(i)].bIsRec ? recorded++ : -1};
    // Copies the matching entries of fSenArr in channel order, so entry k is the sensor number k
    // of its kind, counted from 0. Sensors that are not recorded keep their place, and matches
    // beyond the table's size are dropped. It reads fSenArr, which must be filled by then.
    auto assign = [&](TCnvSenArr& table, auto member) {
        size_t k = 0;
        for (int i = 0; i < count && k < table.size(); ++i)
            if (member(t.SEN[size_t(i)]))
                table[k++] = fSenArr[size_t(i)];
    };
    // The id is captured by value, since the returned test is used after this call has ended.
    auto kind = [](quint8 id) { return [id](const TSensor& s) { return s.iSensorID == id; }; };
    assign(fPrsArr, [](const TSensor& s) { return s.IsPrsSensor(); });
    assign(fTmpArr, kind(SENSOR_ID_TMP));
    assign(fCndArr, kind(SENSOR_ID_CND));
    assign(fPhvArr, kind(SENSOR_ID_PHV));
    assign(fRdxArr, kind(SENSOR_ID_RDX));
    assign(fAmpArr, kind(SENSOR_ID_ADC_020MA));
    assign(fAmpArr_420mA, kind(SENSOR_ID_ADC_420MA));
    assign(fVltArr, kind(SENSOR_ID_ADC_05V));
}

QString TVLCnvUsrQDL::AutoName() const
{
    const TVLTarget& t = *fTarget;
    // The options 0 to 2 map to the name forms 1 to 3. A number outside 0 to 3 falls back to the
    // first eight characters of the device file's name.
    switch (fNameOptions) {
    case 0:
    case 1:
    case 2: return AutoNameQDL(fNameOptions + 1, fNameExt);
    case 3: return GenerateFileNameCnvUsr(t.MAIN.iTypeID, t.MAIN.iSerialID, t.READ.iRecCount, u'.' + fNameExt);
    default: return fNameDEV.left(8) + u'.' + fNameExt;
    }
}

// ---- Steps 3 and 4 ----

bool TVLCnvUsrQDL::BeginOutput()
{
    // Drops the evaluator of the former run before any output starts, so that the next GetLine
    // makes one for the present target and section option.
    fEval.reset();
    return TVLCnvText::BeginOutput();
}

bool TVLCnvUsrQDL::WriteHeader()
{
    // No row list means no header, which is not an error.
    if (!fListOfRows)
        return true;
    // A null row gives an empty line. The rows are built without a record, so elements that need a
    // measured value show their alternative text.
    for (const std::unique_ptr<TCnvElemList>& row : *fListOfRows)
        if (!WriteLine(row ? GetLine(*row, false) : QString()))
            return false;
    return true;
}

void TVLCnvUsrQDL::AppendRecordLine(std::string& ALine, const uchar* ARecord, quint32 ATime)
{
    Q_UNUSED(ATime);
    UnpackQDL(ARecord);
    // Without an element list the record adds nothing to the line.
    if (fListOfListItems)
        ALine += CP_FromUnicode(GetLine(*fListOfListItems)).toStdString();
}

// ---- Lines ----

QString TVLCnvUsrQDL::Comma(const QString& ANumber) const
{
    return CNV_Comma(ANumber, fComma != 0);
}

QString TVLCnvUsrQDL::GetLine(const TCnvElemList& AList, bool AWithRecord)
{
    // The evaluator is made at the first line and kept until BeginOutput, so a change of the
    // section option in between has no effect. It needs fTarget, so the device must have been
    // read.
    if (!fEval) {
        fEval = std::make_unique<TVLValueEvalQDL>(*fTarget);
        fEval->SetSections(fOptions.TOCSection ? fTOCSectionList : nullptr);
    }
    QString line;
    // Null elements are skipped; the others follow each other directly, as separators are elements
    // of their own.
    for (const std::unique_ptr<TCnvElem>& e : AList)
        if (e)
            line += element(*e, AWithRecord);
    return line;
}

QString TVLCnvUsrQDL::fit(const TCnvElem& AElem, const QString& AText) const
{
    return TrimStr(AText, AElem.iAlignment, AElem.iLen, AElem.sFill);
}

QString TVLCnvUsrQDL::number(const TCnvElem& AElem, double AValue) const
{
    // The width applies to the finished number, after rounding and the choice of the decimal sign.
    return fit(AElem, CNV_Number(AValue, AElem.iPrec, fComma != 0));
}

// The signed 64-bit time leaves room for a negative value that means "no time" beside the full
// range of the stored 32-bit word. The alternative text is returned without fitting it to the
// width.
QString TVLCnvUsrQDL::date(const TCnvElem& AElem, qint64 ATime) const
{
    // No record time is known (a header before any record, an empty data file).
    if (ATime < 0)
        return AElem.sAltText;
    // The mask removes the top bit, which is not part of the seconds.
    return FormatDateTime(AElem.sFormat, TIME_GetWin32Time(quint32(ATime) & TIME_MASK));
}

QString TVLCnvUsrQDL::timeDiff(const TCnvElem& AElem, quint32 ASince, bool AWithRecord) const
{
    const quint32 time = AWithRecord ? fRecBuffer.Time & TIME_MASK : 0;
    // A time at or before ASince gives 0; the plain unsigned difference would wrap to a number
    // near four billion. A header line has no record, so its time is 0 and the result is 0 too.
    double d = ASince < time ? double(time - ASince) : 0.0;
    // The division is done in floating point: 5400 seconds in hours give 1.5. Other units leave
    // the seconds.
    switch (AElem.iUnit) {
    case CNV_UNIT_MINUTES: d /= 60; break;
    case CNV_UNIT_HOURS: d /= 3600; break;
    // The format editor offers days as well; seconds would be a wrong number under that name.
    case CNV_UNIT_DAYS: d /= 86400; break;
    default: break;
    }
    return number(AElem, d);
}

QString TVLCnvUsrQDL::value(const TCnvElem& AElem, const TCnvSenArr& ATable, int AEntry, const TVLValueAskQDL& AAsk,
                            bool AWithRecord)
{
    // The entry number can come from the user's element, so it is checked before it is used as an
    // index.
    if (AEntry < 0 || AEntry >= int(ATable.size()))
        return fit(AElem, AElem.sAltText);
    const TCnvSenEntry& entry = ATable[size_t(AEntry)];
    // Covers a header line, a kind with fewer sensors than asked for and a sensor that is not
    // recorded. In these cases the record holds no word to read.
    if (!AWithRecord || entry.iSensor < 0 || entry.iRecPos < 0)
        return fit(AElem, AElem.sAltText);
    TSensor& s = fTarget->SEN[size_t(entry.iSensor)];
    const TVLValueQDL v = fEval->Value(s, fRecBuffer.Value[entry.iRecPos], fRecBuffer.Time & TIME_MASK, AAsk);
    switch (v.Status) {
    case S::Ok: return number(AElem, v.dValue);
    case S::NoSection: return fit(AElem, QStringLiteral("-"));
    // A word without a measurement is missing, never the conversion of a 0.
    default: return fit(AElem, AElem.sAltText);
    }
}

QString TVLCnvUsrQDL::range(const TCnvElem& AElem, const TCnvSenArr& ATable) const
{
    // The range belongs to the sensor and not to the record, so a sensor that is not recorded has
    // one as well, and iRecPos is not tested.
    if (AElem.iSensor < 0 || AElem.iSensor >= int(ATable.size()) || ATable[size_t(AElem.iSensor)].iSensor < 0)
        return fit(AElem, AElem.sAltText);
    return fit(AElem, fTarget->SEN[size_t(ATable[size_t(AElem.iSensor)].iSensor)].GetBaseRangeStr());
}

QString TVLCnvUsrQDL::element(const TCnvElem& AElem, bool AWithRecord)
{
    const TVLTarget& t = *fTarget;
    const TInfo& info = t.READ.INFO;
    const quint8 unit = quint8(AElem.iUnit);
    const int n = AElem.iSensor;
    const TCnvSenEntry& prs = fPrsArr[0];
    const bool prsRecorded = prs.iSensor >= 0 && prs.iRecPos >= 0;
    auto plain = [unit](quint8 mode) { return TVLValueAskQDL{mode, unit}; };
    // The analog inputs are asked with unit 0; the element's own unit is not used for them.
    auto analog = [](quint8 mode) { return TVLValueAskQDL{mode, 0}; };
    // Here n counts over all sensors of the device, not within one kind as in the tables.
    auto sensorText = [&](auto text) {
        if (n < 0 || n >= qMin<int>(t.iNumOfSen, TARGET_MAX_SEN))
            return AElem.sAltText;
        return fit(AElem, text(t.SEN[size_t(n)]));
    };
    // Needs a recorded first pressure sensor and a defined reference. The conversion changes the
    // parameter set itself, so it works on a copy and the target keeps its own units. The flag
    // picks the first or the second value of the set.
    auto reference = [&](bool one) {
        if (!prsRecorded || !t.IsTOCDefined())
            return AElem.sAltText;
        TParamSet p = t.SEN[size_t(prs.iSensor)].READ.PARAM;
        p.ConvertToUnitID(levelUnit(AElem.iUnit), t.GetDensity());
        return number(AElem, one ? p.GetONE() : p.GetTWO());
    };
    // An undefined height gives the alternative text as it stands, without fitting.
    auto height = [&](bool defined, double base) {
        return defined ? number(AElem, VALUE_BaseValToUnitVal(unit, base, t.GetDensity())) : AElem.sAltText;
    };

    switch (AElem.iType) {
    // Fixed texts go out unchanged: a width or fill would alter a separator.
    case CNV_SEPARATOR:
    case CNV_TEXT: return AElem.sText;
    case CNV_INDEX: return fit(AElem, QString::number(fIndexTXT));
    case CNV_DATE:
    // A header line passes -1, which date answers with the alternative text.
    case CNV_TIME: return date(AElem, AWithRecord ? qint64(fRecBuffer.Time & TIME_MASK) : -1);
    case CNV_TIMEDIFF_FIRST: return timeDiff(AElem, fFirstTXT, AWithRecord);
    case CNV_TIMEDIFF_PREV: return timeDiff(AElem, fPrevTXT, AWithRecord);
    case CNV_PUS: return value(AElem, fPrsArr, n, plain(MODE_ID_NONE), AWithRecord);
    // The level modes always work on the first pressure sensor.
    case CNV_NN: return value(AElem, fPrsArr, 0, plain(MODE_ID_NN), AWithRecord);
    case CNV_ABSTICH_ROK: return value(AElem, fPrsArr, 0, plain(MODE_ID_ABSTICH_ROK), AWithRecord);
    case CNV_ABSTICH_GOK: return value(AElem, fPrsArr, 0, plain(MODE_ID_ABSTICH_GOK), AWithRecord);
    case CNV_RDX: return value(AElem, fRdxArr, n, plain(MODE_ID_NONE), AWithRecord);
    case CNV_RDX_REL: return value(AElem, fRdxArr, n, plain(MODE_ID_RELATIVE), AWithRecord);
    case CNV_TEMP: return value(AElem, fTmpArr, n, plain(MODE_ID_NONE), AWithRecord);
    case CNV_TEMP_REL: return value(AElem, fTmpArr, n, plain(MODE_ID_RELATIVE), AWithRecord);
    case CNV_CND: return value(AElem, fCndArr, n, plain(MODE_ID_NONE), AWithRecord);
    case CNV_CND_REL: return value(AElem, fCndArr, n, plain(MODE_ID_RELATIVE), AWithRecord);
    case CNV_PHV: return value(AElem, fPhvArr, n, plain(MODE_ID_NONE), AWithRecord);
    case CNV_PHV_REL: return value(AElem, fPhvArr, n, plain(MODE_ID_RELATIVE), AWithRecord);
    case CNV_ADC_020MA: return value(AElem, fAmpArr, n, analog(MODE_ID_NONE), AWithRecord);
    case CNV_ADC_020MA_REL: return value(AElem, fAmpArr, n, analog(MODE_ID_RELATIVE), AWithRecord);
    case CNV_ADC_020MA_ROK: return value(AElem, fAmpArr, n, analog(MODE_ID_ABSTICH_ROK), AWithRecord);
    case CNV_ADC_420MA: return value(AElem, fAmpArr_420mA, n, analog(MODE_ID_NONE), AWithRecord);
    case CNV_ADC_420MA_REL: return value(AElem, fAmpArr_420mA, n, analog(MODE_ID_RELATIVE), AWithRecord);
    case CNV_ADC_420MA_ROK: return value(AElem, fAmpArr_420mA, n, analog(MODE_ID_ABSTICH_ROK), AWithRecord);
    case CNV_ADC_05V: return value(AElem, fVltArr, n, analog(MODE_ID_NONE), AWithRecord);
    case CNV_ADC_05V_REL: return value(AElem, fVltArr, n, analog(MODE_ID_RELATIVE), AWithRecord);
    case CNV_ADC_05V_ROK: return value(AElem, fVltArr, n, analog(MODE_ID_ABSTICH_ROK), AWithRecord);
    case CNV_MESSFELD: return fit(AElem, CP_ToUnicode(info.sTSName));
    case CNV_MESSSTELLE: return fit(AElem, CP_ToUnicode(info.sMPName));
    case CNV_NAMEAUFZ: return fit(AElem, CP_ToUnicode(t.READ.sName));
    case CNV_ROK: return height(t.IsROKDefined(), info.dROKInBaseUnit);
    case CNV_GOK: return height(t.IsGOKDefined(), info.dGOKInBaseUnit);
    // The element carries both wordings, one for a defined reference and one for a missing one.
    case CNV_ABSTDEF: return t.IsTOCDefined() ? AElem.sText : AElem.sAltText;
    case CNV_ABSTRWSP: return reference(true);
    case CNV_ABSTPUS: return reference(false);
    // Dividing by 1000.0 keeps the decimals: 998 becomes 0.998.
    case CNV_DICHTE: return number(AElem, info.iMediaDensity / 1000.0);
    case CNV_WINKEL: return number(AElem, info.dAngle);
    // Date and time elements share one call, as the element's format decides which part is shown.
    // These times come from the recording, so they also work in a header.
    case CNV_DATEFIRST:
    case CNV_TIMEFIRST: return date(AElem, fFirst);
    case CNV_DATELAST:
    case CNV_TIMELAST: return date(AElem, fLast);
    case CNV_NUMOFREC: return fit(AElem, QString::number(fNumOfRec));
    case CNV_LOGGERTYPE: return fit(AElem, STR_Type(t.MAIN.iTypeID));
    case CNV_SERIAL: return fit(AElem, QString::number(t.MAIN.iSerialID));
    case CNV_NUMOFSEN: return fit(AElem, QString::number(t.iNumOfSen));
    case CNV_SENSOR: return sensorText([](const TSensor& s) { return STR_Sensor(s.iSensorID); });
    case CNV_SENSORRANGE: return sensorText([](const TSensor& s) { return s.GetBaseRangeStr(); });
    // The range elements count n within their own kind, so 0 is the first sensor of that kind.
    case CNV_PRSRANGE: return range(AElem, fPrsArr);
    case CNV_TMPRANGE: return range(AElem, fTmpArr);
    case CNV_CNDRANGE: return range(AElem, fCndArr);
    case CNV_PHVRANGE: return range(AElem, fPhvArr);
    case CNV_AMP020RANGE: return range(AElem, fAmpArr);
    case CNV_AMP420RANGE: return range(AElem, fAmpArr_420mA);
    case CNV_VLTRANGE: return range(AElem, fVltArr);
    case CNV_RDXRANGE: return range(AElem, fRdxArr);
    // An unknown type adds nothing, and the rest of the line is still built.
    default: return QString();
    }
}
