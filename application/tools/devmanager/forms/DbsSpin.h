// The up and down buttons beside a number field of the database dialogs: each press
// steps the field's number by one within its range. The field itself takes any digits,
// so that a number out of range is told when the dialog is closed, not swallowed.
#pragma once

#include <QWidget>

class QToolButton;
class TVLEdit;

class TDbsSpin : public QWidget {
    Q_OBJECT
public:
    TDbsSpin(QWidget* parent, TVLEdit* edit, int min, int max);
    void SetRange(int min, int max);
    QToolButton* Up;
    QToolButton* Down;

private:
    void Step(int delta);
    TVLEdit* fEdit;
    int fMin;
    int fMax;
};
