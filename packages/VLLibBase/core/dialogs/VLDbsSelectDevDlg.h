// The modal list of the device table for choosing one device or marking several; the
// two components VLDbsSelectDevSingle and VLDbsSelectDev run it.
#pragma once

#include <QDialog>
#include <QList>

#include "VLDbsGrid.h"

class QFrame;
class QLabel;
class QPushButton;
class QTimer;
class QToolButton;
class TVLDataSetModel;
class TVLDbsModul;

class TVLDbsSelectDevDlgForm : public QDialog {
    Q_OBJECT
public:
    TVLDbsSelectDevDlgForm(QWidget* owner, TVLDbsModul* dbs);

    // Caption, header text and OK text; the skip button shown (height 468) or hidden
    // (428); one or several rows may be marked. OK starts enabled only with records.
    void SetData(const QString& caption, const QString& header, bool withSkip, bool multiSelect, const QString& okText);

    void FormShow();
    // OK is enabled exactly while at least one row is marked (every 500 ms while shown).
    void SelectTimerTimer();
    void DBGridDevDblClick();
    void DBGridDevTitleClick(int column);
    // The marked device records (bookmarks of the device table), in grid order.
    QList<quint64> SelectedRecords() const;

    void reject() override;

    QFrame* PanelHeader;
    QLabel* LabelHeader;
    QTimer* SelectTimer;
    TVLDbsGrid* DBGridDev;
    QPushButton* BtnCancel;
    QPushButton* BtnOK;
    TVLDbsNavigator* DBNavigatorDev;
    QToolButton* NavFirst;
    QToolButton* NavPrior;
    QToolButton* NavNext;
    QToolButton* NavLast;
    QPushButton* BtnSkip;
    TVLDbsModul* fDbs;

protected:
    void showEvent(QShowEvent* e) override;
    void hideEvent(QHideEvent* e) override;

private:
    TVLDataSetModel* fModel;
};
