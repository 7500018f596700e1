/*
 * Turns the records of a logger recording into separated text lines whose columns follow the items
 * of fPad. PrepareRun must run after the pad is built and before the first line: it sets the
 * separator and the fill, ties the evaluator to the target and makes a memo and a time text for
 * each item, so one index serves fPad.Items, fMemos and fTimes. AppendLine then walks the items in
 * order and joins their texts, taking repeated values and differences from the memos.
 */
#include "VLCnvTxtWDL.h"

#include <string_view>

#include "VLCnvUtil.h"
#include "VLCodePage.h"
#include "VLDateFormat.h"
#include "VLDecl.h"
#include "VLFileTools.h"
#include "VLFloatFormat.h"
#include "VLString.h"
#include "VLTime.h"
#include "VLValue.h"

namespace {

using S = TVLValueStatusWDL;

constexpr quint32 MARKER_BIT = 0x80000000u;

// The view does not own its bytes and is valid only as long as b lives.
std::string_view bytes(const QByteArray& b)
{
    return std::string_view(b.constData(), size_t(b.size()));
}

// A number outside a byte becomes 0 instead of wrapping to another unit: 300 would otherwise turn
// into 44.
quint8 code(int value)
{
    return value >= 0 && value <= 255 ? quint8(value) : 0;
}

// An alignment other than saRight, a centred one included, counts as left.
TStrAlignment alignOf(const TVLPadItemWDL& item)
{
    return item.Alignment == saRight ? saRight : saLeft;
}

}  // namespace

TVLCnvTxtWDL::TVLCnvTxtWDL() : TVLCnvTextWDL(QStringLiteral("CnvTxtWDL"))
{
    SetDefaults(fOptions);
}

TVLCnvTxtWDL::~TVLCnvTxtWDL() = default;

// Reads type, serial number and record counter from fTarget, so the device must have been read
// before.
QString TVLCnvTxtWDL::AutoName() const
{
    return AutoNameWDL(fOptions.FileAutoIdx,
                       GenerateFileNameCnvTxt(fTarget->MAIN.iTypeID, fTarget->MAIN.iSerialID,
                                              fTarget->READ.iRecCounter, true, QStringLiteral("TXT")),
                       QStringLiteral("txt"));
}

// ---- Per run ----

void TVLCnvTxtWDL::PrepareRun()
{
    fSep = CP_FromUnicode(CNV_CharText(fOptions.SepChar));
    fFill = CNV_CharText(fOptions.FillChar);
    // The number columns fill with a single character, so an empty fill text needs the blank as a
    // substitute.
    fFillNum = fFill.isEmpty() ? QChar(u' ') : fFill.at(0);
    fEval = TVLValueEvalWDL(fTarget);
    // A pressure or level channel asked in a level mode without its parameters writes "-".
    fEval.SetParamRequired(true);
    // A negative count would become a huge size_t, hence the limit at 0.
    const size_t n = size_t(qMax(0, fPad.NumOfItem));
    fMemos.clear();
    fMemos.resize(n);
    fTimes.clear();
    fTimes.resize(n);
    for (size_t i = 0; i < n; ++i) {
        const TVLPadItemWDL& it = fPad.Items[i];
        switch (it.What) {
        case PAD_WDL_DATE:
        // The pattern takes the separator with it, which is why fSep is set above.
        case PAD_WDL_TIME: fTimes[i].SetPattern(it.FormatStr, fSep); break;
        // The text of a channel follows from its raw word, that of a difference from
        // the seconds: a long recording formats each of them once.
        case PAD_WDL_TDIFF:
        case PAD_WDL_SEN: fMemos[i].Reset(1 << 16); break;
        default: break;
        }
    }
}

// ---- Header ----

bool TVLCnvTxtWDL::WriteHeader()
{
    if (!fOptions.Header)
        return true;
    const TVLTarget_WDLV2& t = *fTarget;
    QStringList lines;
    lines << QStringLiteral("[Aufzeichnung]");
    lines << QStringLiteral("Messfeld/Projekt: ") + CP_ToUnicode(t.READ.TS_Name);
    lines << QStringLiteral("Messstelle      : ") + CP_ToUnicode(t.READ.MP_Name);
    lines << QStringLiteral("Aufzeichnung    : ") + CP_ToUnicode(t.READ.Name);
    lines << QStringLiteral("WDL             : ") + STR_Type(t.MAIN.iTypeID) + QStringLiteral(" #") +
                 QString::number(t.MAIN.iSerialID) + QStringLiteral(" [") + CP_ToUnicode(t.MAIN.sNameID) + u']';
    lines << QStringLiteral("Datensätze      : ") + QString::number(fNumOfRec);
    // A full export names the ends of the recording, a partial one the chosen limits.
    lines << QStringLiteral("Daten von       : ") + RangeTimeWDL(fAll ? fFirst : fFrom);
    lines << QStringLiteral("Daten bis       : ") + RangeTimeWDL(fAll ? fLast : fTo);
    lines << QStringLiteral("[Spalten]");
    lines << columnList();
    lines << QStringLiteral("[Messdaten]");
    return WriteLines(lines);
}

QStringList TVLCnvTxtWDL::columnList() const
{
    QStringList lines;
    for (int i = 0; i < fPad.NumOfItem; ++i) {
        const TVLPadItemWDL& it = fPad.Items[size_t(i)];
        // The number is the item's place in the pad. An item that gets no line here still uses up
        // its number, so the numbers that follow do not shift.
        const int n = i + 1;
        auto line = [&](const QString& text) { lines << VL_Format(QStringLiteral("%2d: %s"), n, text); };
        auto withUnit = [&](const char* text) {
            line(QString::fromLatin1(text) + QStringLiteral(" [") + STR_Unit(code(it.UnitID)) + u']');
        };
        switch (it.What) {
        case PAD_WDL_INDEX: line(QStringLiteral("Datensatz-Nummer")); break;
        case PAD_WDL_DATE: line(QStringLiteral("Datum")); break;
        case PAD_WDL_TIME: line(QStringLiteral("Uhrzeit")); break;
        case PAD_WDL_TOFFSET: withUnit("Zeit seit erster Messung"); break;
        case PAD_WDL_TDIFF: withUnit("Zeitdifferenz"); break;
        case PAD_WDL_SEN:
            if (it.Sensor)
                line(CNV_ColumnTextWDL(*fTarget, it));
            break;
        default: break;
        }
    }
    return lines;
}

// ---- Data lines ----

QString TVLCnvTxtWDL::cutAndPad(const QString& AText, const TVLPadItemWDL& AItem) const
{
    return STR_Align(AText, alignOf(AItem) == saRight ? 1 : 0, AItem.Len, fFill);
}

QByteArray TVLCnvTxtWDL::indexText(const TVLPadItemWDL& AItem) const
{
    // The fill is fFillNum here, while the value columns use fFill, which may be empty.
    return fSep + CP_FromUnicode(STR_Expand(QString::number(fIndexTXT), AItem.Len, alignOf(AItem), fFillNum));
}

QByteArray TVLCnvTxtWDL::secondsText(const TVLPadItemWDL& AItem, quint32 ASeconds) const
{
    // These two columns always take a comma, whatever the regional settings say.
    QString number = FloatToStrF(VALUE_BaseValToUnitVal(code(AItem.UnitID), double(ASeconds)), ffFixed, 12, AItem.Prec);
    // The comma is set before the text is expanded, so a full stop used as fill character stays as
    // it is.
    number.replace(u'.', u',');
    return fSep + CP_FromUnicode(STR_Expand(number, AItem.Len, alignOf(AItem), fFillNum));
}

QByteArray TVLCnvTxtWDL::valueText(const TVLPadItemWDL& AItem, const TValueRecWDL& ARec, int32_t ARaw) const
{
    const TVLValueWDL v = fEval.Value(AItem, ARec);
    switch (v.Status) {
    case S::Ok:
        if (AItem.Group != WDL_GROUP_DI)
            return fSep + CP_FromUnicode(cutAndPad(FloatToStrF(v.dValue, ffFixed, 12, AItem.Prec), AItem));
        // With DIVal a digital input shows its raw word. Otherwise the word 1 gives the ON text
        // and any other word the OFF text.
        if (fOptions.DIVal)
            return fSep + CP_FromUnicode(cutAndPad(QString::number(ARaw), AItem));
        // The state texts are written as they are, neither cut nor padded.
        return fSep + (ARaw == 1 ? AItem.Sensor->READ.sAliasON : AItem.Sensor->READ.sAliasOFF);
    case S::RawError: return fSep + CP_FromUnicode(cutAndPad(fOptions.ErrText, AItem));
    case S::NoReference: return fSep + CP_FromUnicode(cutAndPad(QStringLiteral("-"), AItem));
    case S::NoOutput: break;
    }
    // NoOutput arrives here and sends an empty text through the same alignment as a value, so the
    // column is not left to a bare separator.
    return fSep + CP_FromUnicode(cutAndPad(QString(), AItem));
}

void TVLCnvTxtWDL::AppendLine(std::string& ALine, const TValueRecWDL& ARec)
{
    // Every column's text comes behind the separator, which the line's first text leaves
    // out: a separator follows a column only where the line holds text.
    const size_t start = ALine.size();
    const size_t sepLen = size_t(fSep.size());
    // ALine may hold earlier lines, so the test compares with the length at entry. With the
    // separator ";" the texts ";7" and ";20" become "7;20".
    auto column = [&](std::string_view text) { ALine.append(ALine.size() > start ? text : text.substr(sepLen)); };
    // The marker bit shares the word with the seconds and has to go before dates and differences
    // are taken.
    const quint32 time = ARec.Time & ~MARKER_BIT;
    // The memos were sized in PrepareRun; the smaller count keeps the index inside both lists.
    const int n = qMin<int>(fPad.NumOfItem, int(fMemos.size()));
    for (int i = 0; i < n; ++i) {
        const TVLPadItemWDL& it = fPad.Items[size_t(i)];
        TVLCnvTextMemo& memo = fMemos[size_t(i)];
        std::string_view known;
        switch (it.What) {
        case PAD_WDL_INDEX: column(bytes(indexText(it))); break;
        case PAD_WDL_DATE:
        case PAD_WDL_TIME: column(fTimes[size_t(i)].Text(time)); break;
        case PAD_WDL_TOFFSET: column(bytes(secondsText(it, time - fFirstTXT))); break;
        case PAD_WDL_TDIFF: {
            const quint32 diff = time - fPrevTXT;
            // Each item has its own memo, so seconds used as a key here cannot meet the raw words
            // of a channel.
            column(memo.Find(diff, known) ? known : memo.Put(diff, secondsText(it, diff)));
            break;
        }
        case PAD_WDL_SEN: {
            int32_t raw = 0;
            if (!TVLValueEvalWDL::RawAt(it.RecIdx, ARec, raw))
                column(bytes(valueText(it, ARec, raw)));
            else
                column(memo.Find(raw, known) ? known : memo.Put(raw, valueText(it, ARec, raw)));
            break;
        }
        default: break;
        }
    }
}
