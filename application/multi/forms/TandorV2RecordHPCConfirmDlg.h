// The confirmation "Bitte bestätigen" before a recording is programmed: the summary of
// the write block and whether the stored depth references and measuring-point data of
// the probes are to be cleared.
#pragma once

#include <QDialog>

class QCheckBox;
class QPlainTextEdit;
class QPushButton;
class TVLTarget_WDLV2;

namespace TandorV2 {

class TRecordHPCConfirmDlgForm : public QDialog {
    Q_OBJECT
public:
    explicit TRecordHPCConfirmDlgForm(QWidget* AParent = nullptr);

    int Execute(const TVLTarget_WDLV2& ATarget, bool& AClearTOCx, bool& AClearPBx);

    QCheckBox* CheckBoxClearTOCx = nullptr;
    QCheckBox* CheckBoxClearPBx = nullptr;
    QPlainTextEdit* Memo = nullptr;
    QPushButton* BtnOK = nullptr;
    QPushButton* BtnCancel = nullptr;
};

}  // namespace TandorV2
