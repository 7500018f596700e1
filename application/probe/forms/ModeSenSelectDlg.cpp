/*
 * Prepares new reference values for the channels of one target. Execute binds the target, seeds
 * the write records, keeps a copy of the read parameters and runs the dialog. The two button
 * handlers then change the current channel's WRITE.CALC and mark it as changed. The target pointer
 * is set only while Execute runs, so the handlers do nothing outside it.
 */
#include "ModeSenSelectDlg.h"

#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "ProbeFormParts.h"
#include "VLEditREL.h"
#include "VLEditTOC.h"
#include "VLNumConv.h"
#include "VLString.h"
#include "VLTarget.h"
#include "VLValue.h"
#include "VLWarnTOC.h"

TModeSenSelectDlgForm::TModeSenSelectDlgForm(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("ModeSenSelectDlgForm"));
    setWindowTitle(QStringLiteral("Sensor Normierung"));
    auto* top = new QVBoxLayout(this);
    auto* row = new QHBoxLayout;
    ListOfSen = new QListWidget(this);
    ListOfSen->setObjectName(QStringLiteral("ListOfSen"));
    row->addWidget(ListOfSen, 1);
    auto* side = new QVBoxLayout;
    BtnRel = new QPushButton(QStringLiteral("&Normierung"), this);
    BtnRel->setObjectName(QStringLiteral("BtnRel"));
    BtnTOC = new QPushButton(QStringLiteral("&Abstich"), this);
    BtnTOC->setObjectName(QStringLiteral("BtnTOC"));
    for (QPushButton* b : {BtnRel, BtnTOC}) {
        b->setAutoDefault(false);
        side->addWidget(b);
    }
    side->addStretch();
    row->addLayout(side);
    top->addLayout(row);
    top->addLayout(ProbeOkCancelRow(this, BtnOK, BtnCancel));
    EditREL = new TVLEditREL(this);
    EditTOC = new TVLEditTOC(this);
    WarnTOC = new TVLWarnTOC(this);
    connect(ListOfSen, &QListWidget::currentRowChanged, this, &TModeSenSelectDlgForm::Selected);
    connect(BtnRel, &QPushButton::clicked, this, &TModeSenSelectDlgForm::BtnRelClick);
    connect(BtnTOC, &QPushButton::clicked, this, &TModeSenSelectDlgForm::BtnTOCClick);
    setMinimumSize(360, 220);
}

TSensor* TModeSenSelectDlgForm::Current() const
{
    const int i = ListOfSen->currentRow();
    // The channel count is capped at TARGET_MAX_SEN so that a larger count can't index past SEN;
    // row -1 means no selection.
    if (!fTarget || i < 0 || i >= qMin<int>(fTarget->iNumOfSen, TARGET_MAX_SEN))
        return nullptr;
    return &fTarget->SEN[size_t(i)];
}

void TModeSenSelectDlgForm::Selected()
{
    // The row test keeps an empty selection, row -1, from matching a negative sensor index. The
    // two buttons exclude each other.
    const bool prs = fTarget && ListOfSen->currentRow() >= 0 && ListOfSen->currentRow() == fTarget->GetPrsSensor();
    BtnTOC->setEnabled(prs);
    BtnRel->setEnabled(!prs && Current());
}

int TModeSenSelectDlgForm::Execute(TVLTarget& target)
{
    fTarget = &target;
    ListOfSen->clear();
    fParams.clear();
    const int n = qMin<int>(target.iNumOfSen, TARGET_MAX_SEN);
    for (int i = 0; i < n; ++i) {
        TSensor& s = target.SEN[size_t(i)];
        ListOfSen->addItem(STR_Sensor(s.iSensorID));
        // Both marks are cleared after the copy, so a mark found after OK was set by a button
        // handler.
        s.WRITE = s.READ;
        s.WRITE.ALIAS.bIsChanged = false;
        s.WRITE.CALC.bIsChanged = false;
        fParams.push_back(s.READ.PARAM);
    }
    if (n > 0)
        ListOfSen->setCurrentRow(0);
    // Called directly because an empty list selects no row and so may send no signal to update the
    // buttons.
    Selected();
    ListOfSen->setFocus();
    const int result = exec() == 1 ? 1 : 2;
    if (result != 1) {
        // The display shows what the probe holds again, and nothing waits to be sent.
        for (int i = 0; i < n; ++i) {
            target.SEN[size_t(i)].READ.PARAM = fParams[size_t(i)];
            target.SEN[size_t(i)].WRITE.CALC.bIsChanged = false;
        }
    }
    fTarget = nullptr;
    return result;
}

void TModeSenSelectDlgForm::BtnRelClick()
{
    TSensor* s = Current();
    if (!s)
        return;
    // The READ and WRITE units agree here, since Execute copied one record onto the other.
    double zero = s->BaseValToUnitVal(s->READ.OUTPUT.iUnitID, s->READ.PARAM.dParamONEbase);
    const quint8 unit = s->WRITE.OUTPUT.iUnitID;
    if (!EditREL->Execute(s->iSensorID, unit, s->IsAI(), s->READ.ALIAS.sAliasUnit, zero))
        return;
    TSensorCalcSet& c = s->WRITE.CALC;
    // The value is stored as an integer in the base unit, so the unit beside it must be the base
    // unit, not the display unit.
    c.iParam[0] = VL_TruncToInt<qint32>(s->SensorValToBaseVal(unit, zero));
    c.iUnitID[0] = VALUE_GetBaseUnit(unit);
    c.iParam[1] = 0;
    c.iUnitID[1] = 0;
    c.bIsChanged = true;
}

void TModeSenSelectDlgForm::BtnTOCClick()
{
    TSensor* s = Current();
    if (!s || !WarnTOC->Execute() || !EditTOC->Execute())
        return;
    TSensorCalcSet& c = s->WRITE.CALC;
    // The entry in metres is stored in whole millimetres: 2.5 m becomes 2500.
    c.iParam[0] = VL_TruncToInt<qint32>(
        VALUE_BaseValToUnitVal(UNIT_ID_LVL_MM, VALUE_SensorValToBaseVal(UNIT_ID_LVL_M, EditTOC->Value)));
    c.iUnitID[0] = UNIT_ID_LVL_MM;
    // Computed back from the stored integer, so the display shows exactly what would be sent. A
    // second unit of 0 means no second parameter.
    s->READ.PARAM.dParamONEbase = VALUE_SensorValToBaseVal(UNIT_ID_LVL_MM, c.iParam[0]);
    s->READ.PARAM.dParamTWObase = c.iUnitID[1] ? s->SensorValToBaseVal(c.iUnitID[1], c.iParam[1]) : 0.0;
    c.bIsChanged = true;
}
