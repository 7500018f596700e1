// The conversion-format card of the basic settings dialog ("Konvertierungs-Formate"):
// the user format files of the setup folder, and buttons to create, edit, copy and
// delete them through the format editor; every change is written at once. The suite
// ships no formats, so an empty list tells the operator how to make one.
#pragma once

#include <QString>
#include <QWidget>
#include <vector>

#include "VLCnvIniFile.h"

class QLabel;
class QListWidget;
class QPushButton;
class TCnvEditDlgForm;
class TVLEnv;

class TSetupFormatsCard : public QWidget {
    Q_OBJECT
public:
    TSetupFormatsCard(TVLEnv& env, TCnvEditDlgForm* editor, QWidget* parent = nullptr);

    // The formats of the setup folder, read anew (FilesToList).
    void Fill();

    void BtnCnvNewClick();
    void BtnCnvEditClick();
    void BtnCnvCopyClick();
    void BtnCnvEraseClick();

    std::vector<TVLCnvIniListItem> IniFileList;
    QString LfwPath;
    QListWidget* IniFileListBox;
    QPushButton* BtnCnvNew;
    QPushButton* BtnCnvEdit;
    QPushButton* BtnCnvCopy;
    QPushButton* BtnCnvErase;
    // Shown while the list is empty: where a format is made.
    QLabel* LabelCnvEmpty;

private:
    void EditEntry(int index);
    void Append(const TVLCnvIniListItem& item);
    void EnableButtons(bool any);

    TVLEnv& fEnv;
    TCnvEditDlgForm* fEditor;
};
