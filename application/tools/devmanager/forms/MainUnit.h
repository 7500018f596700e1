// The device database program's start and end: the stored style, the database of the
// setup folder, the one modal manager window, centred on the screen, and the tables
// written when it closes. The program has no window of its own.
#pragma once

#include <QObject>
#include <memory>

#include "DevManager.h"

class TToolStyle;
class TVLDbsManagerForm;

class TMainForm : public QObject {
    Q_OBJECT
public:
    explicit TMainForm(const TVLCommandLine& commandLine = TVLCommandLine::OfApplication(), QObject* parent = nullptr);
    ~TMainForm() override;

    TDevManager& Core() { return fCore; }
    // Loads the database, runs the manager window and writes what is not yet written;
    // the program's exit code.
    int Run();
    // The manager window while it is open.
    TVLDbsManagerForm* Manager() const { return fManager; }

private:
    TDevManager fCore;
    std::unique_ptr<TToolStyle> fStyle;
    TVLDbsManagerForm* fManager = nullptr;
};
