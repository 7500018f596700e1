/*
 * Supplies the QDL viewer's window with its actions and with the layout that offers them. One
 * function returns the action definitions, and the other fills a window description whose menus
 * and toolbars refer to those actions by name. The name strings are the only link between the two,
 * so a renamed action has to change in both, and in whatever else looks it up by name. The graph
 * menus and button lists come from shared viewer and probe helpers, which are handed the name of
 * this viewer's own value-axis end action.
 */
#include "ViewerQDLActions.h"

#include "ProbeToolBars.h"

namespace {

// The value axis's end action keeps the name the QDL viewer's settings and menus know.
const QString kScrollEndY = QStringLiteral("GraphScollEndY");

// The table lists many actions: a short name keeps each on its line.
constexpr auto act = [](auto... a) { return ViewerActionDef(a...); };

}  // namespace

// Builds the list afresh on each call and returns it by value: 17 general and table actions, then
// 18 graph actions, then 5 conversion options, 40 in all. Each definition starts with the name,
// the caption, the hint and the shortcut; arguments left out take the defaults of ViewerActionDef.
std::vector<TProbeActionDef> ViewerQDLActionDefs()
{
    std::vector<TProbeActionDef> d = {
        act("EndProgram", "Viewer &beenden", "Dieses Fenster schließen"),
        act("Refresh", "&Aktualisieren", "Messdaten neu laden", "F5"),
        act("FilterQDL", "&Filtern", "Messdaten nach Zeiten oder Werten filtern", "Ctrl+F7"),
        act("ShowFilterQDL", "Gefilterte Daten anzeigen", "", "Ctrl+F", true),
        act("Convert", "&Konvertieren", "Messdaten in andere Formate konvertieren", "F7"),
        act("PrintData", "&Drucken", "Messdaten, Grafik und Protokoll auf Drucker ausgeben"),
        act("OptionsTab", "&Tabelle"),
        act("OptionsTOCSection", "Abstichwerte abschnittsweise berechnen", "", "", true),
        act("ViewProbe", "&Aufzeichnung"),
        act("ViewGraph", "Messdaten-&Grafik"),
        act("ViewTable", "Messdaten-&Tabelle"),
        act("ViewLog", "Messdaten-&Protokoll"),
        act("ShowAboutDlg", "&Info über ...", "Programm-Information und Version anzeigen"),
        act("TableSelectPuS", "Pegel über &Sensor"),
        act("TableSelectROK", "Abstich bzgl. &ROK"),
        act("TableSelectGOK", "Abstich bzgl. &GOK"),
        act("TableSelectNN", "Pegel über &NN."),
    };
    // The shortcuts follow a scheme worth keeping when entries are added: F8 belongs to the time
    // axis and F9 to the value axis, where the plain key enlarges the section, Shift widens it and
    // Ctrl shows the whole range. F10 shows all data, and Shift+F10 returns to the last view. The
    // name of the value axis's end action is written out here and must stay letter for letter
    // equal to kScrollEndY, because the window description passes that constant to the menu
    // helpers.
    const TProbeActionDef graph[] = {
        act("GraphInvertColor", "&Hintergrund schwarz", "Hintergrundfarben invertieren", "Ctrl+H", true),
        act("GraphAllInOne", "&Alle Sensoren anzeigen", "Alle Sensoren zusammen anzeigen", "Ctrl+F10", true),
        act("GraphZoomAll", "&Gesamtansicht", "Gesamtansicht aller Daten", "F10"),
        act("GraphZoomUndo", "&Letzte Ansicht", "", "Shift+F10"),
        act("GraphZoomAllX", "&Ganzer Bereich", "Zeitachse ganzer Bereich anzeigen", "Ctrl+F8"),
        act("GraphZoomInX", "Ausschnitt &vergrößern", "Zeitachse Ausschnitt vergrößern", "F8"),
        act("GraphZoomOutX", "Ausschnitt er&weitern", "Zeitachse Ausschnitt erweitern", "Shift+F8"),
        act("GraphScrollHomeX", "Zum &Anfang", "Zeitachse an den Anfang des Bereichs springen"),
        act("GraphScrollEndX", "Zum &Ende", "Zeitachse an das Ende des Bereichs springen"),
        act("GraphLogX", "Logaritmische Darstellung", "Logarithmische Skalierung der Zeitachse ein-/ausschalten",
            "Ctrl+L", true),
        act("GraphZoomAllY", "&Ganzer Bereich", "Werteachse ganzer Bereich anzeigen", "Ctrl+F9"),
        act("GraphZoomInY", "Ausschnitt &vergrößern", "Werteachse Ausschnitt vergrößern", "F9"),
        act("GraphZoomOutY", "Ausschnitt er&weitern", "Werteachse Ausschnitt erweitern", "Shift+F9"),
        act("GraphScrollHomeY", "Zum &Nullpunkt", "Werteachse zum Nullpunkt springen"),
        act("GraphScollEndY", "Zum &Maximalwert", "Werteachse zum Maximalwert springen"),
        act("GraphEdit", "Grafik b&earbeiten", "Markiertes Listenelement bearbeiten"),
        act("GraphListUp", "Grafikliste &auf", "Aktives Listenelement nach oben schieben"),
        act("GraphListDown", "Grafikliste a&b", "Aktives Listenelement nach unten schieben"),
    };
    // Copies the graph actions behind the general ones, so the order within both groups is kept.
    d.insert(d.end(), std::begin(graph), std::end(graph));
    // These five carry a name and an empty caption, without hint or shortcut, and the menus
    // described below do not list them.
    for (const char* n : {"OptionsCnvTxt", "OptionsCnvLmx", "OptionsCnvHpc", "OptionsCnvXls", "OptionsCnvUsr"})
        d.push_back(act(n, ""));
    return d;
}

// Fills the description by value and touches no window.
TViewerWindowSpec ViewerQDLWindowSpec()
{
    TViewerWindowSpec s;
    s.Placeholder = QStringLiteral("MainForm");
    // The pages stand in the same order as the entries ViewProbe, ViewGraph, ViewTable and ViewLog
    // in the view menu.
    s.PageCaptions = {QStringLiteral("&Aufzeichnung"), QStringLiteral("&Grafik"), QStringLiteral("&Tabelle"),
                      QStringLiteral("&Protokoll")};
    // An empty name in a list matches no action; it stands between two groups of entries.
    // ShowFilterQDL appears under two menus and is the same action in both.
    s.MainMenu = {
        ViewerSub(QStringLiteral("&Funktionen"), {"Convert", "FilterQDL", "PrintData", "", "Refresh", "", "EndProgram"}),
        ViewerSub(QStringLiteral("&Ansicht"), {"ViewProbe", "ViewGraph", "ViewTable", "ViewLog", "", "ShowFilterQDL"}),
        ViewerSub(QStringLiteral("G&rafik"), ViewerGraphMenu(kScrollEndY)),
        ViewerSub(QStringLiteral("&Optionen"), {"OptionsTab", "", "ShowFilterQDL", "", "ShowAboutDlg"}),
    };
    s.TableMenu = {ViewerSub(QStringLiteral("&Pegelanzeige als ..."),
                             {"TableSelectPuS", "TableSelectROK", "TableSelectGOK", "TableSelectNN"}),
                   ViewerSep(), ViewerAct("OptionsTab")};
    // Opening the value-axis entries shows the active curve's whole range first.
    s.GraphContextMenu = ViewerGraphContextMenu(kScrollEndY, QStringLiteral("GraphZoomAllY"));
    s.MainToolBar = {QStringLiteral("EndProgram"), QStringLiteral("Refresh"),   QStringLiteral("FilterQDL"),
                     QStringLiteral("Convert"),    QStringLiteral("PrintData"), QStringLiteral("OptionsTab")};
    // Gets the same end-action name as the graph menu and the context menu, so all three reach one
    // action.
    s.GraphToolBar = ViewerGraphToolBarButtons(kScrollEndY);
    s.GraphListToolBar = ProbeGraphListToolBarButtons();
    s.FilterSwitch = true;
    return s;
}
