// The pages the options dialogs of the text export of both families share ("&Allgemein",
// "&Texte", "&Datum/Uhrzeit", "&Sonden") and the moves of the fields both records have
// between the controls and the record; a family's dialog adds its own fields and pages.
// What the dialogs word differently (folder label, part headings, the error text's
// length, the mask sets) is told in a look.
#pragma once

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QString>

#include "VLEditComp.h"
#include "VLOptionsParts.h"

class QGridLayout;
class TVLOptionsCnvDlg;

struct TVLCnvTextLook {
    int ErrTextMax = 6;  // 0: no limit
    QString PathLabel = QStringLiteral("&Verzeichnis");
    QString PrsPart = QStringLiteral("Ausgabeformat: Pegel-/Drucksensoren");
    QString SenPart = QStringLiteral("Ausgabeformat: Sensoren in Sonden");
    QString DateMask = VLMask::DateBlank;
    QString TimeMask = VLMask::Time;
    bool LowByte = true;         // the mask sets tested with the character code's low byte
    bool WithExtension = true;   // "Vorgaben" with the extension field
    bool WithTOCSection = true;  // the section-wise depth-to-water check box
};

// A memo's text as the record keeps it: lines parted by CR LF.
QString OPT_MemoText(const QPlainTextEdit* memo);
void OPT_SetMemoText(QPlainTextEdit* memo, const QString& text);

class TVLCnvTextControls {
public:
    // Builds the four shared pages into the dialog.
    void BuildTextPages(TVLOptionsCnvDlg& dlg, const TVLCnvTextLook& look);
    // Each time group enabled exactly when its check box is checked.
    void UpdateTimeGroups();

    // "&Allgemein"
    TVLEdit* EditSep;
    QLabel* PanelSep;
    TVLEdit* EditFill;
    QLabel* PanelFill;
    TVLCodedRadioGroup* GroupELAlign;
    QLineEdit* EditErrText;
    QCheckBox* fFileName;  // the frame's CheckBoxFileName
    TVLCodedRadioGroup* GroupFileAuto;
    QLineEdit* EditAsciiExt = nullptr;
    // "&Texte"
    QPlainTextEdit* MemoHeaderTop;
    QCheckBox* CheckBoxHeader;
    QPlainTextEdit* MemoHeaderBtn;
    QPlainTextEdit* MemoFooter;
    // "&Datum/Uhrzeit"
    QCheckBox* WithIndex;
    QGroupBox* GroupIndex;
    TVLEdit* EditIndexLen;
    QCheckBox* WithDate;
    QGroupBox* GroupDate;
    TVLMaskEdit* EditDateMask;
    QCheckBox* WithTime;
    QGroupBox* GroupTime;
    TVLMaskEdit* EditTimeMask;
    QCheckBox* WithTDiff;
    QGroupBox* GroupTDiff;
    TVLTimeUnitBox* UnitTDiff;
    TVLEdit* EditTDiffLen;
    TVLEdit* EditTDiffPrec;
    QCheckBox* WithTOffs;
    QGroupBox* GroupTOffs;
    TVLTimeUnitBox* UnitTOffs;
    TVLEdit* EditTOffsLen;
    TVLEdit* EditTOffsPrec;
    // "&Sonden"
    QWidget* TabPB;
    TVLUnitBox* BoxPrsUnit;
    TVLEdit* EditPrsLen;
    TVLEdit* EditPrsPrec;
    TVLCodedRadioGroup* PrsMode;
    QCheckBox* CheckBoxTOCSection = nullptr;
    TVLUnitBox* BoxTmpUnit;
    TVLEdit* EditTmpLen;
    TVLEdit* EditTmpPrec;
    TVLUnitBox* BoxCndUnit;
    TVLEdit* EditCndLen;
    TVLEdit* EditCndPrec;
    TVLUnitBox* BoxPhvUnit;
    TVLEdit* EditPhvLen;
    TVLEdit* EditPhvPrec;
    TVLUnitBox* BoxRdxUnit;
    TVLEdit* EditRdxLen;
    TVLEdit* EditRdxPrec;

    // The fields both text records have, into the controls and back.
    template <class R>
    void SetText(const R& d);
    template <class R>
    void GetText(R& d) const;
};

// A row of a unit table: caption, unit box, width and decimals fields.
void OPT_UnitRow(QGridLayout* grid, int row, QWidget* parent, const QString& caption, QWidget* unit, TVLEdit* len,
                 TVLEdit* prec);

template <class R>
void TVLCnvTextControls::SetText(const R& d)
{
    EditSep->SetInteger(d.SepChar);
    EditFill->SetInteger(d.FillChar);
    GroupELAlign->SetValue(d.AlignIndex);
    EditErrText->setText(d.ErrText);
    fFileName->setChecked(d.FileAuto);
    GroupFileAuto->SetValue(d.FileAutoIdx);
    OPT_SetMemoText(MemoHeaderTop, d.HeaderTop);
    CheckBoxHeader->setChecked(d.Header);
    OPT_SetMemoText(MemoHeaderBtn, d.HeaderBtn);
    OPT_SetMemoText(MemoFooter, d.Footer);
    WithIndex->setChecked(d.WithIndex);
    EditIndexLen->SetInteger(d.IndexLen);
    WithDate->setChecked(d.WithDate);
    EditDateMask->setText(d.DateFormat);
    WithTime->setChecked(d.WithTime);
    EditTimeMask->setText(d.TimeFormat);
    WithTDiff->setChecked(d.WithTDiff);
    UnitTDiff->SetUnitID(d.TDiffUnit);
    EditTDiffLen->SetInteger(d.TDiffLen);
    EditTDiffPrec->SetInteger(d.TDiffPrec);
    WithTOffs->setChecked(d.WithTOffs);
    UnitTOffs->SetUnitID(d.TOffsUnit);
    EditTOffsLen->SetInteger(d.TOffsLen);
    EditTOffsPrec->SetInteger(d.TOffsPrec);
    BoxPrsUnit->SetUnitID(d.PrsUnit);
    EditPrsLen->SetInteger(d.PrsLen);
    EditPrsPrec->SetInteger(d.PrsPrec);
    PrsMode->SetValue(d.PrsMode);
    BoxTmpUnit->SetUnitID(d.TmpUnit);
    EditTmpLen->SetInteger(d.TmpLen);
    EditTmpPrec->SetInteger(d.TmpPrec);
    BoxCndUnit->SetUnitID(d.CndUnit);
    EditCndLen->SetInteger(d.CndLen);
    EditCndPrec->SetInteger(d.CndPrec);
    BoxPhvUnit->SetUnitID(d.PhvUnit);
    EditPhvLen->SetInteger(d.PhvLen);
    EditPhvPrec->SetInteger(d.PhvPrec);
    BoxRdxUnit->SetUnitID(d.RdxUnit);
    EditRdxLen->SetInteger(d.RdxLen);
    EditRdxPrec->SetInteger(d.RdxPrec);
    UpdateTimeGroups();
}

template <class R>
void TVLCnvTextControls::GetText(R& d) const
{
    d.SepChar = EditSep->ValueInteger();
    d.FillChar = EditFill->ValueInteger();
    d.AlignIndex = GroupELAlign->Value();
    d.ErrText = EditErrText->text();
    d.FileAuto = fFileName->isChecked();
    d.FileAutoIdx = GroupFileAuto->Value();
    d.HeaderTop = OPT_MemoText(MemoHeaderTop);
    d.Header = CheckBoxHeader->isChecked();
    d.HeaderBtn = OPT_MemoText(MemoHeaderBtn);
    d.Footer = OPT_MemoText(MemoFooter);
    d.WithIndex = WithIndex->isChecked();
    d.IndexLen = EditIndexLen->ValueInteger();
    d.WithDate = WithDate->isChecked();
    d.DateFormat = EditDateMask->text();
    d.WithTime = WithTime->isChecked();
    d.TimeFormat = EditTimeMask->text();
    d.WithTDiff = WithTDiff->isChecked();
    d.TDiffUnit = UnitTDiff->UnitID();
    d.TDiffLen = EditTDiffLen->ValueInteger();
    d.TDiffPrec = EditTDiffPrec->ValueInteger();
    d.WithTOffs = WithTOffs->isChecked();
    d.TOffsUnit = UnitTOffs->UnitID();
    d.TOffsLen = EditTOffsLen->ValueInteger();
    d.TOffsPrec = EditTOffsPrec->ValueInteger();
    d.PrsUnit = BoxPrsUnit->UnitID();
    d.PrsLen = EditPrsLen->ValueInteger();
    d.PrsPrec = EditPrsPrec->ValueInteger();
    d.PrsMode = PrsMode->Value();
    d.TmpUnit = BoxTmpUnit->UnitID();
    d.TmpLen = EditTmpLen->ValueInteger();
    d.TmpPrec = EditTmpPrec->ValueInteger();
    d.CndUnit = BoxCndUnit->UnitID();
    d.CndLen = EditCndLen->ValueInteger();
    d.CndPrec = EditCndPrec->ValueInteger();
    d.PhvUnit = BoxPhvUnit->UnitID();
    d.PhvLen = EditPhvLen->ValueInteger();
    d.PhvPrec = EditPhvPrec->ValueInteger();
    d.RdxUnit = BoxRdxUnit->UnitID();
    d.RdxLen = EditRdxLen->ValueInteger();
    d.RdxPrec = EditRdxPrec->ValueInteger();
}
