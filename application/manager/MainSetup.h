// What the basic settings dialog edits, without its window: the folders and programs
// of the environment with their labels, pickers and questions, the tool-bar choices,
// taking the values over into the environment, and the lines of its format and
// project lists.
#pragma once

#include <QString>
#include <QStringList>
#include <vector>

#include "VLCnvIniFile.h"
#include "VLEnv.h"

// A folder of the folder card.
struct TMainSetupFolder {
    const char* Label;      // UTF-8, with its accelerator
    const char* Edit;       // object name of the edit
    const char* Button;     // object name of its "..." button
    QString TVLEnv::*Field;
    const char* Title;      // the folder picker's title
    const char* Question;   // asked at closing when the folder is missing
    const char* ErrorHead;  // first line of the error when it cannot be created
};
// In the card's order: setup, data, temporary, text, styles.
const std::vector<TMainSetupFolder>& MainSetupFolders();
// The order in which closing checks them (positions in MainSetupFolders).
const std::vector<int>& MainSetupFolderCheckOrder();

// A program of the program card.
struct TMainSetupProgram {
    const char* Label;
    const char* Edit;
    const char* Button;
    QString TVLEnv::*Field;
    bool NoStartFolder;  // the picker opens without a start folder
};
const std::vector<TMainSetupProgram>& MainSetupPrograms();

// A tool-bar setting of the symbol card: its combo box, label, entries and field.
struct TMainSetupToolBar {
    const char* Combo;
    const char* Label;
    QStringList Items;
    qint32 TVLEnv::*Field;
};
const std::vector<TMainSetupToolBar>& MainSetupToolBars();

// What the folder, program and symbol cards hold, in the tables' order.
struct TMainSetupValues {
    QStringList Folders;
    QStringList Programs;
    int ColorGroup = 1;
    QList<int> ToolBars;
};
TMainSetupValues MainSetup_ValuesOf(const TVLEnv& env);
// Takes the values into the environment (folders ending in "/") and writes its SETUP
// values; false when the settings could not be written.
bool MainSetup_TakeOver(TVLEnv& env, const TMainSetupValues& values);

// The colour radio button of a colour group: 0 orange, 1 blue, any other green.
int MainSetup_ColorButton(int colorGroup);

// "FILE.LFW - Name", one line of the format list.
QString MainSetup_FormatLine(const TVLCnvIniListItem& item);

// The question, the message and the texts of the style card's registering.
QString MainSetup_RegisterQuestion(const QString& styleName);
QString MainSetup_RegisteredNone();
QString MainSetup_RegisteredStyle();

// The error box of a file that could not be written ("Fehler beim Schreiben der Datei").
void MainSetup_WriteError(const QString& path);
// Deletes a file of a list; false, after an error box, when it cannot be deleted.
bool MainSetup_EraseFile(const QString& path);
// A format file's path as chosen, with ".LFW" appended unless it ends in ".lfw" in any
// case (only those are listed as formats).
QString MainSetup_FormatPath(const QString& chosen);
// The error box of a new format file whose name is taken.
void MainSetup_FormatExists(const QString& path);
// The save picker for a new format file, opened in the folder with no name proposed:
// the path chosen (as MainSetup_FormatPath gives it); empty when cancelled, and also,
// after the error box, when that file exists: a format is never overwritten this way.
QString MainSetup_PickNewFormat(const QString& title, const QString& filter, const QString& folder);
