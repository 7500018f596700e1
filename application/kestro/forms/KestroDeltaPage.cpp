/*
 * Builds the shared parts of the interval pages. KestroFillDeltaRadios gives each radio button its
 * entry's index as id, and KestroChooseDelta finds it by that id, so filling has to come before
 * choosing.
 */
#include "KestroDeltaPage.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QVBoxLayout>
#include <QRadioButton>

#include "ProbeFormParts.h"

void KestroFillDeltaRadios(QGroupBox* group, QButtonGroup* buttons, const std::vector<TKestroDeltaUnit>& units,
                           int columns)
{
    // buttons() returns a list of its own, so taking buttons out of the group does not disturb the
    // loop. Deleting them also removes them from the grid.
    for (QAbstractButton* b : buttons->buttons()) {
        buttons->removeButton(b);
        delete b;
    }
    auto* grid = qobject_cast<QGridLayout*>(group->layout());
    // A widget holds one layout at a time, so a layout of another kind has to go before the grid
    // can be installed.
    if (!grid) {
        delete group->layout();
        grid = new QGridLayout(group);
    }
    for (int i = 0; i < int(units.size()); ++i) {
        auto* r = new QRadioButton(units[size_t(i)].Caption, group);
        r->setObjectName(QStringLiteral("DeltaUnit%1").arg(i));
        buttons->addButton(r, i);
        // Fills row by row: with 3 columns, entry 4 lands in row 1, column 1. columns must be
        // greater than 0, as it divides.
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

void KestroTextColour(QWidget* w, const QColor& colour, bool bold)
{
    // Palette and font are changed as copies of the widget's own, so other colours and the font
    // size remain.
    QPalette pal = w->palette();
    pal.setColor(QPalette::WindowText, colour);
    w->setPalette(pal);
    QFont f = w->font();
    f.setBold(bold);
    w->setFont(f);
}

QLabel* KestroAddBatteryWarning(QVBoxLayout* layout, QWidget* page)
{
    auto* warning = new QLabel(QStringLiteral("Achtung !"), page);
    warning->setObjectName(QStringLiteral("LabelWarning"));
    KestroTextColour(warning, Qt::red, true);
    layout->addWidget(warning);
    QLabel* text = ProbeTextLabel(page, QStringLiteral("Messtakte kleiner als 15 min. belasten die Batterie der Sonde  "
                                                       "und sollten daher nur für kurze Zeit eingestellt werden."));
    KestroTextColour(text, Qt::red, false);
    layout->addWidget(text);
    return warning;
}
