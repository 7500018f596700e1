// The resume dialog "Aufzeichnung fortsetzen": at once or at a local moment, which the
// logger gets as a Limn time in UTC.
#pragma once

#include <QDialog>

class QDateEdit;
class QPushButton;
class QRadioButton;
class QTimeEdit;
class TVLTarget_WDLV2;

namespace TandorV2 {

class TStartDlgForm : public QDialog {
    Q_OBJECT
public:
    explicit TStartDlgForm(QWidget* AParent = nullptr);

    // On OK Start holds the moment (0: at once); otherwise it keeps its value.
    int Execute(const TVLTarget_WDLV2& ATarget);

    qint32 Start = 0;
    QRadioButton* RadioStartNow = nullptr;
    QRadioButton* RadioStartAt = nullptr;
    QDateEdit* EditStartDate = nullptr;
    QTimeEdit* EditStartTime = nullptr;
    QPushButton* BtnOK = nullptr;
    QPushButton* BtnCancel = nullptr;

private:
    void OKClick();
};

}  // namespace TandorV2
