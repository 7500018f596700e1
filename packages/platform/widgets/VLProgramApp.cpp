/*
 * Makes the application object first, then sets up what depends on it, and registers its own two
 * services by pointer; the destructor withdraws them while both still exist.
 */
#include "VLProgramApp.h"

#include "VLFormFont.h"
#include <clocale>

#include "VLDialogPlacement.h"
#include "VLProgramTitle.h"
#include "VLQtTranslations.h"

void VLSetUpProgram(const QString& title)
{
    VLSetProgramTitle(title);
    VLInstallQtTranslations();
    VLPlaceDialogsOnParents();
}

TVLProgramApp::TVLProgramApp(int& argc, char** argv, const QString& name, const QString& displayName)
    : App(argc, argv)
{
    // Must follow the construction of App: on Unix QApplication adopts the user's locale, and a
    // German one would print 1.5 as "1,5".
    std::setlocale(LC_NUMERIC, "C");
    QApplication::setApplicationName(name);
    VLSetUpProgram(displayName);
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
