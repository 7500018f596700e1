/*
 * Lets the operator set unit and decimals for the channels of one probe port. The outer dialog
 * lists the channels; its settings button opens the inner dialog for the current row, and an
 * accepted choice goes straight to the caller's callback while the list stays open. The target,
 * port and callback are kept in members for the handler, with target and callback valid only while
 * Execute runs.
 */
#include "TandorV2OptionsSenSelectDlg.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "VLFormParts.h"
#include "VLSetOfPrb.h"
#include "VLString.h"
#include "VLTarget_WDLV2.h"

namespace TandorV2 {

TOptionsSenDlgForm::TOptionsSenDlgForm(QWidget* AParent) : QDialog(AParent)
{
    setObjectName(QStringLiteral("OptionsSenDlgForm"));
    auto* all = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    ComboBoxUnit = new QComboBox(this);
    ComboBoxUnit->setObjectName(QStringLiteral("ComboBoxUnit"));
    ComboBoxUnit->setMinimumWidth(180);
    EditPrec = new QSpinBox(this);
    EditPrec->setObjectName(QStringLiteral("EditPrec"));
    EditPrec->setRange(0, 7);
    EditPrec->setSuffix(QStringLiteral(" Stellen"));
    form->addRow(QStringLiteral("&Einheit"), ComboBoxUnit);
    form->addRow(QStringLiteral("&Auflösung"), EditPrec);
    all->addLayout(form);
    all->addLayout(VLForm_CancelOKRow(this, BtnCancel, BtnOK));
    connect(BtnOK, &QPushButton::clicked, this, [this] { done(1); });
}

// Combo box rows stand for positions in the sensor's own unit list, not for unit IDs. The ID is
// turned into a position to preselect a row, and the chosen position is turned back into an ID
// after OK. The outputs are untouched when 2 is returned.
int TOptionsSenDlgForm::Execute(const QString& ASensorText, int ASensorID, int& AUnitID, int& APrec)
{
    setWindowTitle(QStringLiteral("Einstellungen ") + ASensorText);
    QStringList units;
    SET_UnitOfSensor(quint8(ASensorID), units);
    ComboBoxUnit->clear();
    ComboBoxUnit->addItems(units);
    // A negative index, for a unit not found for this sensor, becomes 0 and so selects the first
    // unit.
    ComboBoxUnit->setCurrentIndex(std::max(0, int(SET_IndexOfUnitID(quint8(ASensorID), quint8(AUnitID)))));
    EditPrec->setValue(APrec);
    ComboBoxUnit->setFocus();
    if (exec() != 1)
        return 2;
    // An empty combo box reports -1, which is raised to 0 before the narrowing cast; as a quint8
    // it would be 255. The mask keeps the returned ID within 0 to 255.
    AUnitID = SET_UnitIDOfSensor(quint8(ASensorID), quint8(std::max(0, ComboBoxUnit->currentIndex()))) & 0xFF;
    APrec = EditPrec->value();
    return 1;
}

TOptionsSenSelectDlgForm::TOptionsSenSelectDlgForm(QWidget* AParent) : QDialog(AParent)
{
    setObjectName(QStringLiteral("OptionsSenSelectDlgForm"));
    setWindowTitle(QStringLiteral("Anzeige Einstellungen"));
    auto* all = new QHBoxLayout(this);
    ListOfSen = new QListWidget(this);
    ListOfSen->setObjectName(QStringLiteral("ListOfSen"));
    ListOfSen->setMinimumSize(260, 180);
    all->addWidget(ListOfSen, 1);
    auto* side = new QVBoxLayout;
    BtnOptions = new QPushButton(QStringLiteral("&Einstellungen"), this);
    BtnOptions->setObjectName(QStringLiteral("BtnOptions"));
    BtnClose = new QPushButton(QStringLiteral("OK"), this);
    BtnClose->setObjectName(QStringLiteral("BtnClose"));
    side->addWidget(BtnOptions);
    side->addStretch();
    side->addWidget(BtnClose);
    all->addLayout(side);
    // Created once as a child and reused for each channel, which is why its Execute clears the
    // unit list first.
    OptionsSenDlg = new TOptionsSenDlgForm(this);
    connect(BtnOptions, &QPushButton::clicked, this, [this] { BtnOptionsClick(); });
    connect(BtnClose, &QPushButton::clicked, this, [this] { done(1); });
}

// Checks target, port and row again on each click and reads the channel afresh, so the inner
// dialog starts from what the target holds at that moment.
void TOptionsSenSelectDlgForm::BtnOptionsClick()
{
    if (!fTarget || fPort < 0 || fPort >= fTarget->NumOfPB())
        return;
    const TPbWDL& port = fTarget->PB[size_t(fPort)];
    const int m = ListOfSen->currentRow();
    if (m < 0 || m >= port.UsedSen())
        return;
    const TSenWDL& s = port.SEN[size_t(m)];
    int unit = s.READ.iUnitID, prec = s.READ.iPrec;
    // The callback receives the list row, which is also the index into SEN, then the unit ID and
    // the decimals: the third channel is passed as 2. Nothing is written to the target here; that
    // is up to the callback.
    if (OptionsSenDlg->Execute(ListOfSen->item(m)->text(), s.SensorID, unit, prec) == 1 && fApply)
        fApply(m, unit, prec);
}

int TOptionsSenSelectDlgForm::Execute(TVLTarget_WDLV2& ATarget, int APort, const std::function<void(int, int, int)>& AApply)
{
    fTarget = &ATarget;
    fPort = APort;
    fApply = AApply;
    ListOfSen->clear();
    if (APort >= 0 && APort < ATarget.NumOfPB()) {
        const TPbWDL& port = ATarget.PB[size_t(APort)];
        // One row per used channel in SEN order. BtnOptionsClick depends on this, as it uses the
        // row number as channel index.
        for (int c = 0; c < port.UsedSen(); ++c)
            ListOfSen->addItem(STR_Sensor(quint8(port.SEN[size_t(c)].SensorID)));
    }
    // Preselects a channel so that the settings button works without a click in the list.
    if (ListOfSen->count() > 0)
        ListOfSen->setCurrentRow(0);
    ListOfSen->setFocus();
    exec();
    // The target belongs to the caller, so the pointer is dropped once the dialog closes; a later
    // click handler call then returns at its first check. The result is 1 however the dialog
    // ended, since accepted choices have already been passed on.
    fTarget = nullptr;
    fApply = nullptr;
    return 1;
}

}  // namespace TandorV2
