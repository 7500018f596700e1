// The two-channel probe's program: the probe program's main window on the variant of
// this probe, the message and picker services of a program with windows, and SIGTERM
// closing it like its close box.
#include <QApplication>
#include <clocale>

#include "KestroDialogForms.h"
#include "KestroPagesForm.h"
#include "KestroVariant.h"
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
    QApplication::setApplicationName(QStringLiteral("LimnexVk.Kestro"));
    VLSetUpProgram(QStringLiteral("Limnex Vk KESTRO Sonden"));
    QApplication::setOrganizationName(QStringLiteral("Velmora"));
    VLApplyFormFont();
    VLInstallFontSubstitutions();

    TVLDialogMessages messages;
    VLSetMessageService(&messages);
    TVLDialogPicker picker;
    VLSetPicker(&picker);

    TMainForm window(TVLCommandLine::OfApplication(), std::make_shared<const TKestroVariant>());
    KestroUseDialogs(window);
    KestroUsePages(window);
    TProbeTerminate terminate([&window] { window.Core().RequestClose(); });
    window.show();
    return app.exec();
}
