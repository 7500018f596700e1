// The main tool bar's choice and place: which image size and colour set the settings
// ask for, how high the bar is, and on which side of the window it docks.
#pragma once

// The colour sets of the tool-bar images.
enum TManagerColorSet { csOrange = 0, csBlue = 1, csGreen = 2 };

struct TMainToolBarChoice {
    bool Visible = false;
    int IconSize = 0;   // 24, 32 or 48 pixels
    int Height = 0;     // 30, 38 or 54 pixels; 0 without a bar
    TManagerColorSet Colors = csBlue;
};

// Size setting 1, 2, 3 gives the 24-, 32- and 48-pixel bar, any other none; colour
// group 0 orange, 2 green, any other blue.
TMainToolBarChoice SetMainToolBarsColor(int sizeSetting, int colorGroup);

enum class TToolBarSide { Left, Top, Right, Bottom, Unchanged };
// The side for a stored position: 0 left, 1 top, 2 right, 3 bottom, any other leaves
// the bar where it is. With allAtTop the bar goes to the top whatever is stored.
TToolBarSide SetMainToolBarsPosition(bool allAtTop, int storedPosition);
