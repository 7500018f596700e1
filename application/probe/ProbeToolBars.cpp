/*
 * Translates the numeric tool-bar settings into visibility, icon size, colour group and place, and
 * supplies button and key names as ordered lists. Both bar functions go through choose and differ
 * only in the largest size they allow. The place stays a number until ProbeToolBarArea turns it
 * into a Qt area. No state is held, so the functions can be called in any order.
 */
#include "ProbeToolBars.h"

namespace {

// Settings out of range are mapped to a fallback, not rejected. Size 3 gives 48 pixels when
// maxSize is 3, but a hidden bar with icon size 0 when maxSize is 2.
TProbeToolBarChoice choose(int size, int position, int colourGroup, int maxSize)
{
    TProbeToolBarChoice c;
    static const int sizes[] = {24, 32, 48};
    // Has to be settled before the next line, where it guards the index into sizes; maxSize must
    // therefore not exceed the three entries there.
    c.Visible = size >= 1 && size <= maxSize;
    c.IconSize = c.Visible ? sizes[size - 1] : 0;
    c.ColourGroup = colourGroup == 0 || colourGroup == 2 ? colourGroup : 1;
    c.Position = position >= 0 && position <= 3 ? position : -1;
    return c;
}

}  // namespace

Qt::ToolBarArea ProbeToolBarArea(int position)
{
    switch (position) {
    case 0: return Qt::LeftToolBarArea;
    case 2: return Qt::RightToolBarArea;
    case 3: return Qt::BottomToolBarArea;
    // The -1 that choose gives for an unknown position also lands here, so a caller that wants to
    // leave the bar where it is must test for -1 first.
    default: return Qt::TopToolBarArea;
    }
}

TProbeToolBarChoice ProbeMainToolBar(int size, int position, int colourGroup)
{
    return choose(size, position, colourGroup, 3);
}

TProbeToolBarChoice ProbeGraphToolBar(int size, int position, int colourGroup)
{
    return choose(size, position, colourGroup, 2);
}

QStringList ProbeMainToolBarButtons()
{
    // The two empty names split the bar into groups of 2, 10 and 5 buttons.
    return {QStringLiteral("EndProgram"),      QStringLiteral("Connect"),        QString(),
            QStringLiteral("RecWrite"),        QStringLiteral("RecStart"),       QStringLiteral("RecPause"),
            QStringLiteral("RecRead"),         QStringLiteral("RecErase"),       QStringLiteral("RecControlNew"),
            QStringLiteral("RecControlErase"), QStringLiteral("SetModeTOC"),     QStringLiteral("SetLocation"),
            QStringLiteral("WriteTxt"),        QString(),                        QStringLiteral("OptionsEnv"),
            QStringLiteral("OptionsCom"),      QStringLiteral("OptionsVal"),     QStringLiteral("OptionsTab"),
            QStringLiteral("OptionsSenGlobal")};
}

QStringList ProbeGraphToolBarButtons()
{
    return {QStringLiteral("GraphInvertColor"), QStringLiteral("GraphAllInOne"),    QStringLiteral("GraphZoomAll"),
            QStringLiteral("GraphZoomLast"),    QStringLiteral("GraphLogX"),        QStringLiteral("GraphZoomAllX"),
            QStringLiteral("GraphZoomInX"),     QStringLiteral("GraphZoomOutX"),    QStringLiteral("GraphScrollHomeX"),
            QStringLiteral("GraphScrollEndX"),  QStringLiteral("GraphZoomAllY"),    QStringLiteral("GraphZoomInY"),
            QStringLiteral("GraphZoomOutY"),    QStringLiteral("GraphScrollHomeY"), QStringLiteral("GraphScrollEndY")};
}

QStringList ProbeGraphListToolBarButtons()
{
    return {QStringLiteral("GraphListUp"), QStringLiteral("GraphListDown"), QStringLiteral("GraphEdit")};
}

QStringList ProbeGraphHotKeys()
{
    return {QStringLiteral("Shift+Up"),   QStringLiteral("Shift+Down"), QStringLiteral("Shift+Left"),
            QStringLiteral("Shift+Right"), QStringLiteral("Up"),        QStringLiteral("Down"),
            QStringLiteral("Left"),        QStringLiteral("Right"),     QStringLiteral("Ctrl+Down"),
            QStringLiteral("Ctrl+Up"),     QStringLiteral("End"),       QStringLiteral("Home"),
            QStringLiteral("Shift+End"),   QStringLiteral("Shift+Home"), QStringLiteral("Alt+Up"),
            QStringLiteral("Alt+Down"),    QStringLiteral("Ctrl+Space"), QStringLiteral("Ctrl+B")};
}
