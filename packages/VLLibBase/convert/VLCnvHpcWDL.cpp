/*
 * Writes the header and data rows of the Hydra export from one column list, fPad. Both walk its
 * items in the same order, which keeps each value under its heading. PrepareRun must come before
 * the first row, as it sets up the evaluator and one text memo for each column; rows then reuse
 * the text of a raw value already seen in that column.
 */
#include "VLCnvHpcWDL.h"

#include <string_view>

#include "VLCnvHpcFormat.h"
#include "VLCodePage.h"
#include "VLDecl.h"
#include "VLString.h"
#include "VLTime.h"
#include "VLValue.h"

TVLCnvHpcWDL::TVLCnvHpcWDL() : TVLCnvTextWDL(QStringLiteral("CnvHpcWDL"))
{
    SetDefaults(fOptions);
}

TVLCnvHpcWDL::~TVLCnvHpcWDL() = default;

// ---- Per run ----

void TVLCnvHpcWDL::PrepareRun()
{
    // The evaluator is built anew from the current target, so nothing set for an earlier run
    // carries over.
    fEval = TVLValueEvalWDL(fTarget);
    // A pressure or level channel asked in a level mode without its parameters is blank.
    fEval.SetParamRequired(true);
    // Clearing first drops the texts of an earlier run, which may have been made with another
    // level mode.
    fMemos.clear();
    // Time items get a memo too, though they never use it, so that index i means the same column
    // in fPad and fMemos. A negative count is raised to 0 before the cast, which would otherwise
    // turn it into a huge size.
    fMemos.resize(size_t(qMax(0, fPad.NumOfItem)));
    for (int i = 0; i < fPad.NumOfItem; ++i)
        fMemos[size_t(i)].Reset(fPad.Items[size_t(i)].What == PAD_WDL_SEN ? 1 << 16 : 0);
}

// ---- Header ----

bool TVLCnvHpcWDL::WriteHeader()
{
    // Each pass must append one column to all three strings, or the lines shift against each other
    // and against the data rows.
    QString params;
    QString units;
    QString rests;
    for (int i = 0; i < fPad.NumOfItem; ++i) {
        const TVLPadItemWDL& it = fPad.Items[size_t(i)];
        if (it.What == PAD_WDL_TOFFSET) {
            params += HPC_Column(HPC_Quoted(QStringLiteral("Zeit")));
            units += HPC_Column(HPC_Quoted(QStringLiteral("min")));
            rests += HPC_Column(HPC_Number(0));
            continue;
        }
        const TSenWDL& s = *it.Sensor;
        // Stays 0 for analog inputs and for sensors that do not measure pressure; for the others a
        // stored 12340 becomes 1.234 m.
        double rest = 0;
        if (it.Group == WDL_GROUP_AI) {
            params += HPC_Column(HPC_QuotedAlias(s.READ.sAlias));
            units += HPC_Column(HPC_QuotedAlias(s.READ.sAliasUnit));
        } else {
            params += HPC_Column(HPC_Quoted(STR_SensorHPC(quint8(s.SensorID)) + QString::number(it.SenTypeIdx)));
            units += HPC_Column(HPC_Quoted(STR_Unit(quint8(it.UnitID))));
            // The level over the probe at the reference measurement, kept in 0.1 mm.
            if (s.IsPrsSensor())
                rest = VALUE_BaseValToUnitVal(UNIT_ID_LVL_M, VALUE_SensorValToBaseVal(UNIT_ID_LVL_MM10, s.READ.dParam2));
        }
        rests += HPC_Column(HPC_Number(rest));
    }
    const TRecordWDL& r = fTarget->READ;
    // The test start is taken from fFirst, the same time the minutes column counts from.
    const QStringList lines = HPC_Header(CP_ToUnicode(r.TS_Name), CP_ToUnicode(r.MP_Name),
                                         TIME_GetWin32Time(quint32(fFirst)), params, units, rests);
    return WriteLines(lines);
}

// ---- Data rows ----

void TVLCnvHpcWDL::AppendLine(std::string& ALine, const TValueRecWDL& ARec)
{
    auto append = [&](const QByteArray& b) { ALine.append(b.constData(), size_t(b.size())); };
    for (int i = 0; i < fPad.NumOfItem; ++i) {
        const TVLPadItemWDL& it = fPad.Items[size_t(i)];
        if (it.What == PAD_WDL_TOFFSET) {
            append(HPC_NumberColumn(HPC_Minutes(ARec.Time, fFirst)));
            continue;
        }
        int32_t raw = 0;
        // A missing or negative raw value is settled before the memo is asked, so only values from
        // 0 up serve as its keys.
        if (!TVLValueEvalWDL::RawOf(it, ARec, raw) || raw < 0) {
            append(HPC_BlankColumn());
            continue;
        }
        TVLCnvTextMemo& memo = fMemos[size_t(i)];
        std::string_view known;
        // The memo knows only the raw value, so within a run a column's text must depend on
        // nothing else in the record.
        if (memo.Find(raw, known)) {
            ALine.append(known);
            continue;
        }
        // Every value that cannot be given (no measurement, no parameters for the level
        // mode) leaves its column blank, so that the row stays under its header.
        const TVLValueWDL v = fEval.Value(it, ARec);
        // Blank results are stored as well, so a raw value that cannot be given need not be
        // evaluated again for later records.
        ALine.append(memo.Put(raw, v.IsOk() ? HPC_NumberColumn(v.dValue) : HPC_BlankColumn()));
    }
}
