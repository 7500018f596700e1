// The options dialogs of the spreadsheet export of both families ("Einstellungen Excel
// Konvertierung (Sonden-Daten)", "... (WDL-Daten)") on the frame of the export options:
// folder, information sheet and naming, the date and time columns, the level mode and
// units of the channels, for probe recordings also the analog inputs of the page
// "&Korvan"; below the pages a small preview ("Ergebnis") of how date, time and values
// will look. The manager and the probe-family viewer show the probe dialog on the key
// CNV_OptionsKey("XLS", "QDL"); the logger dialog serves the manager and, as the
// viewer's variant (AViewer), the logger-family viewer on CNV_OptionsKey("XLS", "WDL").
#pragma once

#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QStringList>

#include "VLOptCnvXlsQDL.h"
#include "VLOptCnvXlsWDL.h"
#include "VLOptionsCnvDlg.h"
#include "VLOptionsParts.h"

class QTableWidget;

// What the two dialogs and the viewer's variant word and filter differently.
struct TVLCnvXlsLook {
    bool Probes = true;  // the probe dialog: section-wise depth to water, page "&Korvan"
    QString FileNameText = QStringLiteral("Dateiname automatisch erzeugen");
    QString DateMask = VLMask::DateBlankComma;
    QString TimeMask = VLMask::TimeBlank;
};

// The cells 1 to 9 of a preview row at the Limn time ATime: the date column (with
// AWithDate), the time column (with AWithTime), each formatted with its mask or empty
// for an empty mask, then the four demo values with two decimals and a decimal comma,
// padded with blanks to eight characters whatever the locale; the rest empty.
QStringList OPT_XlsDemoCells(bool AWithDate, const QString& ADateMask, bool AWithTime, const QString& ATimeMask,
                             quint32 ATime);

class TVLCnvXlsControls {
public:
    // "&Allgemein"
    QLineEdit* EditErrText;
    QCheckBox* fFileName;  // the frame's CheckBoxFileName
    QCheckBox* CheckBoxHeader;
    TVLCodedRadioGroup* GroupFileAuto;
    // "&Datum/Uhrzeit"
    QCheckBox* WithDate;
    QGroupBox* GroupDate;
    TVLMaskEdit* EditDateMask;
    QCheckBox* WithTime;
    QGroupBox* GroupTime;
    TVLMaskEdit* EditTimeMask;
    // "&Sonden" or "&Messwerte"
    QWidget* TabPB;
    TVLUnitBox* BoxPrsUnit;
    TVLCodedRadioGroup* PrsMode;
    QCheckBox* CheckBoxTOCSection = nullptr;
    TVLUnitBox* BoxTmpUnit;
    TVLUnitBox* BoxCndUnit;
    TVLUnitBox* BoxPhvUnit;
    TVLUnitBox* BoxRdxUnit;
    // "&Korvan" (probes only)
    QWidget* TabKRV = nullptr;
    TVLUnitBox* BoxADIUnit = nullptr;
    TVLUnitBox* BoxAdvUnit = nullptr;
    TVLCodedRadioGroup* AIMode = nullptr;
    // "Ergebnis": 10 columns by 10 rows, the row number in the first.
    QTableWidget* Grid;

    // Redraws the preview from the controls as they stand, from the current minute on.
    void DrawDemo();
    // Each time group enabled exactly when its check box is checked.
    void UpdateTimeGroups();

protected:
    void BuildXlsPages(TVLOptionsCnvDlg& dlg, const TVLCnvXlsLook& look);
    void ShowXls();
    template <class R>
    void SetXls(const R& d);
    template <class R>
    void GetXls(R& d) const;

private:
    TVLOptionsCnvDlg* fDlg = nullptr;
};

class TOptionsCnvXlsQdlDlgForm : public TVLOptionsCnvDlgOf<TVLOptCnvXlsQDL>, public TVLCnvXlsControls {
    Q_OBJECT
public:
    explicit TOptionsCnvXlsQdlDlgForm(QWidget* owner = nullptr);

    void GetData() override;
    void SetData() override;

protected:
    void FormShow() override;
};

class TOptionsCnvXlsWdlDlgForm : public TVLOptionsCnvDlgOf<TVLOptCnvXlsWDL>, public TVLCnvXlsControls {
    Q_OBJECT
public:
    explicit TOptionsCnvXlsWdlDlgForm(QWidget* owner = nullptr, bool AViewer = false);

    void GetData() override;
    void SetData() override;

protected:
    void FormShow() override;
};

template <class R>
void TVLCnvXlsControls::SetXls(const R& d)
{
    fDlg->EditPath->setText(d.Path);
    EditErrText->setText(d.ErrText);
    fFileName->setChecked(d.FileAuto);
    CheckBoxHeader->setChecked(d.Header);
    GroupFileAuto->SetValue(d.FileAutoIdx);
    WithDate->setChecked(d.WithDate);
    EditDateMask->setText(d.DateFormat);
    WithTime->setChecked(d.WithTime);
    EditTimeMask->setText(d.TimeFormat);
    BoxPrsUnit->SetUnitID(d.PrsUnit);
    PrsMode->SetValue(d.PrsMode);
    BoxTmpUnit->SetUnitID(d.TmpUnit);
    BoxCndUnit->SetUnitID(d.CndUnit);
    BoxPhvUnit->SetUnitID(d.PhvUnit);
    BoxRdxUnit->SetUnitID(d.RdxUnit);
    UpdateTimeGroups();
}

template <class R>
void TVLCnvXlsControls::GetXls(R& d) const
{
    // Overwrite has no control: it is written back as it was read.
    d.Path = fDlg->EditPath->text();
    d.ErrText = EditErrText->text();
    d.FileAuto = fFileName->isChecked();
    d.Header = CheckBoxHeader->isChecked();
    d.FileAutoIdx = GroupFileAuto->Value();
    d.WithDate = WithDate->isChecked();
    d.DateFormat = EditDateMask->text();
    d.WithTime = WithTime->isChecked();
    d.TimeFormat = EditTimeMask->text();
    d.PrsUnit = BoxPrsUnit->UnitID();
    d.PrsMode = PrsMode->Value();
    d.TmpUnit = BoxTmpUnit->UnitID();
    d.CndUnit = BoxCndUnit->UnitID();
    d.PhvUnit = BoxPhvUnit->UnitID();
    d.RdxUnit = BoxRdxUnit->UnitID();
}
