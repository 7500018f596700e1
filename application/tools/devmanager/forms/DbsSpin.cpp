/*
 * Two small auto-repeating buttons call Step, which reads the field's text, changes the number by
 * one and writes it back within the range.
 */
#include "DbsSpin.h"

#include <QToolButton>
#include <QVBoxLayout>

#include "VLEditComp.h"

TDbsSpin::TDbsSpin(QWidget* parent, TVLEdit* edit, int min, int max)
    : QWidget(parent), fEdit(edit), fMin(min), fMax(max)
{
    setObjectName(edit->objectName() + QStringLiteral("Spin"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto button = [&](Qt::ArrowType arrow, int delta) {
        auto* b = new QToolButton(this);
        b->setArrowType(arrow);
        b->setAutoRepeat(true);
        b->setFixedSize(16, 11);
        // The focus stays in the field while a button is pressed.
        b->setFocusPolicy(Qt::NoFocus);
        connect(b, &QToolButton::clicked, this, [this, delta] { Step(delta); });
        column->addWidget(b);
        return b;
    };
    Up = button(Qt::UpArrow, 1);
    Down = button(Qt::DownArrow, -1);
    setFixedSize(16, 22);
}

void TDbsSpin::SetRange(int min, int max)
{
    // Only later steps use the new range; the text is not changed here.
    fMin = min;
    fMax = max;
}

void TDbsSpin::Step(int delta)
{
    bool ok = false;
    const int now = fEdit->text().trimmed().toInt(&ok);
    // Text that is no number becomes the minimum. In a range of 1 to 4095, 5000 stepped down gives
    // 4095.
    fEdit->SetInteger(qBound(fMin, ok ? now + delta : fMin, fMax));
}
