// The rows of a measuring point's data on a form: the heights of the top of casing and
// the ground above sea datum, the density and the inclination, each with its label and
// its button to the single-value dialog. A button stores its value in the site record
// at once: heights in 0.1 mm (unit 32), the density rounded and made valid, the angle
// in hundredths of a degree; the ground button waits for a top of casing.
#pragma once

#include <QObject>

#include "EditValueDlg.h"

class QGridLayout;
class QLabel;
class QPushButton;
class QWidget;
struct TInfo;

class TProbeSiteEdits : public QObject {
    Q_OBJECT
public:
    // densityLabel: the object name of the density label on the form.
    TProbeSiteEdits(QWidget* owner, const TProbeValueDialogs& dialogs, const char* densityLabel);

    // Rows "caption label button" added to grid at row.
    void AddHeights(QGridLayout* grid, int row);
    void AddDensity(QGridLayout* grid, int row, const QString& caption);
    void AddAngle(QGridLayout* grid, int row, const QString& caption);

    // The record the buttons edit (not owned).
    TInfo* Info = nullptr;

    QLabel* LabelActROK = nullptr;
    QLabel* LabelActGOK = nullptr;
    QLabel* LabelDensity = nullptr;
    QLabel* LabelAngle = nullptr;
    QPushButton* BtnROKInput = nullptr;
    QPushButton* BtnGOKInput = nullptr;
    QPushButton* BtnDensity = nullptr;
    QPushButton* BtnAngle = nullptr;

    // The labels from the record ("nicht def." for an undefined height).
    void ShowInfo();
    void ShowAngle(double degrees, bool inclined);

    void ROKClick();
    void GOKClick();
    void DensityClick();
    void AngleClick();

private:
    TProbeValueDialogs fDialogs;
    QWidget* fOwner;
};
