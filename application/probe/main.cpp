// The probe program: its main window, the message and picker services of a program
// with windows, and SIGTERM closing it like its close box.
#include <QApplication>
#include <clocale>

#include "MainUnit.h"
#include "ProbeTerminate.h"
#include "VLFontSubst.h"
#include "VLFormFont.h"
#include "VLMessageDialog.h"
#include "VLPickerDialogs.h"
#include "VLProgramApp.h"

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    std::setlocale(LC_NUMERIC, "C");
    QApplication::setApplicationName(QStringLiteral("LimnexVk.Probe"));
    VLSetUpProgram(QStringLiteral("Limnex Vk Multi-Sonden / KDL"));
    QApplication::setOrganizationName(QStringLiteral("Velmora"));
    VLApplyFormFont();
    VLInstallFontSubstitutions();

    TVLDialogMessages messages;
    VLSetMessageService(&messages);
    TVLDialogPicker picker;
    VLSetPicker(&picker);

    TMainForm window;
    TProbeTerminate terminate([&window] { window.Core().RequestClose(); });
    window.show();
    return app.exec();
}
