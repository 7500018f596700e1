// The page header of the overview, desktop and logger pages: the recording status in
// its colours, records contained, control kind and value, measuring field and point,
// recording name and number, next measurement, countdown, the logger's clock, its name
// and serial number. The main window keeps three and writes every value to all three.
#pragma once

#include <QFrame>

#include "TandorV2View.h"

class QLabel;

namespace TandorV2 {

class THeaderPanel : public QFrame {
    Q_OBJECT
public:
    // APrefix names the labels ("TabHPC", "TabMain", "TabWDL").
    THeaderPanel(const QString& APrefix, QWidget* AParent = nullptr);
    void Show(const THeaderView& AHeader);

    QLabel* Status = nullptr;
    QLabel* NumOfRec = nullptr;
    QLabel* CtrlKind = nullptr;
    QLabel* CtrlValue = nullptr;
    QLabel* TSName = nullptr;
    QLabel* MPName = nullptr;
    QLabel* RecName = nullptr;
    QLabel* RecNumber = nullptr;
    QLabel* Next = nullptr;
    QLabel* Countdown = nullptr;
    QLabel* Systime = nullptr;
    QLabel* NameID = nullptr;
    QLabel* SerialID = nullptr;
};

}  // namespace TandorV2
