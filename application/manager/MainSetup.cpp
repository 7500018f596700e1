/*
 * Keeps the texts, control names and TVLEnv members of the settings cards in static tables, and
 * moves values between an environment and plain lists by walking those tables. MainSetup_ValuesOf
 * fills a TMainSetupValues in table order; MainSetup_TakeOver puts such a record back by the same
 * positions and saves it. The remaining routines build message texts and deal with format files,
 * where MainSetup_PickNewFormat leads from the picker through the suffix rule to the check for a
 * taken name.
 */
#include "MainSetup.h"

#include <QFileInfo>

#include "VLCnvDecl.h"
#include "VLErrors.h"
#include "VLFileIO.h"
#include "VLFileTools.h"
#include "VLMessageBox.h"
#include "VLPicker.h"

const std::vector<TMainSetupFolder>& MainSetupFolders()
{
    // Each row names its TVLEnv field by a member pointer, so env.*row.Field reaches it in
    // whichever environment is passed. A row's position is also its index in
    // TMainSetupValues::Folders and in MainSetupFolderCheckOrder, so moving or inserting a row
    // means adapting that order too.
    static const std::vector<TMainSetupFolder> folders = {
        {"Verzeichnis für Konfigurationsdaten (&SETUP)", "EditSetupPath", "BtnSetupPath", &TVLEnv::sPathSetup,
         "Verzeichnis für Konfigurationsdaten",
         "Das Verzeichnis für Konfigurationsdateien existiert nicht.\r\nVerzeichnis neu anlegen ?",
         "Das Verzeichnis für Konfigurationsdateien"},
        {"Verzeichnis für &Messdaten", "EditDataPath", "BtnDataPath", &TVLEnv::sPathData, "Verzeichnis für Messdaten",
         "Das Verzeichnis für Messdaten existiert nicht.\r\nVerzeichnis neu anlegen ?", "Das Verzeichnis für Messdaten"},
        {"Verzeichnis für temp&oräre Dateien (log + trace)", "EditTempPath", "BtnTempPath", &TVLEnv::sPathTemp,
         "Verzeichnis für temporäre Dateien",
         "Das Verzeichnis für temporäre Dateien existiert nicht.\r\nVerzeichnis neu anlegen ?",
         "Das Verzeichnis für temporäre Dateien"},
        {"Verzeichnis für &Textdateien", "EditTextPath", "BtnTextPath", &TVLEnv::sPathAscii,
         "Verzeichnis für Textdateien", "Das Verzeichnis für Textdateien existiert nicht.\r\nVerzeichnis neu anlegen ?",
         "Das Verzeichnis für Textdateien"},
        {"Verzeichnis für St&yles / Designvorlagen", "EditStylesPath", "BtnStylesPath", &TVLEnv::sPathStyles,
         "Verzeichnis für Styles", "Das Verzeichnis für Styles existiert nicht.\r\nVerzeichnis neu anlegen ?",
         "Das Verzeichnis für Styles"},
    };
    return folders;
}

const std::vector<int>& MainSetupFolderCheckOrder()
{
    // Read against the folder table, 0, 2, 3, 1, 4 means setup, temporary, text, data, styles. A
    // folder added to the table is left out of this order until its position is added here.
    static const std::vector<int> order = {0, 2, 3, 1, 4};
    return order;
}

const std::vector<TMainSetupProgram>& MainSetupPrograms()
{
    static const std::vector<TMainSetupProgram> programs = {
        {"&Suchprogramm", "EditExeConnect", "BtnExeConnectPath", &TVLEnv::sPathExeConnect, false},
        {"&KESTRO Sonden", "EditExeKestro", "BtnExeKestroPath", &TVLEnv::sPathExeKestro, false},
        {"MULTI &Sonden", "EditExeProbes", "BtnExeVLLPath", &TVLEnv::sPathExeProbes, false},
        {"Multi-Datenlogger (WDL) V&2.x", "EditExeTandorV2", "BtnExeWDLV2", &TVLEnv::sPathExeWDLV2, false},
        {"&Kalibrierprogramm", "EditExeCalib", "Button8", &TVLEnv::sPathExeCalib, false},
        {"&Handgerät", "EditExeTDS", "Button10", &TVLEnv::sPathExeHandheld, false},
        {"&Sonden Datenbank", "EditExeDatabase", "Button15", &TVLEnv::sPathExeDatabase, false},
        {"QDL Viewer", "EditExeQdlViewer", "Button20", &TVLEnv::sPathExeQdlViewer, false},
        {"WDL Viewer", "EditExeWdlViewer", "Button21", &TVLEnv::sPathExeWdlViewer, false},
        {"Externer Texteditor", "EditExeTextEditor", "Button22", &TVLEnv::sPathExeTextEditor, true},
    };
    return programs;
}

const std::vector<TMainSetupToolBar>& MainSetupToolBars()
{
    const QStringList sides = {QStringLiteral("Links"), QStringLiteral("Oben"), QStringLiteral("Rechts"),
                               QStringLiteral("Unten")};
    const QStringList three = {QStringLiteral("aus"), QStringLiteral("kleine Symbole"),
                               QStringLiteral("mittlere Symbole")};
    // The main tool bar alone gets a fourth size; both graphics bars end at the middle one.
    static const std::vector<TMainSetupToolBar> bars = {
        {"ComboBoxMainToolBarSize", "Haupt Symbolleiste Größe", three + QStringList{QStringLiteral("große Symbole")},
         &TVLEnv::iMainToolBarSize},
        {"ComboBoxMainToolBarPos", "Haupt Symbolleiste Position", sides, &TVLEnv::iMainToolBarPos},
        {"ComboBoxGraphToolBarSize", "Grafik Symbolleiste Größe", three, &TVLEnv::iGraphToolBarSize},
        {"ComboBoxGraphToolBarPos", "Grafik Symbolleiste Position", sides, &TVLEnv::iGraphToolBarPos},
        {"ComboBoxGraphListSize", "Grafikliste Symbolleiste Größe", three, &TVLEnv::iGraphListBarSize},
        {"ComboBoxGraphListPos", "Grafikliste Symbolleiste Position", sides, &TVLEnv::iGraphListBarPos},
    };
    return bars;
}

TMainSetupValues MainSetup_ValuesOf(const TVLEnv& env)
{
    TMainSetupValues v;
    // Appending in table order makes position i of a list belong to row i, which
    // MainSetup_TakeOver counts on.
    for (const TMainSetupFolder& f : MainSetupFolders())
        v.Folders.append(env.*f.Field);
    for (const TMainSetupProgram& p : MainSetupPrograms())
        v.Programs.append(env.*p.Field);
    v.ColorGroup = env.iColorGroup;
    for (const TMainSetupToolBar& b : MainSetupToolBars())
        v.ToolBars.append(env.*b.Field);
    return v;
}

bool MainSetup_TakeOver(TVLEnv& env, const TMainSetupValues& values)
{
    const auto& folders = MainSetupFolders();
    // Both sizes bound the loop, so a short list leaves the later fields as they were: with two
    // folders given, only setup and data change. Programs and tool bars below follow the same
    // rule.
    for (size_t i = 0; i < folders.size() && i < size_t(values.Folders.size()); ++i) {
        // A copy is needed because AddSlashToPath edits its argument while the values are const.
        // Program paths further down are taken over unchanged.
        QString path = values.Folders.at(qsizetype(i));
        AddSlashToPath(path);
        env.*folders[i].Field = path;
    }
    const auto& programs = MainSetupPrograms();
    for (size_t i = 0; i < programs.size() && i < size_t(values.Programs.size()); ++i)
        env.*programs[i].Field = values.Programs.at(qsizetype(i));
    env.iColorGroup = values.ColorGroup;
    const auto& bars = MainSetupToolBars();
    for (size_t i = 0; i < bars.size() && i < size_t(values.ToolBars.size()); ++i)
        env.*bars[i].Field = values.ToolBars.at(qsizetype(i));
    // The fields of env have their new values by now and keep them even when saving fails.
    return env.SaveToRegistry();
}

int MainSetup_ColorButton(int colorGroup)
{
    // The conditional operator binds weaker than ||, so both comparisons together form its
    // condition: 0 gives 0, 1 gives 1, and 7 or -1 gives 2.
    return colorGroup == 0 || colorGroup == 1 ? colorGroup : 2;
}

QString MainSetup_FormatLine(const TVLCnvIniListItem& item)
{
    return item.FileName + QStringLiteral(" - ") + item.Name;
}

namespace {
// Read through QLatin1String, which takes one byte as one character. The text therefore has to
// stay plain ASCII; a UTF-8 umlaut would show as two wrong characters.
const char kRestartAll[] = "\n\rBitte Beenden und starten sie dann\n\ralle Programme neu, damit der neue\n\rStil sichtbar wird.";
}

QString MainSetup_RegisterQuestion(const QString& styleName)
{
    return QStringLiteral("Der Stil \"") + styleName + QString::fromUtf8("\" wird für alle Anwendungen registriert !");
}

QString MainSetup_RegisteredNone()
{
    return QStringLiteral("Der \"Windows Standard\" Stil wurde registriert.") + QLatin1String(kRestartAll);
}

QString MainSetup_RegisteredStyle()
{
    return QStringLiteral("Der neue Stil wurde registriert.") + QLatin1String(kRestartAll);
}

void MainSetup_WriteError(const QString& path)
{
    VLMessageDlg(GetCnvError(CNV_ERR_WRITE) + QStringLiteral("\r\n") + path, mtError, {mbOK}, 0);
}

bool MainSetup_EraseFile(const QString& path)
{
    // Turns the exception into a message box and a result. Only EInOutError is caught here, so an
    // exception of another kind reaches the caller.
    try {
        EraseFile(path);
        return true;
    } catch (const EInOutError&) {
        VLMessageDlg(QStringLiteral("Die Datei\r\n") + path + QString::fromUtf8("\r\nkonnte nicht gelöscht werden."),
                     mtError, {mbOK}, 0);
        return false;
    }
}

QString MainSetup_FormatPath(const QString& chosen)
{
    // suffix() is the text after the last dot: "Feld.lfw" and "a.b.LFW" are kept, while "Feld"
    // becomes "Feld.LFW" and "Feld.txt" becomes "Feld.txt.LFW".
    if (QFileInfo(chosen).suffix().compare(QLatin1String("lfw"), Qt::CaseInsensitive) == 0)
        return chosen;
    return chosen + QStringLiteral(".LFW");
}

void MainSetup_FormatExists(const QString& path)
{
    // The name is shown in capitals, as the format lists show their files.
    VLMessageDlg(QStringLiteral("Die Datei ") + path.toUpper() + QStringLiteral(" existiert bereits.") +
                     QStringLiteral("\r\n") +
                     QStringLiteral("Bitte geben Sie einen anderen Dateinamen an."),
                 mtError, {mbOK}, 0);
}

QString MainSetup_PickNewFormat(const QString& title, const QString& filter, const QString& folder)
{
    TVLFileRequest request;
    request.Title = title;
    request.Folder = folder;
    request.Filters = {filter};
    request.DefaultSuffix = QStringLiteral("LFW");
    request.Save = true;
    // A taken name is refused with the format's own message, never overwritten.
    request.OverwritePrompt = false;
    const QString chosen = VLPickFile(request);
    if (chosen.isEmpty())
        return QString();
    const QString path = MainSetup_FormatPath(chosen);
    // The test uses the completed path, since a chosen "Feld" may be free while "Feld.LFW" exists.
    // After the message the picker is not opened again; the caller gets the same empty result as
    // for a cancel.
    if (VL_IsFile(path)) {
        MainSetup_FormatExists(path);
        return QString();
    }
    return path;
}
