/*
 * Edits and searches the main list by plain linear access; several curves may share a channel and
 * mode.
 */
#include "VLGraphDesktopVLL.h"

void TVLGraphDesktopVLL::Delete(int index)
{
    if (index >= 0 && index < fMainList.size())
        fMainList.removeAt(index);
}

bool TVLGraphDesktopVLL::FindInMainList(int sensorIdx, int modeID) const
{
    for (const TVLGraphElemVLL& e : fMainList)
        if (e.iSensorIdx == sensorIdx && e.iModeID == modeID)
            return true;
    return false;
}
