// The multi-channel logger program: its main window and the message service of a
// program with windows.
#include <QApplication>
#include <clocale>

#include "TandorV2Decl.h"
#include "TandorV2MainForm.h"
#include "VLFontSubst.h"
#include "VLFormFont.h"
#include "VLMessageDialog.h"
#include "VLProgramApp.h"

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    std::setlocale(LC_NUMERIC, "C");
    QApplication::setApplicationName(QString(TandorV2::ApplicationName));
    VLSetUpProgram(TandorV2::Title());
    QApplication::setOrganizationName(QStringLiteral("Velmora"));
    VLApplyFormFont();
    VLInstallFontSubstitutions();

    TVLDialogMessages messages;
    VLSetMessageService(&messages);

    TandorV2::TMainForm window;
    window.show();
    return app.exec();
}
