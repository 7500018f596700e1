/*
 * Centres dialogs through an event filter on the application object. Once installed, the filter
 * passes each dialog shown as a window to VLPlaceDialog, which picks the area and the screen and
 * leaves the arithmetic to VLCentredPos. The position given is kept in a property of the dialog,
 * so that a later show can tell it from a move made elsewhere.
 */
#include "VLDialogPlacement.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QScreen>
#include <QVariant>
#include <algorithm>

namespace {

constexpr char PLACED_AT[] = "vlPlacedAt";

class TDialogPlacer : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show && watched->isWidgetType()) {
            auto* w = static_cast<QWidget*>(watched);
            if (w->isWindow() && qobject_cast<QDialog*>(w))
                VLPlaceDialog(w);
        }
        return QObject::eventFilter(watched, event);
    }
};

}  // namespace

QPoint VLCentredPos(const QRect& area, const QSize& frame, const QRect& available)
{
    QPoint p(area.x() + (area.width() - frame.width()) / 2, area.y() + (area.height() - frame.height()) / 2);
    if (available.isValid()) {
        // right() is the last pixel inside, hence the + 1. A frame 400 wide on an area 600 wide at
        // x = -200 would start at -100; a screen from 0 to 1919 moves it to 0. The max comes last,
        // so a frame wider than the screen keeps its left edge in sight.
        p.setX(std::max(available.left(), std::min(p.x(), available.right() + 1 - frame.width())));
        p.setY(std::max(available.top(), std::min(p.y(), available.bottom() + 1 - frame.height())));
    }
    return p;
}

void VLPlaceDialog(QWidget* dialog)
{
    if (!dialog)
        return;
    // A dialog moved by its code (or by the operator) since this placed it keeps its place.
    const QVariant placed = dialog->property(PLACED_AT);
    // A dialog still where it was put is centred anew at its next show, as its parent may have
    // moved.
    const bool ours = placed.isValid() && placed.toPoint() == dialog->pos();
    if (dialog->testAttribute(Qt::WA_Moved) && !ours)
        return;
    QWidget* parent = dialog->parentWidget() ? dialog->parentWidget()->window() : nullptr;
    QScreen* screen = parent ? parent->screen() : dialog->screen();
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect available = screen->availableGeometry();
    const QRect area = parent && parent->isVisible() ? parent->frameGeometry() : available;
    const QSize frame = dialog->frameGeometry().size();
    // The move also keeps QDialog's own centring, which runs after this and takes a
    // parent not shown yet for placed, from undoing it.
    dialog->move(VLCentredPos(area, frame, available));
    dialog->setProperty(PLACED_AT, dialog->pos());
}

void VLPlaceDialogsOnParents()
{
    QCoreApplication* app = QCoreApplication::instance();
    // The object name marks an earlier call; the application owns the placer.
    if (!app || app->findChild<QObject*>(QStringLiteral("VLDialogPlacer"), Qt::FindDirectChildrenOnly))
        return;
    auto* placer = new TDialogPlacer(app);
    placer->setObjectName(QStringLiteral("VLDialogPlacer"));
    app->installEventFilter(placer);
}
