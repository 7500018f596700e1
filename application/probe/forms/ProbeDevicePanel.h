// The device panel on the probe page: the controls of a panel layout created on the
// picture column and the page, found again by name for every refresh and freed by name
// before the next build. Buttons trigger the window's actions of their names and follow
// their enabled and visible states.
#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

#include "ProbePanel.h"
#include "ProbeStatusText.h"
#include "ProbeValues.h"

class QAction;
class QWidget;

class TProbeDevicePanel : public QObject {
    Q_OBJECT
public:
    // picture: the picture column; page: the probe page (parent of the column).
    TProbeDevicePanel(QWidget* picture, QWidget* page, std::function<QAction*(const QString&)> action);

    void Build(const TProbePanelLayout& layout);
    // Frees every control of either layout and of the last build by name; names not
    // found are skipped.
    void Clear();
    void SetValues(const TProbeValueView& values);
    void SetLabels(const std::vector<TPanelLabel>& labels);
    // Empties the three status labels.
    void HideStatus();
    void SetText(const QString& name, const QString& text);
    // Caption, hint and image of a button; names not found are skipped.
    void SetButton(const QString& name, const QString& caption, const QString& hint, const QString& image);
    // The control of a name on the column or the page; nullptr when there is none.
    QWidget* Find(const QString& name) const;

private:
    QWidget* Create(const TPanelCtrl& c);

    QWidget* fPicture;
    QWidget* fPage;
    std::function<QAction*(const QString&)> fAction;
    QStringList fBuilt;
};
