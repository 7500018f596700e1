// The frame of every program's main(): the application object with the suite's names,
// the C number locale the C libraries format with, the forms' face, and the message
// and picker services of a program with windows, in force while the object lives.
#pragma once

#include <QApplication>
#include <QString>

#include "VLMessageDialog.h"
#include "VLPickerDialogs.h"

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
