// The page "Sond&en" of the multi-channel logger program: the owner-drawn list of probe
// ports at the left; beside it the page header (measuring point, references, density,
// the three speed buttons), the device-chain picture and the value lines made at run
// time; at the right the well picture and its message. Also the texts of the overview's
// probe-panel headers.
#pragma once

#include <QWidget>
#include <functional>

#include "TandorV2View.h"

class QAction;
class QLabel;
class QListWidget;
class TVLGroundWater;

namespace TandorV2 {

class TPortsPage : public QWidget {
    Q_OBJECT
public:
    TPortsPage(std::function<QAction*(const QString&)> AAction, QWidget* AParent = nullptr);

    QListWidget* List() const { return fList; }
    QWidget* Picture() const { return fPicture; }
    QWidget* Values() const { return fValues; }
    QWidget* ValueParent() const { return fParent; }
    QWidget* Header() const { return fHeader; }
    TVLGroundWater* Water() const { return fWater; }
    QLabel* WaterText() const { return fWaterText; }

    void DrawList(const QStringList& ALines, int ASelected);
    void DrawHeader(const TPortHeaderView& AHeader);
    void DrawWater(const TPortWaterView& AWater);
    // The content's height as the value lines need it.
    void SetContentHeight(int AHeight);

    // The texts of an overview probe panel's header labels on its frame.
    static void DrawAutoHeader(QWidget* APanel, int AIndex, const TPortHeaderView& AHeader);

private:
    void Place();

    QListWidget* fList = nullptr;
    QWidget* fParent = nullptr;
    QWidget* fHeader = nullptr;
    QWidget* fPicture = nullptr;
    QWidget* fValues = nullptr;
    QLabel* fHeaderText[5] = {};
    TVLGroundWater* fWater = nullptr;
    QLabel* fWaterText = nullptr;
    int fContentHeight = 0;
};

}  // namespace TandorV2
