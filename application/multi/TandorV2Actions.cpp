/*
 * Supplies the fixed command tables of a probe program: action definitions, menus, tool bars and
 * hot keys. MakeActionTable turns the rows of kActions into definitions, and the menu, tool bar
 * and action lists refer to those rows by name. The name is thus the shared key, and the compiler
 * does not check it: a row renamed in kActions has to be renamed in kCheckable and in each list
 * that uses it. The menu lists also hold entries that are no action names, such as "-" or
 * "&X-Achse ...", so a lookup must expect entries without a row.
 */
#include "TandorV2Actions.h"

namespace TandorV2 {

namespace {

// Holds plain pointers to string literals, which stay valid for the whole run. They become
// QStrings only in MakeActionTable.
struct TRow {
    const char* Name;
    const char* Caption;  // UTF-8
    const char* Hint;
    // The key is written with English names, as in "Ctrl+Del", although the captions are German;
    // it is empty in rows without a key.
    const char* Key;
};

// Only Name identifies a row. Captions repeat: "&Ganzer Bereich" stands in both GraphZoomAllX and
// GraphZoomAllY, and just the hint tells the time axis from the value axis.
const TRow kActions[] = {
    {"Connect", "&Verbindung herstellen", "Verbindung zur Sonde herstellen", "F2"},
    {"LogFileRefresh", "Logdatei &aktualisieren", "Logdatei des WDL auslesen", ""},
    {"LogFileErase", "Logdatei &löschen", "Logdatei des WDL löschen", ""},
    {"EndProgram", "Programm &beenden", "Limnex Vk für Multi-Sonden beenden", "Ctrl+X"},
    {"RecWrite", "&Neu", "Aufzeichnung neu programmieren", "F3"},
    {"RecRead", "&Daten auslesen", "Gespeicherte Messdaten auslesen", "F4"},
    {"RecPause", "&Beenden/Unterbrechen", "Laufende Aufzeichnung anhalten", ""},
    {"RecStart", "&Fortsetzen", "Unterbrochene Aufzeichnung fortsetzen", ""},
    {"RecErase", "&Löschen", "Aufzeichnung und Messdaten löschen", "Ctrl+Del"},
    {"RecControlNew", "Neuer Messauftrag", "Neuen Steuerungsauftrag speichern", ""},
    {"RecControlErase", "Alle Messaufträge löschen", "Alle anstehenden Steuerungsaufträge löschen", ""},
    {"SetModeTOC", "Abstich &einstellen", "Abstich der Sonde einstellen", "F6"},
    {"SetLocation", "&Messstelle/Pegel anpassen", "Daten der Messstelle ändern", "F7"},
    {"WriteTxt", "&Protokolleintrag", "Text im Protokoll der Aufzeichnung speichern", ""},
    {"OptionsTarget", "Adresse und  Zielgerät", "IP Adresse und Zielgerät einstellen", ""},
    {"OptionsEnv", "&Einstellungen", "Allgemeine Programm Einstellungen", ""},
    {"OptionsVal", "&Sensor Einstellungen", "Vorgaben für Sensor Einstellungen", ""},
    {"OptionsTab", "&Messtabelle", "Einstellungen Messdaten-Tabelle", ""},
    {"OptionsAI", "Analog-Eingänge", "Einstellungen für Analogeingang ändern", ""},
    {"OptionsDI", "Digital-Eingänge", "Einstellungen für Digitaleingang ändern", ""},
    {"OptionsSenSelectPB", "Anzeige Optionen", "Anzeige der Sondenwerte einstellen", ""},
    {"MesTableManager", "Mess-&Tabellen Manager", "Messtabellen bearbeiten", ""},
    {"ShowInfos", "&Hilfezeilen an/aus", "Hilfezeilen der Seiten ein- oder ausblenden", "F1"},
    {"TabMainNew", "&Neues Anzeigeelement", "Neues Anzeigeelement auf der Seite anlegen", ""},
    {"TabMainSelectSen", "&Sensor-Einstellungen", "Sensor und Farben des Anzeigeelements wählen", ""},
    {"TabMainDeleteSen", "Element &löschen", "Anzeigeelement entfernen", ""},
    {"TabMainSnapToGrid", "&Ausrichten", "Anzeigeelemente am Raster ausrichten", ""},
    {"TabMainSave", "&Speichern", "Übersicht im WDL speichern", ""},
    {"TabMainManage", "&Manager", "Namen und Sichtbarkeit der Seiten einstellen", ""},
    {"GraphAllInOne", "&Alle Sensoren anzeigen", "Alle Sensoren zusammen anzeigen", "Ctrl+F10"},
    {"GraphZoomAll", "&Gesamtansicht", "Gesamtansicht aller Daten", "F10"},
    {"GraphZoomLast", "&Letzte Ansicht", "Letzte Ansicht wieder herstellen", "Shift+F10"},
    {"GraphZoomAllX", "&Ganzer Bereich", "Zeitachse, ganzer Bereich anzeigen", "Ctrl+F8"},
    {"GraphZoomInX", "Ausschnitt &vergrößern", "Zeitachse, Ausschnitt vergrößern", "F8"},
    {"GraphZoomOutX", "Ausschnitt er&weitern", "Zeitachse, Ausschnitt erweitern", "Shift+F8"},
    {"GraphScrollHomeX", "Zum &Anfang", "Zeitachse, zum Anfang des Bereichs", ""},
    {"GraphScrollEndX", "Zum &Ende", "Zeitachse, zum Ende des Bereichs", ""},
    {"GraphZoomAllY", "&Ganzer Bereich", "Werteachse, ganzer Bereich anzeigen", "Ctrl+F9"},
    {"GraphZoomInY", "Ausschnitt &vergrößern", "Werteachse, Ausschnitt vergrößern", "F9"},
    {"GraphZoomOutY", "Ausschnitt er&weitern", "Werteachse, Ausschnitt erweitern", "Shift+F9"},
    {"GraphScrollHomeY", "Zum &Nullpunkt", "Werteachse, zum Nullpunkt", ""},
    {"GraphScrollEndY", "Zum &Maximalwert", "Werteachse, zum Maximalwert", ""},
    {"GraphInvertColor", "&Hintergrund schwarz", "Hintergrundfarben invertieren", "Ctrl+H"},
    {"GraphLogX", "&Logarithmische Darstellung", "Logarithmische Darstellung der X-Achse ein-/ausschalten",
     "Ctrl+L"},
    {"GraphNew", "&Neues Element", "Neues Grafikelement erzeugen", "Ctrl+N"},
    {"GraphEdit", "Element &bearbeiten", "Markiertes Grafikelement bearbeiten", "Ctrl+B"},
    {"GraphDelete", "Element &entfernen", "Markiertes Grafikelement entfernen", "Ctrl+E"},
    {"GraphSave", "&Speichern", "Grafik Einstellungen speichern", "Ctrl+S"},
    {"GraphListUp", "Element nach &oben", "Aktives Listenelement nach oben verschieben", ""},
    {"GraphListDown", "Element nach &unten", "Aktives Listenelement nach unten verschieben", ""},
    {"GraphScan", "&Automatisch einlesen", "Liste der Grafikelemente automatisch erzeugen", "Ctrl+I"},
};

// Actions that can be switched on and off. An entry that matches no row of kActions would have no
// effect and raise no error.
const char* const kCheckable[] = {"ShowInfos", "GraphInvertColor", "GraphLogX", "GraphAllInOne"};

// Keeps the order and also the empty strings, so each position in the result matches its literal.
QStringList names(std::initializer_list<const char*> list)
{
    QStringList out;
    for (const char* n : list)
        out << QString::fromUtf8(n);
    return out;
}

}  // namespace

// Converts the rows in their order and then moves defs into the table, so defs must not be used
// after that. The two menu names and captions passed along also stand in Menus(); a changed
// caption has to be changed in both places.
TProbeActionTable MakeActionTable()
{
    std::vector<TProbeActionDef> defs;
    for (const TRow& r : kActions) {
        TProbeActionDef d{QString::fromUtf8(r.Name), QString::fromUtf8(r.Caption), QString::fromUtf8(r.Hint),
                          QString::fromUtf8(r.Key)};
        // The results are or-ed, so a later name cannot undo a match. For GraphLogX the first two
        // comparisons fail, the third sets the flag and the fourth leaves it set. A row that
        // matches none keeps the default of TProbeActionDef.
        for (const char* c : kCheckable)
            d.Checkable = d.Checkable || d.Name == QLatin1String(c);
        defs.push_back(d);
    }
    TProbeActionTable table(std::move(defs), {{kMenuRecordName, QStringLiteral("&Aufzeichnung")},
                                              {kMenuGraphName, QStringLiteral("G&rafik")}});
    // The image is assigned by name, so moving the row within kActions does not affect it.
    table.SetImageIndex(QStringLiteral("Connect"), ImageConnect);
    return table;
}

// The list is built at the first call and shared afterwards, so the reference stays valid until
// the program ends. It names all six TabMain rows of kActions; a new one has to be added here as
// well.
const QStringList& OverviewActions()
{
    static const QStringList list = names({"TabMainSelectSen", "TabMainNew", "TabMainSave", "TabMainDeleteSen",
                                           "TabMainSnapToGrid", "TabMainManage"});
    return list;
}

// Covers all 22 Graph rows of kActions, in an order of its own, and holds nothing but action
// names. Code can therefore go through it without skipping entries, unlike the graph menu.
const QStringList& GraphActions()
{
    static const QStringList list =
        names({"GraphAllInOne", "GraphZoomAll", "GraphZoomLast", "GraphZoomAllX", "GraphZoomOutX", "GraphZoomInX",
               "GraphScrollHomeX", "GraphScrollEndX", "GraphZoomAllY", "GraphZoomOutY", "GraphZoomInY",
               "GraphScrollHomeY", "GraphScrollEndY", "GraphNew", "GraphEdit", "GraphDelete", "GraphSave",
               "GraphScan", "GraphListUp", "GraphListDown", "GraphInvertColor", "GraphLogX"});
    return list;
}

// Only the record and graph menus carry a name, the same one MakeActionTable uses for them; the
// other two have an empty name and cannot be told apart by it. RecControlNew and RecControlErase
// stand in none of these menus, only in MainToolBarButtons.
const std::vector<TMenuDef>& Menus()
{
    // In the graph menu each of the four entries ending in "..." is followed by its own actions
    // and then by a "-". A new action for the X axis, for instance, belongs before the first "-".
    static const std::vector<TMenuDef> menus = {
        {QString(), QStringLiteral("&WDL"), names({"Connect", "", "LogFileRefresh", "LogFileErase", "", "EndProgram"})},
        {kMenuRecordName, QStringLiteral("&Aufzeichnung"),
         names({"RecWrite", "", "RecRead", "RecPause", "RecStart", "", "RecErase", "", "SetModeTOC", "SetLocation",
                "WriteTxt"})},
        {kMenuGraphName, QStringLiteral("G&rafik"),
         names({"&X-Achse ...", "GraphZoomAllX", "GraphZoomInX", "GraphZoomOutX", "GraphScrollHomeX",
                "GraphScrollEndX", "GraphLogX", "-", "&Y-Achse ...", "GraphZoomAllY", "GraphZoomInY", "GraphZoomOutY",
                "GraphScrollHomeY", "GraphScrollEndY", "-", "&Ansicht ...", "GraphZoomAll", "GraphZoomLast",
                "GraphAllInOne", "-", "&Liste ...", "GraphNew", "GraphEdit", "GraphDelete", "GraphSave", "",
                "GraphListUp", "GraphListDown", "", "GraphScan", "-", "", "GraphInvertColor"})},
        {QString(), QStringLiteral("&Optionen"),
         names({"OptionsTarget", "OptionsEnv", "OptionsVal", "OptionsTab", "OptionsAI", "OptionsDI", "",
                "MesTableManager", "", "ShowInfos"})},
    };
    return menus;
}

// Built anew at each call and returned by value, so a caller may change its list without affecting
// others. The same holds for the functions below.
QStringList MainToolBarButtons()
{
    return names({"EndProgram", "Connect", "", "RecWrite", "RecStart", "RecPause", "RecRead", "RecErase",
                  "RecControlNew", "RecControlErase", "SetModeTOC", "SetLocation", "WriteTxt", "", "OptionsTarget",
                  "OptionsEnv", "OptionsVal", "OptionsTab"});
}

// The empty entry at the end is part of the result, as names() does not trim it.
QStringList GraphToolBarButtons()
{
    return names({"GraphInvertColor", "GraphAllInOne", "", "GraphZoomAll", "GraphLogX", "GraphZoomAllX",
                  "GraphZoomInX", "GraphZoomOutX", "GraphScrollHomeX", "GraphScrollEndX", "GraphZoomAllY",
                  "GraphZoomInY", "GraphZoomOutY", "GraphScrollHomeY", ""});
}

// These are the same seven actions as in the "&Liste ..." group of the graph menu, in a different
// order.
QStringList GraphListToolBarButtons()
{
    return names({"GraphListUp", "GraphListDown", "GraphEdit", "GraphNew", "GraphSave", "GraphScan", "GraphDelete"});
}

QStringList GraphHotKeys()
{
    return names({"Shift+Up", "Shift+Down", "Shift+Left", "Shift+Right", "Up", "Down", "Left", "Right", "Ctrl+Down",
                  "Ctrl+Up", "End", "Home", "Shift+End", "Shift+Home", "Alt+Up", "Alt+Down", "Ctrl+Space", "Ctrl+N",
                  "Ctrl+B", "Ctrl+E", "Ctrl+S", "Ctrl+I", "Ctrl+M", "Ctrl+A"});
}

// Each of these six keys also stands in GraphHotKeys; the plain arrow keys and those with Shift
// are left out here.
QStringList SmallHotKeys()
{
    return names({"Ctrl+Down", "Ctrl+Up", "Ctrl+N", "Ctrl+M", "Ctrl+A", "Ctrl+S"});
}

}  // namespace TandorV2
