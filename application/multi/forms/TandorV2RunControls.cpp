/*
 * Creates labels, panels and lines at run time from descriptions and manages them by name. Create
 * registers a widget in two maps, by name for Find and the setters, and by widget pointer with its
 * description for the event filter; Free has to clear both. The filter moves draggable controls
 * with the left button and shows their context menus, and reports to the owner through the OnPress
 * and OnAction callbacks. A control placed on another needs that one to be created first.
 */
#include "TandorV2RunControls.h"

#include <QContextMenuEvent>
#include <QFrame>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>

#include "VLFontSubst.h"

namespace TandorV2 {

namespace {

Qt::Alignment alignmentOf(int ATextAlign)
{
    switch (ATextAlign) {
    case 1: return Qt::AlignRight | Qt::AlignVCenter;
    case 2: return Qt::AlignCenter;
    default: return Qt::AlignLeft | Qt::AlignVCenter;
    }
}

void paint(QWidget* AWidget, TColor ABack, TColor AFont, bool ATransparent)
{
    QPalette pal = AWidget->palette();
    pal.setColor(QPalette::Window, VLColorToQColor(ABack, pal));
    pal.setColor(QPalette::WindowText, VLColorToQColor(AFont, pal));
    AWidget->setPalette(pal);
    // A transparent control leaves its background unfilled, so its parent shows through.
    AWidget->setAutoFillBackground(!ATransparent);
}

}  // namespace

QWidget* TRunControls::Create(TOwner AOwner, const TRunControl& AControl)
{
    // An empty parent name means the owner's widget. A name that is not found ends the call before
    // an existing control of the same name is removed.
    QWidget* parent = AControl.Parent.isEmpty() ? Owner(AOwner) : Find(AControl.Parent);
    if (!parent)
        return nullptr;
    // Names are unique: creating one again replaces the old control, together with whatever was
    // placed on it.
    Free(AControl.Name);
    QWidget* w = nullptr;
    if (AControl.Kind == TRunControl::Bevel) {
        auto* line = new QFrame(parent);
        line->setFrameShape(QFrame::HLine);
        line->setFrameShadow(QFrame::Sunken);
        w = line;
    } else {
        auto* label = new QLabel(AControl.Caption, parent);
        label->setAlignment(alignmentOf(AControl.TextAlign) |
                            (AControl.Kind == TRunControl::Label ? Qt::AlignTop : Qt::Alignment()));
        label->setWordWrap(AControl.WordWrap);
        label->setContentsMargins(AControl.Kind == TRunControl::Panel ? 2 : 0, 0, 0, 0);
        w = label;
    }
    w->setObjectName(AControl.Name);
    w->setGeometry(AControl.Geometry);
    QFont f = w->font();
    if (!AControl.FontName.isEmpty())
        f.setFamily(VLSubstituteFontFamily(AControl.FontName));
    f.setPointSize(AControl.FontSize);
    f.setBold(AControl.Bold);
    w->setFont(f);
    if (!AControl.Hint.isEmpty())
        w->setToolTip(AControl.Hint);
    paint(w, AControl.Back, AControl.Font, AControl.Transparent);
    // The parts of a dragged panel let the panel have the mouse.
    for (QWidget* p = parent; p && fSpecs.contains(p); p = p->parentWidget())
        if (fSpecs.value(p).Draggable) {
            // The walk goes up through the controls made here and stops at the first other widget.
            // A label on a draggable panel thus lets the press through, and the panel can be
            // grabbed at the label too.
            w->setAttribute(Qt::WA_TransparentForMouseEvents);
            break;
        }
    if (AControl.Draggable || !AControl.MenuActions.isEmpty())
        w->installEventFilter(this);
    fControls.insert(AControl.Name, w);
    fSpecs.insert(w, AControl);
    // A child added to a parent that is already visible stays hidden until it is shown.
    w->show();
    return w;
}

QWidget* TRunControls::Find(const QString& AName) const
{
    return fControls.value(AName).data();
}

void TRunControls::Free(const QString& AName)
{
    QWidget* w = Find(AName);
    fControls.remove(AName);
    if (!w)
        return;
    // Everything placed on it goes with it.
    for (auto it = fControls.begin(); it != fControls.end();) {
        QWidget* c = it.value().data();
        // Covers descendants at any depth, and entries whose widget is already gone.
        if (!c || w->isAncestorOf(c)) {
            fSpecs.remove(c);
            it = fControls.erase(it);
        } else {
            ++it;
        }
    }
    // The map is keyed by address. A stale entry could be taken for the description of a later
    // widget that gets the same address.
    fSpecs.remove(w);
    if (fDragged == w)
        fDragged = nullptr;
    delete w;
}

void TRunControls::SetText(const QString& AName, const QString& AText)
{
    // A line is a plain frame and no label, so the cast gives null and the call does nothing, as
    // for an unknown name.
    if (auto* l = qobject_cast<QLabel*>(Find(AName)))
        l->setText(AText);
}

void TRunControls::SetColors(const QString& AName, TColor ABack, TColor AFont)
{
    QWidget* w = Find(AName);
    if (!w)
        return;
    paint(w, ABack, AFont, fSpecs.value(w).Transparent);
}

void TRunControls::Move(const QString& AName, const QPoint& APos)
{
    if (QWidget* w = Find(AName))
        w->move(APos);
}

bool TRunControls::eventFilter(QObject* AWatched, QEvent* AEvent)
{
    auto* w = qobject_cast<QWidget*>(AWatched);
    if (!w || !fSpecs.contains(w))
        return QObject::eventFilter(AWatched, AEvent);
    const TRunControl& control = fSpecs[w];
    switch (AEvent->type()) {
    case QEvent::MouseButtonPress: {
        auto* e = static_cast<QMouseEvent*>(AEvent);
        if (e->button() != Qt::LeftButton || !control.Draggable)
            break;
        fDragged = w;
        // Where inside the control it was grabbed; the move step keeps this point under the mouse.
        fGrab = e->position().toPoint();
        w->raise();
        if (OnPress)
            OnPress(control.Name);
        return true;
    }
    case QEvent::MouseMove: {
        auto* e = static_cast<QMouseEvent*>(AEvent);
        if (fDragged != w || !(e->buttons() & Qt::LeftButton))
            break;
        // The position is relative to the control itself, so the difference is the way to go. A
        // control at (100, 50), grabbed at (10, 5) with the mouse now at (30, 25), moves by (20,
        // 20) to (120, 70).
        QPoint to = w->mapToParent(e->position().toPoint() - fGrab);
        if (QWidget* page = w->parentWidget()) {
            to.setX(qBound(0, to.x(), qMax(0, page->width() - w->width())));
            // Sideways the control stays wholly on the page, but its lower half may hang below the
            // edge: with a page height of 400 and a control height of 100, y goes up to 350. qMax
            // keeps the upper bound from falling below 0 when the control is larger than the page.
            to.setY(qBound(0, to.y(), qMax(0, page->height() - w->height() / 2)));
        }
        w->move(to);
        return true;
    }
    case QEvent::MouseButtonRelease:
        if (fDragged == w) {
            fDragged = nullptr;
            return true;
        }
        break;
    case QEvent::ContextMenu: {
        if (control.MenuActions.isEmpty())
            break;
        QMenu menu;
        // Drops the first six characters, the length of PANEL_, so PANEL_X1 gives MENU_X1.
        menu.setObjectName(QStringLiteral("MENU_") + control.Name.mid(QStringLiteral("PANEL_").size()));
        for (int i = 0; i < control.MenuActions.size(); ++i) {
            // An empty action name stands for a separator. It still takes up an index, so the
            // captions need an entry at that place too.
            if (control.MenuActions[i].isEmpty()) {
                menu.addSeparator();
                continue;
            }
            QAction* a = menu.addAction(control.MenuCaptions.value(i));
            a->setObjectName(control.MenuActions[i]);
        }
        QAction* chosen = menu.exec(static_cast<QContextMenuEvent*>(AEvent)->globalPos());
        // exec returns null when the menu is closed without a choice. The name is read while the
        // menu, which owns the action, still exists.
        if (chosen && OnAction)
            OnAction(chosen->objectName());
        return true;
    }
    default: break;
    }
    return QObject::eventFilter(AWatched, AEvent);
}

}  // namespace TandorV2
