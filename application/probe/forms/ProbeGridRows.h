// Rows of a form's grid found from one of their widgets: a variant of a form that
// leaves out a row, or names it otherwise, reaches the row through the control it
// knows by name.
#pragma once

class QLabel;
class QWidget;

// The caption in column 0 of the row that holds w; none when w is in no grid.
QLabel* ProbeRowCaption(QWidget* w);
// Hides every widget of the row that holds w.
void ProbeHideRow(QWidget* w);
