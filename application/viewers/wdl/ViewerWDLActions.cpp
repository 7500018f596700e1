/*
 * Supplies the data from which the viewer's window is put together. One function returns the
 * action definitions, the other the page captions, menus and tool bars that refer to them. The tie
 * between the two is the action's name as a string, so a name in a menu or bar has to match the
 * table letter for letter. Neither function keeps state: each call builds its value anew.
 */
#include "ViewerWDLActions.h"

namespace {

// Handed to the three shared graph builders below, so that menu, context menu and tool bar name
// the same action; it must equal the name of that entry in the action table.
const QString kScrollEndY = QStringLiteral("GraphScrollEndY");

// The table lists many actions: a short name keeps each on its line.
constexpr auto act = [](auto... a) { return ViewerActionDef(a...); };

}  // namespace

// The arguments go by position: name, caption, hint, key, flag. An entry with a key but no hint
// has to pass an empty hint, as ShowInfo does, or the key would be taken for the hint.
std::vector<TProbeActionDef> ViewerWDLActionDefs()
{
    // The function keys follow a scheme: F8 stands for the time axis and F9 for the value axis,
    // where the plain key zooms in, Shift widens and Ctrl shows the whole range. None of the keys
    // here occurs in ViewerWDLKeys, and a new one should keep it that way.
    std::vector<TProbeActionDef> d = {
        act("EndProgram", "Viewer &beenden"),
        act("Refresh", "&Aktualisieren", "Messdaten neu laden", "F5"),
        act("Convert", "&Konvertieren", "Messdaten in andere Formate konvertieren", "F7"),
        act("PrintData", "&Drucken"),
        act("OptionsTab", "&Tabelle"),
        act("ShowInfo", "&Hilfezeilen an/aus", "", "F1"),
        act("ViewProbe", "&Aufzeichnung"),
        act("ViewGraph", "Messdaten-&Grafik"),
        act("ViewTable", "Messdaten-&Tabelle"),
        act("ViewLog", "Messdaten-&Protokoll"),
        act("ShowAboutDlg", "&Info über ..."),
        act("GraphInvertColor", "&Hintergrund schwarz", "Hintergrundfarben invertieren", "Ctrl+H", true),
        act("GraphAllInOne", "&Alle Sensoren anzeigen", "Alle Sensoren zusammen anzeigen", "Ctrl+F10", true),
        act("GraphZoomAll", "&Gesamtansicht", "Gesamtansicht aller Daten", "F10"),
        act("GraphZoomUndo", "&Letzte Ansicht", "Letzte Ansicht wieder herstellen", "Shift+F10"),
        act("GraphZoomAllX", "&Ganzer Bereich", "Zeitachse, ganzer Bereich anzeigen", "Ctrl+F8"),
        act("GraphZoomInX", "Ausschnitt &vergrößern", "Zeitachse, Ausschnitt vergrößern", "F8"),
        act("GraphZoomOutX", "Ausschnitt er&weitern", "Zeitachse, Ausschnitt erweitern", "Shift+F8"),
        act("GraphScrollHomeX", "Zum &Anfang", "Zeitachse, zum Anfang des Bereichs"),
        act("GraphScrollEndX", "Zum &Ende", "Zeitachse, zum Ende des Bereichs"),
        act("GraphZoomAllY", "&Ganzer Bereich", "Werteachse, ganzer Bereich anzeigen", "Ctrl+F9"),
        act("GraphZoomInY", "Ausschnitt &vergrößern", "Werteachse, Ausschnitt vergrößern", "F9"),
        act("GraphZoomOutY", "Ausschnitt er&weitern", "Werteachse, Ausschnitt erweitern", "Shift+F9"),
        act("GraphScrollHomeY", "Zum &Nullpunkt", "Werteachse, zum Nullpunkt"),
        act("GraphScrollEndY", "Zum &Maximalwert", "Werteachse, zum Maximalwert"),
        act("GraphLogX", "Logaritmische Darstellung", "Logarithmische Darstellung der X-Achse ein/ausschalten",
            "Ctrl+L", true),
        act("GraphEdit", "Grafik b&earbeiten", "Markiertes Grafikelement bearbeiten"),
        act("GraphListUp", "Grafikliste &auf", "Markiertes Grafikelement nach oben verschieben"),
        act("GraphListDown", "Grafikliste a&b", "Markiertes Grafikelement nach unten verschieben"),
        act("GraphNew", "", "Neues Grafikelement erzeugen"),
        act("GraphScan", "", "Liste der Grafikelemente automatisch erzeugen"),
        act("GraphDelete", "", "Markiertes Grafikelement entfernen"),
    };
    for (const char* n : {"OptionsCnvTxt", "OptionsCnvHpc", "OptionsCnvXls"})
        d.push_back(act(n, ""));
    return d;
}

TViewerWindowSpec ViewerWDLWindowSpec()
{
    TViewerWindowSpec s;
    s.Placeholder = QStringLiteral("MainForm (Viewer WDL)");
    // The captions stand in the same order as the four View actions in the second menu below.
    s.PageCaptions = {QStringLiteral("A&ufzeichnung"), QStringLiteral("&Grafik"), QStringLiteral("&Tabelle"),
                      QStringLiteral("&Protokoll")};
    s.MainMenu = {
        ViewerSub(QStringLiteral("Main"), {"Convert", "PrintData", "", "Refresh", "", "EndProgram"}),
        ViewerSub(QStringLiteral("&Ansicht"), {"ViewProbe", "ViewGraph", "ViewTable", "ViewLog"}),
        ViewerSub(QStringLiteral("G&rafik"), ViewerGraphMenu(kScrollEndY)),
        ViewerSub(QStringLiteral("&Optionen"), {"OptionsTab", "", "ShowInfo", "ShowAboutDlg"}),
    };
    s.TableMenu = {ViewerAct("OptionsTab")};
    s.GraphContextMenu = ViewerGraphContextMenu(kScrollEndY);
    s.MainToolBar = {QStringLiteral("EndProgram"), QStringLiteral("Refresh"), QStringLiteral("Convert"),
                     QStringLiteral("PrintData"), QStringLiteral("OptionsTab")};
    s.GraphToolBar = ViewerGraphToolBarButtons(kScrollEndY);
    // The order decides the layout: createGraphPage puts three buttons in a row, so Up, Down and
    // Edit form the first row and New, Scan and Delete the second.
    s.GraphListToolBar = {QStringLiteral("GraphListUp"), QStringLiteral("GraphListDown"), QStringLiteral("GraphEdit"),
                          QStringLiteral("GraphNew"),    QStringLiteral("GraphScan"),     QStringLiteral("GraphDelete")};
    s.FilterSwitch = false;
    return s;
}
