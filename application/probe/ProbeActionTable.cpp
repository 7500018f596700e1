/*
 * Keeps the operator actions in two stores: an ordered list of definitions and a map from name to
 * current state. The constructors fill both from the built-in rows or from a caller's list; menus
 * get a state but no definition, so Definitions() does not list them. Every setter goes through
 * Change, which ignores unknown names and calls OnChanged only when the state really differs. Add
 * and Remove alter both stores without calling OnChanged.
 */
#include "ProbeActionTable.h"

namespace {

// One built-in row. The strings hold umlauts as UTF-8 bytes, so they must be read with fromUtf8;
// the names are plain ASCII.
struct TRow {
    const char* Name;
    const char* Caption;  // UTF-8
    const char* Hint;
    const char* Key;
};

// The action list of the main window, in the order of its category.
const TRow kActions[] = {
    {"EndProgram", "Programm &beenden", "Limnex Vk für Multi-Sonden beenden", "Ctrl+X"},
    {"ShowAboutDlg", "&Info über ...", "", ""},
    {"Connect", "&Verbindung herstellen", "Verbindung zur Sonde herstellen", "F2"},
    {"OptionsVal", "&Sensor Einstellungen", "Einstellungen für Messwertanzeige", ""},
    {"SetModeTOC", "Abstich &einstellen", "Abstich einstellen", "F6"},
    {"SetLocation", "&Messstelle/Pegel anpassen", "Daten der Messstelle anpassen", "F7"},
    {"OptionsEnv", "&Einstellungen", "Allgemeine Programm Einstellungen", ""},
    {"RecWrite", "&Neu", "Neue Aufzeichnung programmieren", "F3"},
    {"RecErase", "&Löschen", "Reset ausführen / Daten löschen", "Ctrl+Del"},
    {"RecRead", "&Daten auslesen", "Daten auslesen", "F4"},
    {"RecStart", "&Fortsetzen", "Aufzeichnung fortsetzen", ""},
    {"RecPause", "&Beenden/Unterbrechen", "Aufzeichnung unterbrechen", ""},
    {"RecControlNew", "", "Messauftrag/Messtakt ändern ", ""},
    {"RecControlErase", "", "Messaufträge löschen", ""},
    {"RecRTC", "RTC Anpassung", "", ""},
    {"WriteTxt", "&Protokolleintrag", "Protokolleintrag vornehmen", ""},
    {"OptionsCom", "&Schnittstelle", "USB/COM Schnittstelle ändern", ""},
    {"OptionsTab", "&Tabelle", "Einstellungen Messdaten Tabelle", ""},
    {"OptionsSen", "&Einstellungen", "", ""},
    {"OptionsSenGlobal", "&Sensor-Einstellungen", "Sensoreinstellungen ändern", ""},
    {"ModeSenGlobal", "&Normierung/Abstich", "Sensor- Normierung/Abstich einstellen", ""},
    {"OptionsTOCSection", "Abstichwerte abschnittsweise berechnen", "", ""},
    {"MesTableManager", "Mess-&Tabellen Manager", "", ""},
    {"ShowInfos", "&Hilfezeilen an/aus", "", "F1"},
    {"GotoAlarm", "Alarm Einstellungen", "", ""},
    {"SetAlarmPortOptions", "&Erweiterte Einstellungen", "", ""},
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
    {"GraphEdit", "", "Markiertes Grafikelement bearbeiten", ""},
    {"GraphListUp", "", "Aktives Listenelement nach oben verschieben", ""},
    {"GraphListDown", "", "Aktives Listenelement nach unten verschieben", ""},
    {"GoToGraph", "", "", "F12"},
    {"GraphInvertColor", "&Hintergrund schwarz", "Hintergrundfarben invertieren", "Ctrl+H"},
    {"GraphLogX", "&Logarithmische Darstellung", "Logarithmische Darstellung der X-Achse ein-/ausschalten", "Ctrl+L"},
    // The menu entry "Mess&takt ändern" of the recording menu and pop-up.
    {"RecControlMenu", "Mess&takt ändern", "", "F5"},
    // The level-mode choice of the value table.
    {"TableSelectPuS", "Pegel über &Sensor", "", ""},
    {"TableSelectROK", "Abstich bzgl. &ROK", "", ""},
    {"TableSelectGOK", "Abstich bzgl. &GOK", "", ""},
    {"TableSelectNN", "Pegel über &NN.", "", ""},
};

// Per-channel alarm actions: the stem and its caption.
const TRow kAlarmFamilies[] = {
    {"SetAlarmForSN", "&Programmieren", "", ""},
    {"ActivateAlarmSN", "Aktivieren", "", ""},
    {"EraseAlarmSN", "&Löschen", "", ""},
};

// Names of the built-in actions that can be switched on and off; the constructor compares each
// definition with this list, so a renamed action must be renamed here too.
const char* const kCheckable[] = {"OptionsTOCSection", "GraphInvertColor", "GraphLogX", "GraphAllInOne"};

// What State returns for an unknown name. Its defaults are enabled and visible, so Enabled("x") is
// true for a name that does not exist; Has tells the two apart.
const TProbeActionState kNone{};

}  // namespace

// Builds the built-in actions in table order, then the numbered families. familySize sets how many
// members each family gets; with 0 only the unnumbered actions are made.
TProbeActionTable::TProbeActionTable(int familySize)
{
    auto def = [&](const QString& name, const QString& caption, const QString& hint, const QString& key, bool menus) {
        // Checkable starts false and is settled by the loop below.
        TProbeActionDef d{name, caption, hint, key, false, menus};
        for (const char* c : kCheckable)
            d.Checkable = d.Checkable || name == QLatin1String(c);
        fDefs.push_back(d);
        // Enabled, visible and unchecked, with the texts of the definition and no image.
        fStates[name] = TProbeActionState{true, true, false, caption, hint, -1};
    };
    for (const TRow& r : kActions)
        def(QString::fromUtf8(r.Name), QString::fromUtf8(r.Caption), QString::fromUtf8(r.Hint), QString::fromUtf8(r.Key),
            true);
    // The shared actions of the numbered families carry their names as captions.
    for (const char* stem : {"ChangeMode", "SetModeREL"})
        def(QLatin1String(stem), QLatin1String(stem), QString(), QString(), false);
    // With familySize 8 this gives ChangeMode0 to ChangeMode7, and likewise for the other stems.
    // The plain OptionsSen comes from the table above, and its numbered members are separate
    // actions.
    for (const char* stem : {"ChangeMode", "SetModeREL", "OptionsSen"})
        for (int i = 0; i < familySize; ++i) {
            const QString name = QLatin1String(stem) + QString::number(i);
            def(name, name, QString(), QString(), false);
        }
    // Unlike the families above, these have real captions and stay in the menus. All members of
    // one family share a caption, so only the name tells the channel.
    for (const TRow& r : kAlarmFamilies)
        for (int i = 0; i < familySize; ++i)
            def(QLatin1String(r.Name) + QString::number(i), QString::fromUtf8(r.Caption), QString(), QString(), true);
    // The two menus have only a state, for the rules to show or hide them; Definition returns null
    // for them.
    fStates[kMenuRecord] = TProbeActionState{true, true, false, QStringLiteral("&Aufzeichnung"), QString(), -1};
    fStates[kMenuGraph] = TProbeActionState{true, true, false, QStringLiteral("G&rafik"), QString(), -1};
    // Changes the entry made by the rows above, so it must follow them. Connect is the only action
    // that starts with an image; the others hold -1.
    fStates[QStringLiteral("Connect")].ImageIndex = 75;
}

TProbeActionTable::TProbeActionTable(std::vector<TProbeActionDef> defs,
                                     const std::vector<std::pair<QString, QString>>& menus)
    : fDefs(std::move(defs))
{
    // The loop reads fDefs and not defs, which has been moved from by now.
    for (const TProbeActionDef& d : fDefs)
        fStates[d.Name] = TProbeActionState{true, true, false, d.Caption, d.Hint, -1};
    // A menu named like an action would overwrite that action's state here, so the names must
    // differ.
    for (const auto& [name, caption] : menus)
        fStates[name] = TProbeActionState{true, true, false, caption, QString(), -1};
}

// The pointer leads into fDefs and is good only until the next Add of a new name or Remove, which
// may move the elements.
const TProbeActionDef* TProbeActionTable::Definition(const QString& name) const
{
    for (const TProbeActionDef& d : fDefs)
        if (d.Name == name)
            return &d;
    return nullptr;
}

// A known name keeps its place in the list and its enabled, visible, checked and image state; only
// the definition and the two texts change. A new name goes to the end with a fresh state.
void TProbeActionTable::Add(const TProbeActionDef& def)
{
    for (TProbeActionDef& d : fDefs)
        if (d.Name == def.Name) {
            d = def;
            fStates[def.Name].Caption = def.Caption;
            fStates[def.Name].Hint = def.Hint;
            return;
        }
    fDefs.push_back(def);
    fStates[def.Name] = TProbeActionState{true, true, false, def.Caption, def.Hint, -1};
}

// Afterwards the name is unknown: setters skip it and State returns the default state.
void TProbeActionTable::Remove(const QString& name)
{
    std::erase_if(fDefs, [&name](const TProbeActionDef& d) { return d.Name == name; });
    fStates.erase(name);
}

// The reference points into the map or to the shared default. A caller that keeps it sees later
// changes, and must drop it before the action is removed.
const TProbeActionState& TProbeActionTable::State(const QString& name) const
{
    const auto it = fStates.find(name);
    return it == fStates.end() ? kNone : it->second;
}

// The one way by which setters alter a state. f edits the entry in place, and the copy taken
// before shows whether anything changed.
void TProbeActionTable::Change(const QString& name, const std::function<void(TProbeActionState&)>& f)
{
    const auto it = fStates.find(name);
    if (it == fStates.end())
        return;
    const TProbeActionState before = it->second;
    f(it->second);
    // Setting a value already held stays silent, so rules can be applied again and again without
    // redrawing. It also ends the loop when a handler sets the same value once more.
    if (!(before == it->second) && OnChanged)
        OnChanged(name);
}

void TProbeActionTable::SetEnabled(const QString& name, bool on)
{
    Change(name, [on](TProbeActionState& s) { s.Enabled = on; });
}

void TProbeActionTable::SetVisible(const QString& name, bool on)
{
    Change(name, [on](TProbeActionState& s) { s.Visible = on; });
}

void TProbeActionTable::SetChecked(const QString& name, bool on)
{
    Change(name, [on](TProbeActionState& s) { s.Checked = on; });
}

void TProbeActionTable::SetCaption(const QString& name, const QString& caption)
{
    Change(name, [&caption](TProbeActionState& s) { s.Caption = caption; });
}

void TProbeActionTable::SetHint(const QString& name, const QString& hint)
{
    Change(name, [&hint](TProbeActionState& s) { s.Hint = hint; });
}

void TProbeActionTable::SetImageIndex(const QString& name, int index)
{
    Change(name, [index](TProbeActionState& s) { s.ImageIndex = index; });
}

void TProbeActionTable::Show(const QString& name, bool on)
{
    // Both flags change in one step, so a listener gets one call and never sees the action visible
    // but not yet enabled.
    Change(name, [on](TProbeActionState& s) {
        s.Visible = on;
        s.Enabled = on;
    });
}
