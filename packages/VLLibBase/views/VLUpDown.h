// The up-down arrows beside a number field of the dialogs (a TVLEdit of integer type):
// each arrow, and the Up and Down keys in the field, step the field's number by one
// within the arrows' range; the arrows take their position from what the field holds.
#pragma once

#include <QWidget>

class QToolButton;
class TVLEdit;

class TVLUpDown : public QWidget {
    Q_OBJECT
public:
    explicit TVLUpDown(QWidget* parent = nullptr);
    // Arrows for edit within [min, max], named after the field with "Spin" appended.
    TVLUpDown(QWidget* parent, TVLEdit* edit, int min, int max);

    // The field the arrows step (not owned); its keys Up and Down step it too.
    void SetAssociate(TVLEdit* edit);
    TVLEdit* Associate() const { return fEdit; }

    void SetRange(int min, int max);
    int Min() const { return fMin; }
    int Max() const { return fMax; }
    // The field's number within the range; a number outside it stands at the nearer end.
    int Position() const;
    // Writes the number (kept within the range) into the field.
    void SetPosition(int position);
    // One step up (+1) or down (-1) from the position.
    void StepBy(int steps);

    QToolButton* BtnUp;
    QToolButton* BtnDown;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    TVLEdit* fEdit = nullptr;
    int fMin = 0;
    int fMax = 100;
};
