/*
 * Builds one column per recorded channel and delivers the text of a raw word in it. Prepare must
 * run before Text, because it creates the evaluator, the columns and their memos. The model is
 * held by pointer and must outlive that use.
 */
#include "VLCnvValuesQDL.h"

#include "VLTarget.h"

quint8 CNV_ModeByte(qint32 AMode)
{
    // Without the range check 256 would wrap to mode 0.
    return AMode >= 0 && AMode <= 0xFF ? quint8(AMode) : VALUE_MODE_NO_OUTPUT;
}

void TVLCnvValuesQDL::Prepare(TVLTarget& ATarget, const TVLValueUnitsQDL& AUnits,
                              const TVLTOCSectionList* ASections, TTextOf ATextOf)
{
    fTarget = &ATarget;
    fTextOf = std::move(ATextOf);
    fEval = std::make_unique<TVLValueEvalQDL>(ATarget);
    fEval->SetSections(ASections);
    fColumns.clear();
    for (int i = 0; i < qMin<int>(ATarget.iNumOfSen, TARGET_MAX_SEN); ++i) {
        const TSensor& s = ATarget.SEN[size_t(i)];
        if (!s.bIsRec)
            continue;
        const TVLValueAskQDL ask = AUnits.Ask(s);
        const bool bySection = ASections && !s.IsAI() && ask.iMode >= MODE_ID_ABSTICH_ROK && ask.iMode <= MODE_ID_NN;
        // With channels 0 and 2 recorded, column 1 belongs to channel 2.
        fColumns.push_back({i, ask, !bySection});
    }
    fTexts.clear();
    fTexts.resize(fColumns.size());
    for (size_t k = 0; k < fColumns.size(); ++k)
        fTexts[k].Reset(fColumns[k].bByRaw ? 1 << 16 : 0);
}

QByteArray TVLCnvValuesQDL::compute(const TColumn& AColumn, quint16 ARaw, quint32 ATime) const
{
    TSensor& s = fTarget->SEN[size_t(AColumn.iChannel)];
    return fTextOf(AColumn, s, fEval->Value(s, ARaw, ATime, AColumn.Ask));
}

std::string_view TVLCnvValuesQDL::Text(size_t AColumn, quint16 ARaw, quint32 ATime)
{
    const TColumn& c = fColumns[AColumn];
    TVLCnvTextMemo& memo = fTexts[AColumn];
    std::string_view known;
    // A section-dependent column skips the lookup: the same raw word can give another text at
    // another time.
    if (c.bByRaw && memo.Find(ARaw, known))
        return known;
    return memo.Put(ARaw, compute(c, ARaw, ATime));
}
