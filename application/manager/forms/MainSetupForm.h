// The basic settings dialog ("Limnex Vk Einstellungen"): what all programs of the
// suite share, on one card per topic behind a column of navigation buttons: folders,
// program paths, the window style, accent colour and tool bars, and the lists of
// measurement tables, conversion formats and projects. Folders, programs and tool bars
// are taken over together and take effect at the next start; the style card and the
// three lists write at once.
#pragma once

#include <QDialog>
#include <QList>
#include <memory>

#include "VLTicker.h"

class QAction;
class QButtonGroup;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QStackedWidget;
class TCnvEditDlgForm;
class TProjectItemForm;
class TSetupFormatsCard;
class TSetupProjectsCard;
class TSetupTablesCard;
class TVLEnv;
class TVLStyles;

class TMainSetupForm : public QDialog {
    Q_OBJECT
public:
    TMainSetupForm(TVLEnv& env, TVLStyles& styles, TCnvEditDlgForm* cnvEdit, TProjectItemForm* projectItem,
                   TVLTickerFactory tickers = VLMakeQtTicker, QWidget* parent = nullptr);
    ~TMainSetupForm() override;

    bool bIsChanged = false;
    bool bIsStart = false;
    int iStyleItemIndex = 0;
    int iViewItemIndex = -1;

    // ---- Actions and handlers ----
    void FormShow();
    // False when the settings store refused the values: the operator was told, and the
    // dialog keeps them as changed so nothing typed is lost.
    bool AcceptChangesExecute();
    void ActionCloseExecute();
    void StylePreviewExecute();
    void SetStyleExecute();
    void CheckStyles();
    void ListBoxStylesClick();
    void DelayTimerTimer();
    // The "..." buttons of the folder and program cards, by their row.
    void BtnPathClick(int folder);
    void BtnExeClick(int program);
    // A colour radio button: 0 orange, 1 blue, 2 green.
    void RadioColorClick(int group);
    // Whether the five folders exist, asking to create each missing one; false keeps
    // the dialog open.
    bool FolderCheck();

    QStackedWidget* CardPanel;
    QWidget* CardPath;
    QWidget* CardStyles;
    QWidget* CardMesTable;
    QWidget* CardExecutables;
    QWidget* CardCnv;
    QWidget* CardProject;
    QWidget* CardSymbols;
    QList<QPushButton*> NavButtons;
    QList<QLineEdit*> FolderEdits;
    QList<QLineEdit*> ProgramEdits;
    QButtonGroup* GroupColor;
    QList<QComboBox*> ToolBarCombos;
    QLabel* LabelActualStyle;
    QLabel* LabelRegStyle;
    QListWidget* ListBoxStyles;
    QPushButton* BtnCancel;
    TSetupTablesCard* TablesCard;
    TSetupFormatsCard* FormatsCard;
    TSetupProjectsCard* ProjectsCard;
    std::unique_ptr<IVLTicker> DelayTimer;

    QAction* Action(const char* name) const;

public slots:
    // Only a close with OK checks the folders; any other end drops a colour that was
    // clicked but not taken over.
    void done(int result) override;
    void reject() override;

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void CreateActions();
    void FitStyleColumns();
    QWidget* MakePathCard();
    QWidget* MakeExecutablesCard();
    QWidget* MakeSymbolsCard();
    QWidget* MakeStylesCard();
    QWidget* MakeCardPanel();
    void DropColor();

    TVLEnv& fEnv;
    TVLStyles& fStyles;
    TCnvEditDlgForm* fCnvEdit;
    TProjectItemForm* fProjectItem;
    int fColorGroupAtStart = 1;
};
