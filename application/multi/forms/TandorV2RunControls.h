// The controls the program makes at run time on the pages of the main window: panels,
// labels and lines placed on an owner or on another such control, found again by name,
// recoloured, retexted, moved and freed with everything on them. The value panels of
// the overview desktop are dragged with the left button (inside their page) and open
// their menu of per-panel actions on the right button.
#pragma once

#include <QHash>
#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QString>
#include <functional>

#include "TandorV2View.h"

class QWidget;

namespace TandorV2 {

class TRunControls : public QObject {
    Q_OBJECT
public:
    explicit TRunControls(QObject* AParent = nullptr) : QObject(AParent) {}

    // The widget a run-time control goes on for each owner.
    void SetOwner(TOwner AOwner, QWidget* AWidget) { fOwners.insert(int(AOwner), AWidget); }
    QWidget* Owner(TOwner AOwner) const { return fOwners.value(int(AOwner)); }

    QWidget* Create(TOwner AOwner, const TRunControl& AControl);
    QWidget* Find(const QString& AName) const;
    void Free(const QString& AName);
    void SetText(const QString& AName, const QString& AText);
    void SetColors(const QString& AName, TColor ABack, TColor AFont);
    void Move(const QString& AName, const QPoint& APos);

    // A left press on a draggable panel (its name), and a per-panel action chosen.
    std::function<void(const QString&)> OnPress;
    std::function<void(const QString&)> OnAction;

protected:
    bool eventFilter(QObject* AWatched, QEvent* AEvent) override;

private:
    QHash<int, QWidget*> fOwners;
    QHash<QString, QPointer<QWidget>> fControls;
    QHash<QWidget*, TRunControl> fSpecs;
    QPointer<QWidget> fDragged;
    QPoint fGrab;
};

}  // namespace TandorV2
