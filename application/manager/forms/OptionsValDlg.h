// The value display options dialog ("Einstellungen Messwertanzeige"): for seven measured
// quantities the unit and the decimals in which values are shown, kept in the manager's
// own key. The manager creates it at start among its long-lived dialogs; no menu or
// action opens it, and its record stays at zero until a caller sets it.
#pragma once

#include <QDialog>

#include "OptionsVal.h"

class QPushButton;
class TVLEdit;
class TVLUnitBox;

class TOptionsValDlgForm : public QDialog {
    Q_OBJECT
public:
    explicit TOptionsValDlgForm(QWidget* owner = nullptr);

    TOptionsVal Data;  // all zero until SetDefaults or LoadFromRegistry

    void SetDefaults();
    void LoadFromRegistry();
    bool SaveToRegistry() const;
    int ShowModal() { return exec(); }

    TVLUnitBox* UnitBoxPrs;
    TVLUnitBox* UnitBoxTmp;
    TVLUnitBox* UnitBoxCnd;
    TVLUnitBox* UnitBoxPhv;
    TVLUnitBox* UnitBoxRdx;
    TVLUnitBox* UnitBoxAmp;
    TVLUnitBox* UnitBoxVlt;
    TVLEdit* EditPrsComma;
    TVLEdit* EditTmpComma;
    TVLEdit* EditCndComma;
    TVLEdit* EditPhvComma;
    TVLEdit* EditRdxComma;
    TVLEdit* EditAmpComma;
    TVLEdit* EditVltComma;
    QPushButton* BtnOK;
    QPushButton* BtnCancel;

public slots:
    // OK takes the units and decimals from the controls and saves them.
    void done(int r) override;
    void reject() override;

protected:
    void showEvent(QShowEvent* e) override;

private:
    struct TRow {
        TVLUnitBox* Box;
        TVLEdit* Edit;
        qint32 TOptionsVal::*Unit;
        qint32 TOptionsVal::*Comma;
    };
    TRow fRows[7];
};
