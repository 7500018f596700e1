/*
 * Builds the viewers' menus and graph tool bar as plain data, with actions referred to by name
 * only. Small builders make the entries, the axis and view helpers combine them into sub-menus,
 * and the main and context menus reuse those helpers so that both offer the same axis actions. The
 * value axis's end action is passed in throughout because its name differs between the viewers.
 */
#include "ViewerMenus.h"

TProbeActionDef ViewerActionDef(const char* name, const char* caption, const char* hint, const char* key,
                                bool checkable)
{
    return {QString::fromUtf8(name), QString::fromUtf8(caption), QString::fromUtf8(hint), QString::fromUtf8(key),
            checkable, true};
}

TViewerMenuItem ViewerAct(const char* action)
{
    // An entry's kind follows from which strings are filled: an action has a name, a sub-menu only
    // a caption, a separator neither. A sub-menu with an empty caption would therefore count as a
    // separator.
    return {QString::fromUtf8(action), QString(), {}, QString()};
}

TViewerMenuItem ViewerSep()
{
    return {};
}

TViewerMenuItem ViewerSub(const QString& caption, const QList<TViewerMenuItem>& entries)
{
    return {QString(), caption, entries, QString()};
}

TViewerMenuItem ViewerSub(const QString& caption, std::initializer_list<const char*> actions)
{
    QList<TViewerMenuItem> entries;
    // Looks at the first character, so "" becomes a separator; a null pointer must not be in the
    // list.
    for (const char* a : actions)
        entries.append(*a ? ViewerAct(a) : ViewerSep());
    return ViewerSub(caption, entries);
}

namespace {

TViewerMenuItem axisX(const QString& caption)
{
    return ViewerSub(caption, {"GraphZoomAllX", "GraphZoomInX", "GraphZoomOutX", "GraphScrollHomeX", "GraphScrollEndX",
                               "GraphLogX"});
}

TViewerMenuItem axisY(const QString& caption, const QString& scrollEndY)
{
    TViewerMenuItem m = ViewerSub(caption, {"GraphZoomAllY", "GraphZoomInY", "GraphZoomOutY", "GraphScrollHomeY"});
    // Appended by hand because the name arrives as a QString, while the list form of ViewerSub
    // takes literals.
    m.Entries.append({scrollEndY, QString(), {}, QString()});
    return m;
}

TViewerMenuItem view()
{
    return ViewerSub(QStringLiteral("&Ansicht"), {"GraphZoomAll", "GraphZoomUndo", "GraphAllInOne"});
}

}  // namespace

QList<TViewerMenuItem> ViewerGraphMenu(const QString& scrollEndY)
{
    return {axisX(QStringLiteral("&X-Achse")),
            axisY(QStringLiteral("&Y-Achse"), scrollEndY),
            view(),
            ViewerSub(QStringLiteral("&Liste"), {"GraphEdit", "", "GraphListUp", "GraphListDown"}),
            ViewerSep(),
            ViewerAct("GraphInvertColor")};
}

QList<TViewerMenuItem> ViewerGraphContextMenu(const QString& scrollEndY, const QString& onShowY)
{
    TViewerMenuItem y = axisY(QStringLiteral("&Y-Achse"), scrollEndY);
    // Set on this menu's own copy, so the main menu's value-axis entry has no action on opening.
    y.OnShow = onShowY;
    return {axisX(QStringLiteral("&X-Achse ...")), y, view(), ViewerSep(), ViewerAct("GraphInvertColor")};
}

QStringList ViewerGraphToolBarButtons(const QString& scrollEndY)
{
    return {QStringLiteral("GraphInvertColor"), QStringLiteral("GraphAllInOne"),    QStringLiteral("GraphZoomUndo"),
            QStringLiteral("GraphZoomAll"),     QStringLiteral("GraphLogX"),        QStringLiteral("GraphZoomAllX"),
            QStringLiteral("GraphZoomInX"),     QStringLiteral("GraphZoomOutX"),    QStringLiteral("GraphScrollHomeX"),
            QStringLiteral("GraphScrollEndX"),  QStringLiteral("GraphZoomAllY"),    QStringLiteral("GraphZoomInY"),
            QStringLiteral("GraphZoomOutY"),    QStringLiteral("GraphScrollHomeY"), scrollEndY};
}

QStringList ViewerLogXLockedActions()
{
    // GraphLogX is not among them, so the logarithmic axis can be switched off again; GraphZoomInX
    // and GraphZoomOutX also stay usable.
    return {QStringLiteral("GraphZoomAllX"), QStringLiteral("GraphZoomAll"), QStringLiteral("GraphScrollHomeX"),
            QStringLiteral("GraphScrollEndX"), QStringLiteral("GraphZoomUndo")};
}
