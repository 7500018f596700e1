/*
 * Takes the program from the stored style through loading and the modal window to the exit code.
 */
#include "MainUnit.h"

#include <QGuiApplication>
#include <QScreen>

#include "ToolStyle.h"
#include "VLDbsManager.h"
#include "VLStartupReport.h"

TMainForm::TMainForm(const TVLCommandLine& commandLine, QObject* parent)
    : QObject(parent), fCore(commandLine), fStyle(std::make_unique<TToolStyle>(this))
{
    fStyle->ApplyStored(fCore.ENV);
}

TMainForm::~TMainForm() = default;

int TMainForm::Run()
{
    // A failed load does not end the program: the window still opens, and the core refuses changes
    // to the table concerned.
    fCore.Start();
    if (VLExitAfterStart())
        return 0;
    TVLDbsManagerForm manager(nullptr, fCore);
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        manager.move(screen->availableGeometry().center() - manager.rect().center());
    fManager = &manager;
    manager.exec();
    fManager = nullptr;
    return fCore.Close() ? 0 : 1;
}
