// The single-value dialogs of the measuring point: the heights of the top of casing
// (ROK) and of the ground (GOK) above sea datum in metres, the density of the water in
// kg/m3 and the inclination of the borehole in degrees. The caller presets the edit's
// value and reads it after OK; an entry out of range is refused with an error box and
// the dialog stays open. The recording wizard and the multi-channel program use them
// too.
#pragma once

#include <QDialog>
#include <functional>

class QLabel;
class QPushButton;
class TVLEdit;

class TEditValueDlgForm : public QDialog {
    Q_OBJECT
public:
    struct TKind {
        const char* Name;   // the form's object name
        QString Caption;
        QString Text;
        QString Label;
        QString Unit;
        const char* Edit;   // the edit's object name
        std::function<bool(double)> Accepts;
        QString Error;
    };
    TEditValueDlgForm(QWidget* parent, const TKind& kind);

    // The value offered and, after OK, the one entered.
    void SetValue(double value);
    double Value() const;
    // The value preset, shown modally; true on OK with value the entry.
    bool Execute(double& value);

    TVLEdit* Edit = nullptr;
    QLabel* LabelText = nullptr;
    QPushButton* BtnOK = nullptr;
    QPushButton* BtnCancel = nullptr;

public slots:
    void done(int result) override;
    void reject() override { done(2); }

protected:
    void showEvent(QShowEvent* e) override;

private:
    TKind fKind;
};

class TEditROKDlgForm : public TEditValueDlgForm {
    Q_OBJECT
public:
    explicit TEditROKDlgForm(QWidget* parent = nullptr);
};

class TEditGOKDlgForm : public TEditValueDlgForm {
    Q_OBJECT
public:
    explicit TEditGOKDlgForm(QWidget* parent = nullptr);
};

class TEditDensDlgForm : public TEditValueDlgForm {
    Q_OBJECT
public:
    explicit TEditDensDlgForm(QWidget* parent = nullptr);
};

class TEditAngleDlgForm : public TEditValueDlgForm {
    Q_OBJECT
public:
    explicit TEditAngleDlgForm(QWidget* parent = nullptr);
};

// The four dialogs, shared by every form that edits a measuring point.
struct TProbeValueDialogs {
    TEditROKDlgForm* ROK = nullptr;
    TEditGOKDlgForm* GOK = nullptr;
    TEditDensDlgForm* Dens = nullptr;
    TEditAngleDlgForm* Angle = nullptr;
};
