/*
 * Steps the number in an edit field by arrow clicks and by the Up and Down keys, which an event
 * filter on the field catches. The field holds the only copy of the number: a step reads it,
 * clamps it to the range, adds the step and writes the result back, clamped again.
 */
#include "VLUpDown.h"

#include <QKeyEvent>
#include <QToolButton>
#include <QVBoxLayout>

#include "VLEditComp.h"

TVLUpDown::TVLUpDown(QWidget* parent) : QWidget(parent)
{
    BtnUp = new QToolButton(this);
    BtnUp->setObjectName(QStringLiteral("BtnUp"));
    BtnUp->setArrowType(Qt::UpArrow);
    BtnDown = new QToolButton(this);
    BtnDown->setObjectName(QStringLiteral("BtnDown"));
    BtnDown->setArrowType(Qt::DownArrow);
    for (QToolButton* b : {BtnUp, BtnDown}) {
        b->setAutoRepeat(true);
        // A click on an arrow leaves the keyboard focus where it was.
        b->setFocusPolicy(Qt::NoFocus);
        b->setFixedSize(16, 11);
    }
    connect(BtnUp, &QToolButton::clicked, this, [this] { StepBy(1); });
    connect(BtnDown, &QToolButton::clicked, this, [this] { StepBy(-1); });
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(BtnUp);
    column->addWidget(BtnDown);
    setFixedSize(16, 22);
}

TVLUpDown::TVLUpDown(QWidget* parent, TVLEdit* edit, int min, int max) : TVLUpDown(parent)
{
    setObjectName(edit->objectName() + QStringLiteral("Spin"));
    SetAssociate(edit);
    SetRange(min, max);
}

void TVLUpDown::SetAssociate(TVLEdit* edit)
{
    if (fEdit)
        fEdit->removeEventFilter(this);
    fEdit = edit;
    if (fEdit)
        fEdit->installEventFilter(this);
}

void TVLUpDown::SetRange(int min, int max)
{
    // Ends given the wrong way round are swapped, because qBound needs the lower one first.
    fMin = qMin(min, max);
    fMax = qMax(min, max);
}

int TVLUpDown::Position() const
{
    return fEdit ? qBound(fMin, fEdit->ValueInteger(), fMax) : fMin;
}

void TVLUpDown::SetPosition(int position)
{
    if (fEdit)
        fEdit->SetInteger(qBound(fMin, position, fMax));
}

void TVLUpDown::StepBy(int steps)
{
    if (!fEdit || !fEdit->isEnabled() || !isEnabled())
        return;
    // With a range of 0 to 100 and 150 in the field, a step down gives 99, as the position already
    // reads as 100.
    SetPosition(Position() + steps);
}

bool TVLUpDown::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == fEdit && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Up || key == Qt::Key_Down) {
            StepBy(key == Qt::Key_Up ? 1 : -1);
            // The key is consumed even when the number could not move, so the field never handles
            // it.
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}
