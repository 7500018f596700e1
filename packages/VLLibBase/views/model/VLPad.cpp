/*
 * Hands out the slots of a fixed-size column layout one after another, reads them back within
 * bounds, and gives an on-screen column its own parameter copy, converted to the column's unit.
 */
#include "VLPad.h"

TVLPadItem* TVLPad::Append()
{
    if (NumOfItem < 0)
        NumOfItem = 0;
    if (IsFull())
        return nullptr;
    TVLPadItem& item = Items[size_t(NumOfItem++)];
    // Clear() only sets the count to zero, so a slot used again still holds its former column
    // until this line.
    item = TVLPadItem();
    return &item;
}

const TVLPadItem* TVLPad::Item(int index) const
{
    if (index < 0 || index >= NumOfItem || index >= MAX_PAD_ITEMS)
        return nullptr;
    return &Items[size_t(index)];
}

TVLPadListItem::TVLPadListItem(quint8 what, quint8 unitID, quint8 modeID, quint8 len, quint8 prec, quint8 align,
                               const QString& format, qint16 senChn, qint16 recChn, TSensor* sensor,
                               const TParamSet* paramSource)
    : iWhat(what), iSenChn(senChn), iRecChn(recChn), sFormat(format), pSensor(sensor)
{
    // OUTPUT has to be set first: TakeParam reads OUTPUT.iUnitID as the unit to convert into.
    OUTPUT.Init(unitID, modeID, len, prec, align);
    if (paramSource && sensor)
        TakeParam(*paramSource, true);
}

void TVLPadListItem::TakeParam(const TParamSet& source, bool withAngle)
{
    PARAM.InitONEandTWO(source.dParamONEbase, source.dParamTWObase);
    PARAM.InitROKandGOK(source.dParamROKbase, source.dParamGOKbase);
    if (withAngle)
        PARAM.InitAngle(source.GetAngle());
    if (pSensor && pSensor->IsAI())
        PARAM.ConvertToAI();
    else
        PARAM.ConvertToUnitID(OUTPUT.iUnitID, pSensor ? pSensor->GetDensity() : DENSITY);
}
