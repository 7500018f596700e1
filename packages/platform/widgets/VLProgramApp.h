// The frame of every program's main(): the application object with the suite's names
// and the program's title, the C number locale the C libraries format with, Qt's own
// texts in German, the forms' face, and the message and picker services of a program
// with windows, in force while the object lives.
#pragma once

#include <QApplication>
#include <QString>

#include "VLMessageDialog.h"
#include "VLPickerDialogs.h"

// What every program with windows sets up after making its application object: the
// program's title for message boxes and the About box (not the application's display
// name, which the window system would append to every caption), Qt's own texts in
// German, and dialogs centred on their parents.
void VLSetUpProgram(const QString& title);

class TVLProgramApp {
public:
    // name: the program file's name ("LimnexVk.Calib"); displayName: its title.
    TVLProgramApp(int& argc, char** argv, const QString& name, const QString& displayName);
    ~TVLProgramApp();
    TVLProgramApp(const TVLProgramApp&) = delete;
    TVLProgramApp& operator=(const TVLProgramApp&) = delete;

    int Exec() { return QApplication::exec(); }

    QApplication App;

private:
    TVLDialogMessages fMessages;
    TVLDialogPicker fPicker;
};
