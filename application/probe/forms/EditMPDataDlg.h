// The measuring-point dialog "Daten der Messstelle ... ändern": three pages for the
// heights of the top of casing and the ground, the density of the groundwater and the
// inclination of the borehole of the connected probe. It starts from the read side
// and edits a copy in the write side's site record, whose heights it keeps in 0.1 mm
// (unit 32); the caller sends that record after OK.
#pragma once

#include "EditValueDlg.h"
#include "ProbeFormParts.h"

class TProbeSiteEdits;
class TVLTarget;

class TEditMPDataDlgForm : public TProbeWizard {
    Q_OBJECT
public:
    TEditMPDataDlgForm(QWidget* parent, const TProbeValueDialogs& dialogs);

    // Shown modally on the model; 1 on OK.
    int Execute(TVLTarget& target);

    TProbeSiteEdits* Site = nullptr;

protected:
    void NextClick() override;
    void PrevClick() override;
};
