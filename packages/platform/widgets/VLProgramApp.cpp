#include "VLProgramApp.h"

#include "VLFormFont.h"
#include <clocale>

TVLProgramApp::TVLProgramApp(int& argc, char** argv, const QString& name, const QString& displayName)
    : App(argc, argv)
{
    std::setlocale(LC_NUMERIC, "C");
    QApplication::setApplicationName(name);
    QApplication::setApplicationDisplayName(displayName);
    QApplication::setOrganizationName(QStringLiteral("Velmora"));
    VLApplyFormFont();
    VLSetMessageService(&fMessages);
    VLSetPicker(&fPicker);
}

TVLProgramApp::~TVLProgramApp()
{
    VLSetMessageService(nullptr);
    VLSetPicker(nullptr);
}
