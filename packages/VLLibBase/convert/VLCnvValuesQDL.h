// The recorded channels of a probe recording as the value columns of an exchange-format
// export: one column per recorded channel in channel order (its raw value at the same
// position of the unpacked record), each asked in the export's units and modes through
// the one value evaluator, and the text of a value kept once per raw word wherever it
// depends on the raw word alone, so that a long recording formats each text only once.
#pragma once

#include <QByteArray>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "VLCnvTextCache.h"
#include "VLValueEvalQDL.h"

class TSensor;
class TVLTarget;
class TVLTOCSectionList;

// An Integer mode of an option record as the evaluator's byte; a value outside a byte
// is no mode the options dialogs store and asks for no value.
quint8 CNV_ModeByte(qint32 AMode);

// The evaluator's units and modes from an option record that has all of them (text and
// spreadsheet exports).
template <class TOpt>
TVLValueUnitsQDL CNV_ValueUnitsQDL(const TOpt& AOptions)
{
    TVLValueUnitsQDL u;
    u.PrsMode = CNV_ModeByte(AOptions.PrsMode);
    u.PrsUnit = quint8(AOptions.PrsUnit);
    u.TmpUnit = quint8(AOptions.TmpUnit);
    u.CndUnit = quint8(AOptions.CndUnit);
    u.PhvUnit = quint8(AOptions.PhvUnit);
    u.RdxUnit = quint8(AOptions.RdxUnit);
    u.AIMode = CNV_ModeByte(AOptions.AIMode);
    u.ADIUnit = quint8(AOptions.ADIUnit);
    u.ADVUnit = quint8(AOptions.ADVUnit);
    return u;
}

class TVLCnvValuesQDL {
public:
    struct TColumn {
        int iChannel;         // index in the device model
        TVLValueAskQDL Ask;
        bool bByRaw;          // the value depends on the raw word alone (no sections)
    };
    // The export's text of one value (with whatever the format puts around it).
    using TTextOf = std::function<QByteArray(const TColumn& AColumn, const TSensor& ASensor, const TVLValueQDL& AValue)>;

    // The columns of the recorded channels of ATarget; with ASections the level modes
    // 2 to 4 take ONE and TWO from the section in force at a record's time.
    void Prepare(TVLTarget& ATarget, const TVLValueUnitsQDL& AUnits, const TVLTOCSectionList* ASections,
                 TTextOf ATextOf);
    bool IsPrepared() const { return fEval != nullptr; }
    const std::vector<TColumn>& Columns() const { return fColumns; }
    // The text of column AColumn for its raw word in a record of ATime.
    std::string_view Text(size_t AColumn, quint16 ARaw, quint32 ATime);

private:
    QByteArray compute(const TColumn& AColumn, quint16 ARaw, quint32 ATime) const;

    TVLTarget* fTarget = nullptr;
    std::unique_ptr<TVLValueEvalQDL> fEval;
    std::vector<TColumn> fColumns;
    std::vector<TVLCnvTextMemo> fTexts;  // one a column, by raw word
    TTextOf fTextOf;
};
