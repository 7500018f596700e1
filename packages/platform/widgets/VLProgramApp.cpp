#include "VLProgramApp.h"

#include <QFont>
#include <clocale>

TVLProgramApp::TVLProgramApp(int& argc, char** argv, const QString& name, const QString& displayName)
    : App(argc, argv)
{
    std::setlocale(LC_NUMERIC, "C");
    QApplication::setApplicationName(name);
    QApplication::setApplicationDisplayName(displayName);
    QApplication::setOrganizationName(QStringLiteral("Velmora"));
    QFont font = QApplication::font();
    font.setPointSize(9);
    QApplication::setFont(font);
    VLSetMessageService(&fMessages);
    VLSetPicker(&fPicker);
}

TVLProgramApp::~TVLProgramApp()
{
    VLSetMessageService(nullptr);
    VLSetPicker(nullptr);
}
