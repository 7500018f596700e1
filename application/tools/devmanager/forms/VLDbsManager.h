// The manager window of the device database ("Geräte und Verbindungen"): the page of
// all devices and the page of the access points with the devices assigned to the
// current one, the buttons that create, edit, delete, assign and unassign, and
// "Manager schließen". Every change goes through the program's core, which writes it
// to its file at once.
#pragma once

#include <QDialog>

class QLabel;
class QPushButton;
class QTabWidget;
class QTableView;
class TDbsLinksModel;
class TDevManager;
class TVLDataSetModel;
class TVLDbsEditAP;
class TVLDbsEditDev;
class TVLDbsGrid;
class TVLDbsNavigator;
class TVLDbsSelectDev;

class TVLDbsManagerForm : public QDialog {
    Q_OBJECT
public:
    TVLDbsManagerForm(QWidget* owner, TDevManager& core);

    // ---- Actions of the buttons and double clicks
    void NewDevExecute();
    void EditDevExecute();
    void DeleteDevExecute();
    void NewAPExecute();
    void EditAPExecute();
    void DeleteAPExecute();
    void AssignExecute();
    void UnassignExecute();

    // ---- What the pages show and allow, after every move and change
    void RefreshDevPage();
    void RefreshAPPage();
    // The device of the links grid's current row (its first row when none is current).
    quint64 CurrentLink() const;

    TVLDbsEditAP* EditAP;
    TVLDbsEditDev* EditDev;
    TVLDbsSelectDev* SelectDev;

    QTabWidget* PageControl;
    QWidget* TabDevice;
    QWidget* TabAP;
    QLabel* LabelDevHeader;
    TVLDbsGrid* DBGridDev;
    TVLDbsNavigator* DBNavigatorDev;
    QPushButton* BtnNewDev;
    QPushButton* BtnEditDev;
    QPushButton* BtnDeleteDev;

    TVLDbsGrid* DBGridAP;
    TVLDbsNavigator* DBNavigatorAP;
    QLabel* LabelAPInfo;
    QLabel* LabelAPLocation;
    QWidget* PanelCOM;
    QLabel* LabelCOM;
    QWidget* PanelIP;
    QLabel* LabelIP;
    QLabel* LabelPort;
    QPushButton* BtnNewAP;
    QPushButton* BtnEditAP;
    QPushButton* BtnDeleteAP;
    QLabel* LabelLinksHeader;
    QTableView* DBGridLinks;
    TDbsLinksModel* LinksModel;
    QLabel* LabelNoLinks;
    QPushButton* BtnAssign;
    QPushButton* BtnUnassign;
    QPushButton* BtnClose;

protected:
    void showEvent(QShowEvent* e) override;

private:
    QWidget* CreateDevicePage();
    QWidget* CreateAPPage();
    TDevManager& fCore;
    TVLDataSetModel* fDevModel;
    TVLDataSetModel* fAPModel;
    TVLDataSetModel* fLinkSource;
    bool fAssigning = false;  // the device table offers other access points' devices
};
