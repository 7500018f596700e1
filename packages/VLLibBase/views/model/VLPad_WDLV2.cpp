#include "VLPad_WDLV2.h"

#include "VLTarget_WDLV2.h"

void ClearPadItemWDL(TVLPadItemWDL& item)
{
    item.What = PAD_WDL_NONE;
    item.Sensor = nullptr;
    item.Group = 0;
    item.GroupIdx = -1;
    item.GroupSubIdx = -1;
    item.RecIdx = -1;
    item.Len = 10;
    item.Prec = 3;
    item.Alignment = saNone;
    item.FormatStr.clear();
    item.SenTypeIdx = 0;
}

TVLPadItemWDL* TVLPad_WDLV2::Append()
{
    if (NumOfItem < 0)
        NumOfItem = 0;
    if (IsFull())
        return nullptr;
    TVLPadItemWDL& item = Items[size_t(NumOfItem++)];
    item = TVLPadItemWDL();
    return &item;
}

const TVLPadItemWDL* TVLPad_WDLV2::Item(int index) const
{
    if (index < 0 || index >= NumOfItem || index >= MAX_PAD_ITEMS_WDL)
        return nullptr;
    return &Items[size_t(index)];
}

int WDL_NumOfRecDI(const TVLTarget_WDLV2& target)
{
    int n = 0;
    for (int i = 0; i < target.NumOfDI(); ++i)
        if (target.IsRecDI(i))
            ++n;
    return n;
}

int WDL_NumOfRecAI(const TVLTarget_WDLV2& target)
{
    int n = 0;
    for (int i = 0; i < target.NumOfAI(); ++i)
        if (target.IsRecAI(i))
            ++n;
    return n;
}
