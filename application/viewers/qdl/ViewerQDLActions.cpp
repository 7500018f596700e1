#include "ViewerQDLActions.h"

namespace {

// The value axis's end action keeps the name the QDL viewer's settings and menus know.
const QString kScrollEndY = QStringLiteral("GraphScollEndY");

TProbeActionDef act(const char* name, const char* caption, const char* hint = "", const char* key = "",
                    bool checkable = false)
{
    return {QString::fromUtf8(name), QString::fromUtf8(caption), QString::fromUtf8(hint), QString::fromUtf8(key),
            checkable, true};
}

}  // namespace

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
    for (const char* n : {"OptionsCnvTxt", "OptionsCnvLmx", "OptionsCnvHpc", "OptionsCnvXls", "OptionsCnvUsr"})
        d.push_back(act(n, ""));
    return d;
}

TViewerWindowSpec ViewerQDLWindowSpec()
{
    TViewerWindowSpec s;
    s.Placeholder = QStringLiteral("MainForm");
    s.PageCaptions = {QStringLiteral("&Aufzeichnung"), QStringLiteral("&Grafik"), QStringLiteral("&Tabelle"),
                      QStringLiteral("&Protokoll")};
    s.MainMenu = {
        ViewerSub(QStringLiteral("&Funktionen"), {"Convert", "FilterQDL", "PrintData", "", "Refresh", "", "EndProgram"}),
        ViewerSub(QStringLiteral("&Ansicht"), {"ViewProbe", "ViewGraph", "ViewTable", "ViewLog", "", "ShowFilterQDL"}),
        // "G&rafik" (ViewerGraphMenu) joins the bar together with the graph page.
        ViewerSub(QStringLiteral("&Optionen"), {"OptionsTab", "", "ShowFilterQDL", "", "ShowAboutDlg"}),
    };
    s.TableMenu = {ViewerSub(QStringLiteral("&Pegelanzeige als ..."),
                             {"TableSelectPuS", "TableSelectROK", "TableSelectGOK", "TableSelectNN"}),
                   ViewerSep(), ViewerAct("OptionsTab")};
    s.GraphContextMenu = ViewerGraphContextMenu(kScrollEndY);
    s.MainToolBar = {QStringLiteral("EndProgram"), QStringLiteral("Refresh"),   QStringLiteral("FilterQDL"),
                     QStringLiteral("Convert"),    QStringLiteral("PrintData"), QStringLiteral("OptionsTab")};
    s.GraphToolBar = ViewerGraphToolBarButtons(kScrollEndY);
    s.FilterSwitch = true;
    return s;
}
