// The tool bars and graph keys of the device programs as data: which bar shows at which
// size, colour and place for the suite's tool-bar settings, the buttons of each bar,
// and the window-scoped keys of the graph page. The multi-channel program takes the
// same routines with its own settings.
#pragma once

#include <QString>
#include <QtCore/qnamespace.h>
#include <QStringList>

struct TProbeToolBarChoice {
    bool Visible = false;
    int IconSize = 0;     // pixels: 24, 32 or 48
    int ColourGroup = 1;  // 0 orange, 1 blue, 2 green
    // 0 left, 1 top, 2 right, 3 bottom; -1 leaves the place as it is.
    int Position = -1;
};

// The main bar: size 1, 2 or 3 gives 24, 32 or 48 pixels, any other size no bar;
// colour group 0 orange, 2 green, any other blue; positions 0 to 3.
TProbeToolBarChoice ProbeMainToolBar(int size, int position, int colourGroup);
// The graph bar and the graph-list bar: sizes 1 and 2 only.
TProbeToolBarChoice ProbeGraphToolBar(int size, int position, int colourGroup);

// The window side of a bar's position (0 left, 2 right, 3 bottom; any other the top).
Qt::ToolBarArea ProbeToolBarArea(int position);

// The buttons of the bars in order; an empty name is a separator.
QStringList ProbeMainToolBarButtons();
QStringList ProbeGraphToolBarButtons();
QStringList ProbeGraphListToolBarButtons();

// The keys of the graph page while it is active and the graph is built.
QStringList ProbeGraphHotKeys();
