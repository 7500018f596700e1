/*
 * Steps the display mode of a clicked probe column, and changes nothing unless column, item kind,
 * group and sensor all fit.
 */
#include "ViewerWDLTable.h"

#include "VLGridDTAModel_WDLV2.h"
#include "VLTarget_WDLV2.h"

bool ViewerWDLHeaderClick(TVLTarget_WDLV2& target, TVLGridDTAModel_WDLV2& model, int column)
{
    if (column < 0 || column >= model.Pad.NumOfItem)
        return false;
    TVLPadItemWDL& item = model.Pad.Items[size_t(column)];
    if (item.What != PAD_WDL_SEN || item.Group != WDL_GROUP_PB)
        return false;
    TSenWDL* s = target.GetSensorByGroup(WDL_GROUP_PB, item.GroupIdx, item.GroupSubIdx);
    if (!s)
        return false;
    const int next = target.PB[size_t(item.GroupIdx)].GetNextModeID(item.GroupSubIdx, item.ModeID);
    // If the next mode is the present one, nothing is written and the caller learns that no column
    // changed.
    if (next == item.ModeID)
        return false;
    item.ModeID = next;
    s->READ.iModeID = next;
    return true;
}
