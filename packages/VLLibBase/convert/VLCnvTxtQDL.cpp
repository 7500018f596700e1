/*
 * Turns the records of a probe recording into separated text lines with an optional header.
 * PrepareRun derives the separator, the columns, the units and the texts for missing values from
 * the options and the target; WriteHeader and AppendLine read that state, so it has to run before
 * them. AppendLine joins the column texts, which already carry the separator in front. Texts that
 * follow from the raw word or from a time difference are kept in memos, so that repeated values
 * need no new evaluation or formatting.
 */
#include "VLCnvTxtQDL.h"

#include <QStringList>

#include "VLCnvUtil.h"
#include "VLCnvValuesQDL.h"
#include "VLCodePage.h"
#include "VLDateFormat.h"
#include "VLFloatFormat.h"
#include "VLString.h"
#include "VLTime.h"
#include "VLValue.h"

namespace {

using S = TVLValueStatusQDL;

QString metres(double base)
{
    return VL_Format(QStringLiteral("%.2f"), VALUE_BaseValToUnitVal(UNIT_ID_LVL_M, base));
}

}  // namespace

TVLCnvTxtQDL::TVLCnvTxtQDL() : TVLCnvTextQDL(QStringLiteral("CnvTxtQDL"))
{
    SetDefaults(fOptions);
}

TVLCnvTxtQDL::~TVLCnvTxtQDL() = default;

// ---- Per run ----

void TVLCnvTxtQDL::PrepareRun()
{
    // The separator comes first, because the date and time patterns below take it over into their
    // texts.
    fSep = CP_FromUnicode(CNV_CharText(fOptions.SepChar));
    fFill = CNV_CharText(fOptions.FillChar);
    fDateText.SetPattern(fOptions.DateFormat, fSep);
    fTimeText.SetPattern(fOptions.TimeFormat, fSep);
    fDiffTexts.Reset(1 << 16);
    fEval = std::make_unique<TVLValueEvalQDL>(*fTarget);
    // A null list means evaluation without sections; bByRaw below depends on this choice.
    fEval->SetSections(fOptions.TOCSection ? fTOCSectionList : nullptr);
    // A missing measurement reads as missing, never as a converted 0.
    fTexts = TVLValueTextsQDL{{S::RawError, fOptions.ErrText},
                              {S::NoReference, fOptions.ErrText},
                              {S::BadAngle, fOptions.ErrText},
                              {S::NoSection, QStringLiteral("-")}};
    fTextsAI = TVLValueTextsQDL{{S::RawError, QStringLiteral("-")},
                                {S::ParamError, QStringLiteral("-")},
                                {S::NotDepthInput, QStringLiteral("-")}};
    fUnits = CNV_ValueUnitsQDL(fOptions);
    const TVLValueUnitsQDL& units = fUnits;

    // The columns hold pointers to fTexts and fTextsAI, so these two are filled in place and must
    // live as long as the columns.
    fColumns.clear();
    const TVLTarget& t = *fTarget;
    for (int i = 0; i < qMin<int>(t.iNumOfSen, TARGET_MAX_SEN); ++i) {
        const TSensor& s = t.SEN[size_t(i)];
        // Channels that are not recorded get no column, which keeps the column number equal to the
        // position in the record: with channels 0 and 2 recorded, column 1 has iChannel 2 and
        // reads Value[1].
        if (!s.bIsRec)
            continue;
        TColumn c{i, units.Ask(s), 0, 0, 0, &fTexts, true};
        switch (s.iSensorID) {
        case SENSOR_ID_PRS:
        case SENSOR_ID_PRS_ABS:
        case SENSOR_ID_LVL: c.iLen = fOptions.PrsLen; c.iPrec = fOptions.PrsPrec; break;
        case SENSOR_ID_TMP: c.iLen = fOptions.TmpLen; c.iPrec = fOptions.TmpPrec; break;
        case SENSOR_ID_CND: c.iLen = fOptions.CndLen; c.iPrec = fOptions.CndPrec; break;
        case SENSOR_ID_PHV: c.iLen = fOptions.PhvLen; c.iPrec = fOptions.PhvPrec; break;
        case SENSOR_ID_RDX: c.iLen = fOptions.RdxLen; c.iPrec = fOptions.RdxPrec; break;
        case SENSOR_ID_ADC_020MA:
        case SENSOR_ID_ADC_420MA:
        case SENSOR_ID_ADC_05V:
            c.pTexts = &fTextsAI;
            // An input shown in its electrical unit has its own width and precision, but a text in
            // place of the value takes the width AILen in both cases.
            if (c.Ask.iMode == AI_MODE_ELECTRICAL) {
                const bool volts = s.iSensorID == SENSOR_ID_ADC_05V;
                c.iLen = volts ? fOptions.ADVLen : fOptions.ADILen;
                c.iPrec = volts ? fOptions.ADVPrec : fOptions.ADIPrec;
            } else {
                c.iLen = fOptions.AILen;
                c.iPrec = fOptions.AIPrec;
            }
            c.iTextLen = fOptions.AILen;
            break;
        default: break;
        }
        if (c.pTexts == &fTexts)
            c.iTextLen = c.iLen;
        // With sections in use, a level value of a channel that is not an analog input depends on
        // the record's time as well as on the raw word, so its text must not be reused by raw
        // word. The test relies on the level modes lying together between MODE_ID_ABSTICH_ROK and
        // MODE_ID_NN.
        c.bByRaw = !(fEval->Sections() && c.Ask.iMode >= MODE_ID_ABSTICH_ROK && c.Ask.iMode <= MODE_ID_NN &&
                     !s.IsAI());
        fColumns.push_back(c);
    }
    fValueTexts.clear();
    fValueTexts.resize(fColumns.size());
    // A column that is not keyed by its raw word gets a memo of size 0, which AppendLine does not
    // consult.
    for (size_t k = 0; k < fColumns.size(); ++k)
        fValueTexts[k].Reset(fColumns[k].bByRaw ? 1 << 16 : 0);
}

// ---- Header ----

bool TVLCnvTxtQDL::WriteHeader()
{
    if (!fOptions.Header)
        return true;
    const TVLTarget& t = *fTarget;
    const TInfo& info = t.READ.INFO;
    QStringList lines;
    lines << QStringLiteral("[Aufzeichnung]");
    lines << QStringLiteral("Messfeld    : ") + CP_ToUnicode(info.sTSName);
    lines << QStringLiteral("Messstelle  : ") + CP_ToUnicode(info.sMPName);
    lines << QStringLiteral("ROK         : ") +
                 (t.IsROKDefined() ? metres(info.dROKInBaseUnit) + QStringLiteral("[m]") : QStringLiteral("nicht definiert"));
    lines << QStringLiteral("GOK         : ") +
                 (t.IsGOKDefined() ? metres(info.dGOKInBaseUnit) + QStringLiteral("[m]") : QStringLiteral("nicht definiert"));
    lines << AbstichLineQDL(fOptions.TOCSection);
    lines << ProbeLineQDL();
    lines << SensorLinesQDL();
    lines << QStringLiteral("Name d.Aufz.: ") + CP_ToUnicode(t.READ.sName);
    lines << QStringLiteral("Datensätze  : ") + QString::number(fNumOfRec);
    // A full export names the ends of the recording, a partial one the limits that were chosen.
    lines << QStringLiteral("Daten von   : ") + RangeTimeQDL(fAll ? fFirst : fFrom);
    lines << QStringLiteral("Daten bis   : ") + RangeTimeQDL(fAll ? fLast : fTo);
    lines << QStringLiteral("[Spalten]");
    lines << columnList();
    lines << QStringLiteral("[Messdaten]");
    return WriteLines(lines);
}

// The order here has to match the order in which AppendLine writes the columns. The counter moves
// on only for columns that are switched on: with date and time alone they are 1 and 2, and n goes
// on to the channel list.
QStringList TVLCnvTxtQDL::columnList() const
{
    QStringList lines;
    int n = 0;
    auto add = [&](const QString& text) { lines << VL_Format(QStringLiteral("%d: %s"), ++n, text); };
    if (fOptions.WithIndex)
        add(QStringLiteral("Datensatz-Nummer"));
    if (fOptions.WithDate)
        add(QStringLiteral("Datum"));
    if (fOptions.WithTime)
        add(QStringLiteral("Uhrzeit"));
    if (fOptions.WithTOffs)
        add(QStringLiteral("Zeit seit erster Messung [") + STR_Unit(quint8(fOptions.TOffsUnit)) + u']');
    if (fOptions.WithTDiff)
        add(QStringLiteral("Zeitdifferenz [") + STR_Unit(quint8(fOptions.TDiffUnit)) + u']');
    CNV_AppendChannelColumnsQDL(lines, n, *fTarget, fUnits);
    return lines;
}

// ---- Data lines ----

QString TVLCnvTxtQDL::pad(const QString& AText, int ALen) const
{
    return STR_Align(AText, fOptions.AlignIndex, ALen, fFill);
}

QByteArray TVLCnvTxtQDL::timeColumn(quint32 ASeconds, int AUnit, int ALen, int APrec) const
{
    // The seconds are converted before they are rounded: 90 seconds in minutes are 1.5, then cut
    // to APrec decimals.
    return fSep + CP_FromUnicode(
        pad(FloatToStrF(VALUE_BaseValToUnitVal(quint8(AUnit), double(ASeconds)), ffFixed, 12, APrec), ALen));
}

QByteArray TVLCnvTxtQDL::channelText(const TColumn& AColumn, quint16 ARaw, quint32 ATime) const
{
    TSensor& s = fTarget->SEN[size_t(AColumn.iChannel)];
    const TVLValueQDL v = fEval->Value(s, ARaw, ATime, AColumn.Ask);
    if (v.IsOk())
        return fSep + CP_FromUnicode(pad(FloatToStrF(v.dValue, ffFixed, 10, AColumn.iPrec), AColumn.iLen));
    // A value without output leaves the bare separator, with no fill characters.
    if (v.Status == S::NoOutput)
        return fSep;
    return fSep + CP_FromUnicode(pad(AColumn.pTexts->Text(v.Status), AColumn.iTextLen));
}

void TVLCnvTxtQDL::AppendLine(std::string& ALine, const TRecBuffer& ARec)
{
    // Every column's text comes behind the separator, which the line's first text leaves out.
    const size_t start = ALine.size();
    const size_t sepLen = size_t(fSep.size());
    // ALine may already hold earlier lines, so the length at entry, not 0, tells whether this line
    // has text yet. With the separator ";" the texts ";7" and ";20" become "7;20". The text is
    // copied at once, so a view of a temporary is enough.
    auto column = [&](std::string_view text) { ALine.append(ALine.size() > start ? text : text.substr(sepLen)); };
    auto bytes = [](const QByteArray& b) { return std::string_view(b.constData(), size_t(b.size())); };
    // The top bit of the stored word is not part of the seconds and would spoil the date and the
    // differences.
    const quint32 time = ARec.Time & 0x7FFFFFFFu;
    if (fOptions.WithIndex)
        column(bytes(fSep + CP_FromUnicode(pad(QString::number(fIndexTXT), fOptions.IndexLen))));
    if (fOptions.WithDate || fOptions.WithTime) {
        // The shown time serves the date and time columns; the offsets below use the stored
        // seconds.
        const quint32 shown = ShownTime(time);
        if (fOptions.WithDate)
            column(fDateText.Text(shown));
        if (fOptions.WithTime)
            column(fTimeText.Text(shown));
    }
    if (fOptions.WithTOffs)
        column(bytes(timeColumn(time - fFirstTXT, fOptions.TOffsUnit, fOptions.TOffsLen, fOptions.TOffsPrec)));
    if (fOptions.WithTDiff) {
        // At a steady recording interval the same difference returns line after line, so its text
        // mostly comes from the memo.
        const quint32 diff = time - fPrevTXT;
        std::string_view known;
        column(fDiffTexts.Find(diff, known)
                   ? known
                   : fDiffTexts.Put(diff, timeColumn(diff, fOptions.TDiffUnit, fOptions.TDiffLen, fOptions.TDiffPrec)));
    }
    // The raw values of the recorded channels stand in channel order from index 0.
    for (size_t k = 0; k < fColumns.size(); ++k) {
        const TColumn& c = fColumns[k];
        const quint16 raw = ARec.Value[k];
        // These texts also depend on the time, so they are built anew for each record.
        if (!c.bByRaw) {
            column(bytes(channelText(c, raw, time)));
            continue;
        }
        TVLCnvTextMemo& memo = fValueTexts[k];
        std::string_view known;
        column(memo.Find(raw, known) ? known : memo.Put(raw, channelText(c, raw, time)));
    }
}
