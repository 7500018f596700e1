// The viewers' print options dialog ("Druckoptionen"): the printer the jobs go to, the
// graph with its options (no colours, legend, header) and orientation, the value table
// (the QDL viewer only) and the event log. Each showing starts from the stored choice
// under the viewer's settings key, and only OK stores it; the printer is the program's
// printer selection, kept by its place in the system's printer list.
#pragma once

#include <QDialog>

#include "ViewerPrintOptions.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class TVLPrint;

inline const QString kViewerNoPrinter = QStringLiteral("Kein Drucker vorhanden: Ausgabe als PDF-Datei");

class TPrintDlgForm : public QDialog {
    Q_OBJECT
public:
    // The printer wrapper whose printer the dialog selects (not owned).
    TPrintDlgForm(TViewerFamily family, TVLPrint& printer, QWidget* parent = nullptr);

    // The table option is hidden (the QDL viewer clears it before every showing).
    bool IsWDL = false;

    // Loads the defaults and the stored values, then shows the dialog modally; OK
    // stores the choice and gives QDialog::Accepted.
    int Execute();
    // The design values, the printer back to the system's default.
    void SetDefaults();
    // The stored values over the controls; a stored printer that no longer exists
    // leaves the default printer selected.
    void LoadFromRegistry();
    bool SaveToRegistry() const;
    // The choice as the controls hold it, the printer as selected now.
    TViewerPrintOptions Options() const;

    QLabel* LabelPrinter;
    QCheckBox* CheckGrp;
    QGroupBox* GroupOptions;
    QCheckBox* CheckNoColors;
    QCheckBox* CheckLegend;
    QCheckBox* CheckHeader;
    QGroupBox* GroupOrientation;
    QRadioButton* RadioPortrait;
    QRadioButton* RadioLandscape;
    QCheckBox* CheckTAB = nullptr;  // none in the WDL viewer's dialog
    QCheckBox* CheckLOG;
    QPushButton* BtnPrinter;
    QPushButton* BtnCancel;
    QPushButton* BtnOK;

private:
    void setControls(const TViewerPrintOptions& o);
    void updateEnabling();
    void showPrinter();
    void choosePrinter();

    const TViewerFamily fFamily;
    TVLPrint& fPrinter;
};
