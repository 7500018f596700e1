/*
 * Edits the look of one curve on a private copy, Data, and gives it back only on OK. Edit copies
 * the element in and runs the dialog; showEvent then fills the controls from Data, and done writes
 * them back into Data before the dialog closes. The channel is looked up anew through Sensor
 * whenever it is needed, and it decides whether the unit list is offered. Out-of-range width and
 * symbol numbers fall back to the first entry, so old or foreign data still shows a valid choice.
 */
#include "GraphEditDlg.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPainter>
#include <QRadioButton>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

#include "ProbeDecl.h"
#include "ProbeGraphDefaults.h"
#include "ProbeGraphWidthBox.h"
#include "VLColorPickerButton.h"
#include "VLPainterCanvas.h"
#include "VLSetOfPrb.h"
#include "VLString.h"
#include "VLTarget.h"

namespace {

// The position in this table is the button's id in GroupDots, and the stored symbol number is one
// higher: "Kreis" has id 2 and is stored as 3. Reordering the entries would change the meaning of
// stored elements.
const char* const kDots[] = {"&1) Pixel",         "&2) Punkt",          "&3) Kreis", "&4) Quadrat",
                             "&5) Kreuz +",       "&6) Kreuz X",        "&7) Dreieck oben",
                             "&8) Dreieck unten", "&9) Raute",          "&0) Fadenkreuz"};

}  // namespace

TGraphEditDlgForm::TGraphEditDlgForm(TVLTarget& target, QWidget* parent, bool okDefault)
    : TProbeDialog(parent, "GraphEditDlgForm", QStringLiteral("Grafik Einstellungen")), fTarget(target)
{
    auto* top = new QVBoxLayout(this);
    LabelSensor = new QLabel(this);
    LabelSensor->setObjectName(QStringLiteral("LabelSensor"));
    QFont bold = LabelSensor->font();
    bold.setBold(true);
    LabelSensor->setFont(bold);
    LabelMode = new QLabel(this);
    LabelMode->setObjectName(QStringLiteral("LabelMode"));
    top->addWidget(LabelSensor);
    top->addWidget(LabelMode);

    auto* g = new QGridLayout;
    ComboBoxPBUnit = new QComboBox(this);
    ComboBoxPBUnit->setObjectName(QStringLiteral("ComboBoxPBUnit"));
    ColorPicker = new TVLColorPickerButton(this);
    ColorPicker->setObjectName(QStringLiteral("ColorPicker"));
    // Leaves system colours out of the choice.
    ColorPicker->SetShowSystemColors(false);
    ColorPicker->setMinimumWidth(80);
    ComboBoxWidth = new TProbeGraphWidthBox(this);
    ComboBoxWidth->setObjectName(QStringLiteral("ComboBoxWidth"));
    AddRows(g, {{"&Einheit", ComboBoxPBUnit}, {"&Farbe", ColorPicker}, {"&Stärke", ComboBoxWidth}});
    g->setColumnStretch(2, 1);
    top->addLayout(g);
    CheckBoxLines = new QCheckBox(QStringLiteral("mit Linien &verbinden"), this);
    CheckBoxLines->setObjectName(QStringLiteral("CheckBoxLines"));
    top->addWidget(CheckBoxLines);

    auto* dots = new QGroupBox(QStringLiteral("&Werte anzeigen als"), this);
    dots->setObjectName(QStringLiteral("GroupDots"));
    auto* dl = new QGridLayout(dots);
    GroupDots = new QButtonGroup(dots);
    for (int i = 0; i < 10; ++i) {
        auto* b = new QRadioButton(QString::fromUtf8(kDots[i]), dots);
        b->setObjectName(QStringLiteral("Dot%1").arg(i + 1));
        GroupDots->addButton(b, i);
        // The ten buttons run down two columns of five: i = 7 gives row 2, column 1.
        dl->addWidget(b, i % 5, i / 5);
    }
    top->addWidget(dots);
    CheckBoxBigSym = new QCheckBox(QStringLiteral("&Große Symbole verwenden"), this);
    CheckBoxBigSym->setObjectName(QStringLiteral("CheckBoxBigSym"));
    CheckBoxAsDefault = new QCheckBox(QStringLiteral("&Als Standard für diesen Sensortyp speichern"), this);
    CheckBoxAsDefault->setObjectName(QStringLiteral("CheckBoxAsDefault"));
    top->addWidget(CheckBoxBigSym);
    top->addWidget(CheckBoxAsDefault);
    AddButtons(top, okDefault);
}

const TSensor* TGraphEditDlgForm::Sensor() const
{
    const int i = Data.iSensorIdx;
    // Both limits are needed: iNumOfSen says how many channels the device has, TARGET_MAX_SEN how
    // many it is looked up to at most. A negative index or one at the limit names no channel.
    if (i < 0 || i >= qMin<int>(fTarget.iNumOfSen, TARGET_MAX_SEN))
        return nullptr;
    return &fTarget.SEN[size_t(i)];
}

bool TGraphEditDlgForm::HasUnitList() const
{
    const TSensor* s = Sensor();
    // A true result also guarantees that Sensor() is not null, on which showEvent and done rely
    // when they use the channel's id.
    return s && !s->IsAI() && !s->IsDI();
}

void TGraphEditDlgForm::showEvent(QShowEvent* e)
{
    TProbeDialog::showEvent(e);
    // The controls are filled here and not in the constructor because the dialog is reused; Data
    // has to be set before it is shown.
    ColorPicker->SetSelectionColor(Data.iColor);
    ComboBoxWidth->setCurrentIndex(Data.iLineID <= 6 ? Data.iLineID : 0);
    // Symbol numbers count from 1, button ids from 0: 5 checks button 4. Numbers outside 1 to 10,
    // such as 0, check the first button, so that one is always chosen.
    GroupDots->button(Data.iDotID >= 1 && Data.iDotID <= 10 ? Data.iDotID - 1 : 0)->setChecked(true);
    CheckBoxLines->setChecked(Data.iOptions & GRP_OPT_LINES);
    CheckBoxBigSym->setChecked(Data.iOptions & GRP_OPT_BIGSYM);
    const TSensor* s = Sensor();
    LabelSensor->setText(s ? STR_Sensor(s->iSensorID) : QString());
    LabelMode->setText(s ? STR_ModeSen(Data.iModeID, s->iSensorID) : QString());
    // The list is cleared even without a unit list, or it would still show the units of the
    // channel edited before.
    ComboBoxPBUnit->clear();
    if (HasUnitList()) {
        QStringList units;
        SET_UnitOfSensor(s->iSensorID, units);
        ComboBoxPBUnit->addItems(units);
        ComboBoxPBUnit->setCurrentIndex(SET_IndexOfUnitID(s->iSensorID, Data.iUnitID));
    }
    ComboBoxPBUnit->setEnabled(HasUnitList());
    // Saving as default has to be chosen anew each time; a tick from the last use must not carry
    // over.
    CheckBoxAsDefault->setChecked(false);
}

// On any result but OK, data and asDefault keep the caller's values.
int TGraphEditDlgForm::Edit(TVLGraphElemVLL& data, bool& asDefault)
{
    Data = data;
    const int result = exec();
    if (result == VLPrb::ResultOK) {
        data = Data;
        asDefault = CheckBoxAsDefault->isChecked();
    }
    return result;
}

void TGraphEditDlgForm::done(int result)
{
    // The controls are read before the base class closes the dialog, so Data is complete when exec
    // returns to Edit.
    if (result == VLPrb::ResultOK) {
        Data.iColor = ColorPicker->SelectionColor();
        // A box without a choice reports -1, which would turn into 255 as quint8; qMax makes it
        // entry 0.
        Data.iLineID = quint8(qMax(0, ComboBoxWidth->currentIndex()));
        const int dot = qMax(0, GroupDots->checkedId());
        Data.iDotID = quint8(dot + 1);
        // A pixel alone cannot be seen: pixels are always joined.
        if (CheckBoxLines->isChecked() || dot == 0)
            Data.iOptions |= GRP_OPT_LINES;
        else
            Data.iOptions &= ~GRP_OPT_LINES;
        // Single bits are set or cleared, so the other bits of iOptions survive the edit.
        if (CheckBoxBigSym->isChecked())
            Data.iOptions |= GRP_OPT_BIGSYM;
        else
            Data.iOptions &= ~GRP_OPT_BIGSYM;
        // Without a unit list the combo box is empty, and the element keeps the unit it came with.
        if (HasUnitList())
            Data.iUnitID = SET_UnitIDOfSensor(Sensor()->iSensorID, quint8(qMax(0, ComboBoxPBUnit->currentIndex())));
    }
    TProbeDialog::done(result);
}

// The meta-object is compiled with the dialog, so that a program that takes only this
// dialog (the QDL viewer) does not pull in the meta-objects of the whole forms library
// and with them the probe window's.
#include "moc_GraphEditDlg.cpp"
