// The page manager of the overview desktop ("Seitenmanager"): one line per page with its
// name and a check for a shown tab, and the entry of a page name ("Name Anzeigeseite",
// at most 24 characters).
#pragma once

#include <QDialog>
#include <vector>

#include "TandorV2Dialogs.h"

class QLineEdit;
class QListWidget;
class QPushButton;

namespace TandorV2 {

class TTabCaptionDlgForm : public QDialog {
    Q_OBJECT
public:
    explicit TTabCaptionDlgForm(QWidget* AParent = nullptr);
    QLineEdit* EditCaption = nullptr;
};

class TTabMainDlgForm : public QDialog {
    Q_OBJECT
public:
    explicit TTabMainDlgForm(QWidget* AParent = nullptr);
    // 1 on OK with the lines as the operator left them.
    int Execute(std::vector<TPageLine>& ALines);
    void BtnNameClick();

    QListWidget* CheckListBoxTabs = nullptr;
    QPushButton* BtnName = nullptr;
    TTabCaptionDlgForm* TabCaptionDlg = nullptr;
};

}  // namespace TandorV2
