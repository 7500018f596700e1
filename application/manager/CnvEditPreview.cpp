/*
 * Turns the elements of a conversion format into sample text for a made-up recording.
 * CnvPreview_Lines sets the demo values to the first record, writes the header rows from them,
 * then repeats the record line and steps the values after each one. A line is the plain joining of
 * what element() returns; that function picks a demo value by the element's code and shapes it
 * with the small helpers above it. Only Step moves the values, the writing functions just read
 * them.
 */
#include "CnvEditPreview.h"

#include "VLCnvUtil.h"
#include "VLDateFormat.h"
#include "VLString.h"
#include "VLTime.h"

namespace {

constexpr int kPreviewRecords = 5;
constexpr quint32 kSpanSeconds = 200000;
constexpr quint32 kStepSeconds = 120;

// The depth to water of the well when the probe was set up: resting water level and
// level at set-up.
constexpr double kAbstRWSP = 23.0;
constexpr double kAbstPUS = 9.12;

// The made-up device's three sensors: kind, and range as the header shows it.
struct TDemoSensor {
    quint8 Kind;
    const char* Range;
};
// The position is what an element's iSensor counts: 0 is the temperature, 2 the pressure, and 3
// already gives the replacement text. The ranges are read as Latin-1, so they must stay plain
// ASCII.
constexpr TDemoSensor kSensors[] = {{0x30, "0..50 C"}, {0x40, "0..25000 uS"}, {0x10, "0..100 kPa"}};

// Width, alignment and fill act only through here; fixed texts and moments skip it and ignore
// them.
QString fit(const TCnvElem& e, const QString& text)
{
    return TrimStr(text, e.iAlignment, e.iLen, e.sFill);
}

// The padding comes after the rounding, so it works on the finished digits. The element's unit is
// not read: choosing another one leaves the preview's number as it is.
QString number(const TCnvElem& e, double value, bool comma)
{
    return fit(e, CNV_Number(value, e.iPrec, comma));
}

QString moment(const TCnvElem& e, quint32 time)
{
    return FormatDateTime(e.sFormat, TIME_GetWin32Time(time));
}

// A sensor of the made-up device by the element's index; the replacement text past it.
QString sensorText(const TCnvElem& e, bool range)
{
    if (e.iSensor < 0 || e.iSensor >= int(std::size(kSensors)))
        return fit(e, e.sAltText);
    const TDemoSensor& s = kSensors[e.iSensor];
    return fit(e, range ? QString::fromLatin1(s.Range) : STR_Sensor(s.Kind));
}

QString element(const TCnvElem& e, const TCnvDemoValues& v, bool comma)
{
    switch (e.iType) {
    // For the depth reference, sText holds the answer "defined"; the opposite answer lies in
    // sAltText and does not appear here.
    case CNV_SEPARATOR:
    case CNV_TEXT:
    case CNV_ABSTDEF: return e.sText;  // the made-up well has its reference
    case CNV_INDEX: return fit(e, QString::number(v.iIndex));
    case CNV_NUMOFREC: return fit(e, QString::number(v.iNumOfRec));
    case CNV_NUMOFSEN: return fit(e, QString::number(std::size(kSensors)));
    // Date and time codes share one moment; the element's own pattern decides which part of it
    // shows.
    case CNV_DATE:
    case CNV_TIME: return moment(e, v.iTime);
    case CNV_DATEFIRST:
    case CNV_TIMEFIRST: return moment(e, v.iTimeFirst);
    case CNV_DATELAST:
    case CNV_TIMELAST: return moment(e, v.iTimeLast);
    // Shown in seconds whatever the element's unit: the preview converts nothing.
    case CNV_TIMEDIFF_FIRST: return number(e, double(v.iTimeDiffFirst), comma);
    case CNV_TIMEDIFF_PREV: return number(e, double(v.iTimeDiffPrev), comma);
    case CNV_PUS: return number(e, v.dPUS, comma);
    case CNV_NN: return number(e, v.dNN, comma);
    case CNV_ABSTICH_ROK: return number(e, v.dAbstichROK, comma);
    case CNV_ABSTICH_GOK: return number(e, v.dAbstichGOK, comma);
    case CNV_TEMP: return number(e, v.dTmp, comma);
    case CNV_TEMP_REL: return number(e, v.dTmpRel, comma);
    case CNV_CND: return number(e, v.dCnd, comma);
    case CNV_CND_REL: return number(e, v.dCndRel, comma);
    case CNV_PHV: return number(e, v.dPhv, comma);
    case CNV_PHV_REL: return number(e, v.dPhvRel, comma);
    case CNV_RDX: return number(e, v.dRdx, comma);
    case CNV_RDX_REL: return number(e, v.dRdxRel, comma);
    case CNV_ADC_020MA:
    case CNV_ADC_420MA: return number(e, v.dAmp, comma);
    case CNV_ADC_020MA_REL:
    case CNV_ADC_420MA_REL: return number(e, v.dAmpRel, comma);
    case CNV_ADC_05V: return number(e, v.dVlt, comma);
    case CNV_ADC_05V_REL: return number(e, v.dVltRel, comma);
    // An analog input shown as depth to water reads like the well's depth to water.
    case CNV_ADC_020MA_ROK:
    case CNV_ADC_420MA_ROK:
    case CNV_ADC_05V_ROK: return number(e, v.dAbstichROK, comma);
    case CNV_ROK: return number(e, v.dROK, comma);
    case CNV_GOK: return number(e, v.dGOK, comma);
    case CNV_DICHTE: return number(e, v.dDichte, comma);
    case CNV_WINKEL: return number(e, v.dWInkel, comma);
    case CNV_ABSTRWSP: return number(e, kAbstRWSP, comma);
    case CNV_ABSTPUS: return number(e, kAbstPUS, comma);
    case CNV_MESSFELD: return fit(e, v.sMessfeld);
    case CNV_MESSSTELLE: return fit(e, v.sMesstelle);
    case CNV_NAMEAUFZ: return fit(e, v.sNameAufz);
    case CNV_LOGGERTYPE: return fit(e, QStringLiteral("VLL10"));
    case CNV_SERIAL: return fit(e, QStringLiteral("12345"));
    case CNV_SENSOR: return sensorText(e, false);
    case CNV_SENSORRANGE: return sensorText(e, true);
    case CNV_PRSRANGE: return fit(e, QStringLiteral("0..100 kPa"));
    case CNV_TMPRANGE: return fit(e, QStringLiteral("0..50 C"));
    case CNV_CNDRANGE: return fit(e, QStringLiteral("0..25000 uS"));
    case CNV_PHVRANGE: return fit(e, QStringLiteral("2..12 pH"));
    case CNV_RDXRANGE: return fit(e, QStringLiteral("-1000..1000 mV"));
    case CNV_AMP020RANGE: return fit(e, QStringLiteral("0..20 mA"));
    case CNV_AMP420RANGE: return fit(e, QStringLiteral("4..20 mA"));
    case CNV_VLTRANGE: return fit(e, QStringLiteral("0 .. 5 V"));
    default: return QString();  // a code of another program: kept, not shown
    }
}

}  // namespace

TCnvDemoValues TCnvDemoValues::Start(quint32 timeLast)
{
    TCnvDemoValues v;
    v.iTimeLast = timeLast;
    // The times are unsigned, so a clock time below the span would wrap round to a huge value;
    // 150000 gives 0, 1000000 gives 800000.
    v.iTimeFirst = timeLast >= kSpanSeconds ? timeLast - kSpanSeconds : 0;
    v.iTime = v.iTimeFirst;
    return v;
}

// Level and depth to water move by the same 0.01 in opposite directions, so dAbstichROK stays dROK
// - dNN: 309.159 - 284.238 = 24.921 at the start, 309.159 - 284.248 = 24.911 after one step.
void TCnvDemoValues::Step()
{
    ++iIndex;
    iTime += kStepSeconds;
    iTimeDiffFirst += kStepSeconds;
    // Set, not added: the gap is 0 at the first record and 120 at each later one, while
    // iTimeDiffFirst has grown to 480 by the fifth.
    iTimeDiffPrev = kStepSeconds;
    dPUS += 0.01;
    dNN += 0.01;
    dAbstichROK -= 0.01;
    dAbstichGOK -= 0.01;
    dTmp -= 0.2;
    dTmpRel += 0.2;
    dCnd += 60;
    dCndRel += 60;
    dPhv -= 0.12;
    dPhvRel += 0.12;
    dRdx -= 100;
    dRdxRel += 100;
    dAmp -= 0.1;
    dAmpRel += 0.1;
    dVlt -= 0.15;
    dVltRel += 0.15;
}

QString CnvPreview_GetLine(const TCnvElemList& elements, const TCnvDemoValues& values, bool comma)
{
    QString line;
    // Nothing is put between the elements, since separators are elements themselves. Null entries
    // are passed over.
    for (const std::unique_ptr<TCnvElem>& e : elements)
        if (e)
            line += element(*e, values, comma);
    return line;
}

QStringList CnvPreview_Lines(const TCnvRowList& rows, const TCnvElemList& recordLine, bool comma, TDateTime now)
{
    QStringList lines;
    TCnvDemoValues values = TCnvDemoValues::Start(TIME_GetLimnTime(now));
    // The header rows must be written before the first Step, because an index or reading in them
    // shows the first record's value.
    for (const std::unique_ptr<TCnvElemList>& row : rows)
        if (row)
            lines.append(CnvPreview_GetLine(*row, values, comma));
    // Without this test an empty record line would add five blank lines.
    if (!recordLine.empty()) {
        for (int i = 0; i < kPreviewRecords; ++i) {
            lines.append(CnvPreview_GetLine(recordLine, values, comma));
            values.Step();
        }
    }
    lines.append(QStringLiteral("..."));
    return lines;
}
