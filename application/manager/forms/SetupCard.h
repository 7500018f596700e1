// The pieces the cards of the basic settings dialog are made of: a card with its
// heading, and the push buttons of its lists.
#pragma once

#include <QString>

class QPushButton;
class QVBoxLayout;
class QWidget;

// The card's column under its heading (bold, larger than the text).
QVBoxLayout* SetupCardLayout(QWidget* card, const char* name, const QString& heading);
// A button of a card; it never takes the dialog's Enter.
QPushButton* SetupButton(QWidget* parent, const char* name, const QString& caption);
