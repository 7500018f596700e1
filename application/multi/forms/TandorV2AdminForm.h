// The admin window of the multi-channel logger program ("WDL V2 Admin"), shown beside
// the main window in the service view: the last lines of the trace file, refreshed every
// second, and the bar of the last exchange with the logger (action, command, resets,
// faulty packets).
#pragma once

#include <QWidget>
#include <memory>

#include "VLTicker.h"

class QLabel;
class QPlainTextEdit;

namespace TandorV2 {

class TAdminForm : public QWidget {
    Q_OBJECT
public:
    TAdminForm(TVLTickerFactory ATickers, QWidget* AParent = nullptr);

    // The trace file shown.
    void SetTraceFile(const QString& APath) { mTraceFilename = APath; }
    // Panel 0 the action, 1 the command, 2 the resets, 3 the faulty packets.
    void AdminBarWrite(int APanel, const QString& AText);
    void TimUpdateTimer();

    QPlainTextEdit* MemoTrace = nullptr;
    QLabel* LabelAdminInfo = nullptr;
    QLabel* LabelFilename = nullptr;
    QLabel* AdminBar[5] = {};
    std::unique_ptr<IVLTicker> TimUpdate;

protected:
    void showEvent(QShowEvent* AEvent) override;

private:
    QString mTraceFilename;
};

}  // namespace TandorV2
