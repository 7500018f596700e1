/*
 * Rebuilds a group of unit radio buttons from a list and checks one of them by its index.
 */
#include "KestroDeltaRadios.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QRadioButton>

void KestroFillDeltaRadios(QGroupBox* group, QButtonGroup* buttons, const std::vector<TKestroDeltaUnit>& units,
                           int columns)
{
    // buttons() returns a copy of the list, so removing while looping is allowed.
    for (QAbstractButton* b : buttons->buttons()) {
        buttons->removeButton(b);
        delete b;
    }
    auto* grid = qobject_cast<QGridLayout*>(group->layout());
    if (!grid) {
        // A widget takes a new layout only once the old one is gone.
        delete group->layout();
        grid = new QGridLayout(group);
    }
    for (int i = 0; i < int(units.size()); ++i) {
        auto* r = new QRadioButton(units[size_t(i)].Caption, group);
        r->setObjectName(QStringLiteral("DeltaUnit%1").arg(i));
        buttons->addButton(r, i);
        // Fills row by row: with 3 columns, entry 5 goes to row 1, column 2. columns must not be
        // 0.
        grid->addWidget(r, i / columns, i % columns);
    }
    buttons->setExclusive(true);
}

bool KestroChooseDelta(QButtonGroup* buttons, int index)
{
    QAbstractButton* b = buttons->button(index);
    if (!b)
        return false;
    b->setChecked(true);
    return true;
}
