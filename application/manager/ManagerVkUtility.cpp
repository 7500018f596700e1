/*
 * Turns stored settings numbers into the tool bar's look and docking side, with a defined result
 * for numbers outside the known range.
 */
#include "ManagerVkUtility.h"

TMainToolBarChoice SetMainToolBarsColor(int sizeSetting, int colorGroup)
{
    TMainToolBarChoice c;
    switch (sizeSetting) {
    case 1:
        c.IconSize = 24;
        c.Height = 30;
        break;
    case 2:
        c.IconSize = 32;
        c.Height = 38;
        break;
    case 3:
        c.IconSize = 48;
        c.Height = 54;
        break;
    default:
        // Returned with its initial values: not visible, sizes 0.
        return c;
    }
    // Reached only for settings 1 to 3. In each the bar is 6 pixels higher than its images, such
    // as 30 for 24.
    c.Visible = true;
    c.Colors = colorGroup == 0 ? csOrange : (colorGroup == 2 ? csGreen : csBlue);
    return c;
}

TToolBarSide SetMainToolBarsPosition(bool allAtTop, int storedPosition)
{
    if (allAtTop)
        return TToolBarSide::Top;
    switch (storedPosition) {
    case 0: return TToolBarSide::Left;
    case 1: return TToolBarSide::Top;
    case 2: return TToolBarSide::Right;
    case 3: return TToolBarSide::Bottom;
    default: return TToolBarSide::Unchanged;
    }
}
