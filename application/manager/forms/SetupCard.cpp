/*
 * Builds a card's heading and column and its buttons, naming each widget so that it can be found
 * by object name.
 */
#include "SetupCard.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWidget>

QVBoxLayout* SetupCardLayout(QWidget* card, const char* name, const QString& heading)
{
    card->setObjectName(QLatin1String(name));
    auto* title = new QLabel(heading, card);
    title->setObjectName(QLatin1String(name) + QStringLiteral("Heading"));
    QFont f = title->font();
    f.setBold(true);
    // A 10 point font gives a heading of 15 points.
    f.setPointSizeF(f.pointSizeF() * 1.5);
    title->setFont(f);
    // Constructed on the card, the column becomes its layout, so callers add their widgets to it.
    auto* column = new QVBoxLayout(card);
    column->addWidget(title);
    return column;
}

QPushButton* SetupButton(QWidget* parent, const char* name, const QString& caption)
{
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QLatin1String(name));
    b->setAutoDefault(false);
    return b;
}
