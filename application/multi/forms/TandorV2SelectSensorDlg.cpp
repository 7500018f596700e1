/*
 * Runs a wizard that lets the operator pick a kind of channel, then a channel, then its looks. Run
 * stores pointers to the target and the choice, fills the lists and opens the dialog; Next and
 * Back move through the pages of one stacked widget. Next writes group and index into the choice
 * as it goes, while Finish adds colours, title, precision, unit and mode on OK.
 * RecordedInputsOnly, ShowOptions and Finish are virtual, so a derived wizard can keep the first
 * pages and end on a page of its own.
 */
#include "TandorV2SelectSensorDlg.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "VLCodePage.h"
#include "VLColorPickerButton.h"
#include "VLSetOfPrb.h"
#include "VLString.h"
#include "VLTarget_WDLV2.h"
#include "TandorV2GraphDlgRules.h"

namespace TandorV2 {

namespace {

// Page numbers in Notebook. They must follow the order of the addWidget calls in the constructor,
// because pages are shown and recognised by these numbers.
enum { PageGroup, PageAI, PageAIOpt, PageDI, PageDIOpt, PagePB, PagePBOpt };

const char* const kColourCaptions[6] = {"HG Sensor/Daten", "VG Sensor/Daten", "HG Messwert",
                                        "VG Messwert",     "HG Titel",        "VG Titel"};

}  // namespace

TSelectSensorDlgForm::TSelectSensorDlgForm(QWidget* AParent) : QDialog(AParent)
{
    setObjectName(QStringLiteral("SelectSensorDlgForm"));
    setWindowTitle(QStringLiteral("Sensor auswählen"));
    auto* all = new QVBoxLayout(this);
    Notebook = new QStackedWidget(this);
    Notebook->setObjectName(QStringLiteral("Notebook"));

    auto* group = new QGroupBox(QStringLiteral("Sensortyp"));
    group->setObjectName(QStringLiteral("PageGruppe"));
    auto* g = new QVBoxLayout(group);
    RadioAI = new QRadioButton(QStringLiteral("&Analogsensor (AI)"), group);
    RadioDI = new QRadioButton(QStringLiteral("&Digitalsensor (DI)"), group);
    RadioPB = new QRadioButton(QStringLiteral("&Sonde (i8144)"), group);
    for (QRadioButton* r : {RadioAI, RadioDI, RadioPB})
        g->addWidget(r);
    g->addStretch();
    Notebook->addWidget(group);

    // The lists start without a parent; adding them to Notebook or to a layout gives them their
    // owner.
    auto list = [this](const char* AName) {
        auto* l = new QListWidget;
        l->setObjectName(QLatin1String(AName));
        return l;
    };
    ListAI = list("ListAI");
    Notebook->addWidget(ListAI);
    EditAIPrec = new QSpinBox;
    EditAIPrec->setObjectName(QStringLiteral("EditAIPrec"));
    EditAIPrec->setRange(0, 7);
    Notebook->addWidget(OptionsPage(0, EditAIPrec));
    ListDI = list("ListDI");
    Notebook->addWidget(ListDI);
    Notebook->addWidget(OptionsPage(1, nullptr));
    auto* ports = new QWidget;
    auto* p = new QHBoxLayout(ports);
    ListPorts = list("ListPorts");
    ListChannels = list("ListChannels");
    p->addWidget(ListPorts);
    p->addWidget(ListChannels);
    Notebook->addWidget(ports);
    auto* extra = new QWidget;
    auto* e = new QGridLayout(extra);
    e->setContentsMargins(0, 0, 0, 0);
    ComboUnit = new QComboBox(extra);
    ComboUnit->setObjectName(QStringLiteral("ComboUnit"));
    EditPBPrec = new QSpinBox(extra);
    EditPBPrec->setObjectName(QStringLiteral("EditPBPrec"));
    EditPBPrec->setRange(0, 7);
    ComboMode = new QComboBox(extra);
    ComboMode->setObjectName(QStringLiteral("ComboMode"));
    e->addWidget(new QLabel(QStringLiteral("&Einheit"), extra), 0, 0);
    e->addWidget(ComboUnit, 0, 1);
    e->addWidget(new QLabel(QStringLiteral("&Auflösung"), extra), 1, 0);
    e->addWidget(EditPBPrec, 1, 1);
    e->addWidget(new QLabel(QStringLiteral("&Anzeige als"), extra), 2, 0);
    e->addWidget(ComboMode, 2, 1);
    Notebook->addWidget(OptionsPage(2, extra));
    all->addWidget(Notebook, 1);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    BtnBack = new QPushButton(QStringLiteral("Zurück"), this);
    BtnBack->setObjectName(QStringLiteral("BtnBack"));
    BtnNext = new QPushButton(QStringLiteral("Weiter"), this);
    BtnNext->setObjectName(QStringLiteral("BtnNext"));
    auto* cancel = new QPushButton(QStringLiteral("Abbruch"), this);
    cancel->setObjectName(QStringLiteral("BtnCancel"));
    BtnOK = new QPushButton(QStringLiteral("OK"), this);
    BtnOK->setObjectName(QStringLiteral("BtnOK"));
    for (QPushButton* b : {BtnBack, BtnNext, cancel, BtnOK})
        buttons->addWidget(b);
    all->addLayout(buttons);
    connect(BtnNext, &QPushButton::clicked, this, [this] { BtnNextClick(); });
    connect(BtnBack, &QPushButton::clicked, this, [this] { BtnBackClick(); });
    // Any result but 1 counts as cancelled, since Run turns it into 2. Closing the window or
    // pressing Escape yields 0 and ends the same way.
    connect(cancel, &QPushButton::clicked, this, [this] { done(2); });
    connect(BtnOK, &QPushButton::clicked, this, [this] { Finish(); });
    // itemClicked is not emitted when code sets the current row, so Run and BtnNextClick call
    // PortListClick themselves.
    connect(ListPorts, &QListWidget::itemClicked, this, [this] { PortListClick(); });
    connect(ListChannels, &QListWidget::itemClicked, this, [this] { ChannelListClick(); });
    resize(460, 360);
}

// Builds the options page of one kind and stores its label, title field and pickers under that
// kind's index, where ShowOptions and Finish look for them. The page has no parent yet; the
// constructor hands it to Notebook.
QWidget* TSelectSensorDlgForm::OptionsPage(int AKind, QWidget* AExtra)
{
    auto* page = new QWidget;
    auto* v = new QVBoxLayout(page);
    auto* text = new QLabel(page);
    text->setObjectName(QStringLiteral("LabelChannel%1").arg(AKind));
    QFont bold = text->font();
    bold.setBold(true);
    text->setFont(bold);
    v->addWidget(text);
    if (AKind == 0)
        LabelAI = text;
    else if (AKind == 1)
        LabelDI = text;
    else {
        LabelPort = text;
        LabelSensor = new QLabel(page);
        LabelSensor->setObjectName(QStringLiteral("LabelSensor"));
        v->addWidget(LabelSensor);
    }
    auto* form = new QGridLayout;
    int row = 0;
    // The analog page gets a bare spin box and needs a caption for it. The probe page brings a
    // widget with captions of its own, which spans both columns, and the digital page brings
    // nothing.
    if (AExtra && AKind == 0) {
        form->addWidget(new QLabel(QStringLiteral("&Auflösung"), page), row, 0);
        form->addWidget(AExtra, row++, 1);
    } else if (AExtra) {
        form->addWidget(AExtra, row++, 0, 1, 2);
    }
    EditTitle[AKind] = new QLineEdit(page);
    EditTitle[AKind]->setObjectName(QStringLiteral("EditTitle%1").arg(AKind));
    EditTitle[AKind]->setMaxLength(12);
    form->addWidget(new QLabel(QStringLiteral("&Titel"), page), row, 0);
    form->addWidget(EditTitle[AKind], row++, 1);
    for (int c = 0; c < 6; ++c) {
        auto* picker = new TVLColorPickerButton(page);
        picker->setObjectName(QStringLiteral("ColorPicker%1_%2").arg(AKind).arg(c));
        Pickers[AKind][c] = picker;
        // Two pickers share a grid row, each with its caption to the left, starting below the
        // title in column 2. For c = 3 the row is row + 1, the caption goes to column 4 and the
        // picker to column 5.
        form->addWidget(new QLabel(QLatin1String(kColourCaptions[c]), page), row + c / 2, (c % 2) * 2 + 2);
        form->addWidget(picker, row + c / 2, (c % 2) * 2 + 3);
    }
    v->addLayout(form);
    v->addStretch();
    return page;
}

// Gives 2 whenever neither of the first two buttons is checked, so it is meaningful only while at
// least one kind is enabled; Run disables Next otherwise.
int TSelectSensorDlgForm::KindIndex() const
{
    return RadioAI->isChecked() ? 0 : RadioDI->isChecked() ? 1 : 2;
}

int TSelectSensorDlgForm::Execute(TVLTarget_WDLV2& ATarget, TElementChoice& AChoice)
{
    return Run(ATarget, AChoice);
}

// Keeps pointers to both arguments, so they must outlive the dialog run. Group and index go
// straight into the choice on Next, so they may have changed even when the result is 2.
int TSelectSensorDlgForm::Run(TVLTarget_WDLV2& ATarget, TElementChoice& AChoice)
{
    fTarget = &ATarget;
    fChoice = &AChoice;
    Notebook->setCurrentIndex(PageGroup);
    // A kind with nothing to offer cannot be chosen. When only recorded inputs count, one recorded
    // input is enough to enable the kind; probes just need a port.
    RadioAI->setEnabled(RecordedInputsOnly() ? ATarget.FindNextRecAI(0) >= 0 : ATarget.NumOfAI() > 0);
    RadioDI->setEnabled(RecordedInputsOnly() ? ATarget.FindNextRecDI(0) >= 0 : ATarget.NumOfDI() > 0);
    RadioPB->setEnabled(ATarget.NumOfPB() > 0);
    for (QRadioButton* r : {RadioAI, RadioDI, RadioPB})
        if (r->isEnabled()) {
            // The radio buttons share a parent and exclude each other, so checking the first
            // enabled one clears a choice left from an earlier run.
            r->setChecked(true);
            break;
        }
    const bool recorded = RecordedInputsOnly();
    const QString format = recorded ? QStringLiteral("(%1) %2") : QStringLiteral("[%1] %2");
    ListAI->clear();
    for (int i = 0; i < ATarget.NumOfAI(); ++i)
        if (!recorded || ATarget.IsRecAI(i))
            ListAI->addItem(format.arg(i + 1).arg(ATarget.AI[size_t(i)].GetSensorStr()));
    ListDI->clear();
    for (int i = 0; i < ATarget.NumOfDI(); ++i)
        if (!recorded || ATarget.IsRecDI(i))
            ListDI->addItem(format.arg(i + 1).arg(ATarget.DI[size_t(i)].GetSensorStr()));
    ListPorts->clear();
    for (int p = 0; p < ATarget.NumOfPB(); ++p)
        ListPorts->addItem(ATarget.GetFullNameOfPBi8144(p));
    ListPorts->setCurrentRow(0);
    // The channel list has to match the preselected port before the page is first shown. Notebook
    // is on the group page here, so this call leaves Next alone.
    PortListClick();
    BtnBack->setVisible(true);
    BtnBack->setEnabled(false);
    BtnNext->setVisible(true);
    BtnNext->setEnabled(RadioAI->isEnabled() || RadioDI->isEnabled() || RadioPB->isEnabled());
    BtnOK->setVisible(false);
    BtnOK->setEnabled(false);
    return exec() == 1 ? 1 : 2;
}

// Refills the channel list for the current port and selects its first channel. With no target or
// no current port the list just stays empty.
void TSelectSensorDlgForm::PortListClick()
{
    ListChannels->clear();
    const int p = ListPorts->currentRow();
    if (!fTarget || p < 0 || p >= fTarget->NumOfPB())
        return;
    const TPbWDL& port = fTarget->PB[size_t(p)];
    for (int c = 0; c < port.UsedSen(); ++c)
        ListChannels->addItem(STR_Sensor(quint8(port.SEN[size_t(c)].SensorID)));
    if (port.UsedSen() == 0) {
        // Next also serves the group page, so an empty port may disable it only while the port
        // page is showing.
        if (Notebook->currentIndex() == PagePB)
            BtnNext->setEnabled(false);
        return;
    }
    ListChannels->setCurrentRow(0);
    if (Notebook->currentIndex() == PagePB)
        BtnNext->setEnabled(true);
}

void TSelectSensorDlgForm::ChannelListClick()
{
    if (Notebook->currentIndex() == PagePB)
        BtnNext->setEnabled(ListChannels->currentRow() >= 0);
}

// On the group page this opens the list of the chosen kind. On a list page it records the channel,
// has ShowOptions display the matching page and puts OK in the place of Next.
void TSelectSensorDlgForm::BtnNextClick()
{
    TElementChoice& c = *fChoice;
    const int page = Notebook->currentIndex();
    if (page == PageGroup) {
        BtnBack->setEnabled(true);
        const int kind = KindIndex();
        // Colours are loaded when the group page is left. Going back from the options to the list
        // therefore keeps changed pickers, while going back to the group page and on again reloads
        // them from the choice.
        for (int i = 0; i < 6; ++i)
            Pickers[kind][i]->SetSelectionColor(c.SelectedCol[i]);
        if (kind == 0) {
            ListAI->setCurrentRow(0);
            c.SelectedGroup = WDL_GROUP_AI;
            Notebook->setCurrentIndex(PageAI);
        } else if (kind == 1) {
            ListDI->setCurrentRow(0);
            c.SelectedGroup = WDL_GROUP_DI;
            Notebook->setCurrentIndex(PageDI);
        } else {
            c.SelectedGroup = WDL_GROUP_PB;
            Notebook->setCurrentIndex(PagePB);
            // Must follow the page change: PortListClick switches Next on or off only when the
            // port page is current, and a port without channels has to block it.
            PortListClick();
        }
        return;
    }
    const bool recorded = RecordedInputsOnly();
    int kind = -1;
    if (page == PageAI) {
        const int line = qMax(0, ListAI->currentRow());
        c.SelectedIdx = recorded ? fTarget->FindNextRecAI(line) : line;
        c.SelectedSubIdx = 0;
        kind = 0;
    } else if (page == PageDI) {
        const int line = qMax(0, ListDI->currentRow());
        c.SelectedIdx = recorded ? fTarget->FindNextRecDI(line) : line;
        c.SelectedSubIdx = 0;
        kind = 1;
    } else if (page == PagePB) {
        c.SelectedIdx = qMax(0, ListPorts->currentRow());
        // The row is not raised to 0 here, so a missing channel stays -1 and the check below stops
        // the step.
        c.SelectedSubIdx = ListChannels->currentRow();
        kind = 2;
    }
    if (kind < 0 || c.SelectedIdx < 0 || c.SelectedSubIdx < 0)
        return;
    // Back needs this to find its way from an options page, including one added by a derived
    // class.
    fListPage = page;
    ShowOptions(kind);
    BtnNext->setVisible(false);
    BtnOK->setVisible(true);
    BtnOK->setEnabled(true);
}

// Fills the options from the channel's defaults and the title held in the choice. Finish is what
// stores a new title, so text typed before going back to the list is replaced here.
void TSelectSensorDlgForm::ShowOptions(int AKind)
{
    TElementChoice& c = *fChoice;
    if (AKind == 0) {
        const TSenWDL& s = fTarget->AI[size_t(c.SelectedIdx)];
        LabelAI->setText(s.GetSensorStr() + QStringLiteral(" [") + s.GetUnitStr() + u']');
        EditAIPrec->setValue(s.GetDefaultViewPrec());
        EditTitle[0]->setText(c.SelectedTitle);
        Notebook->setCurrentIndex(PageAIOpt);
    } else if (AKind == 1) {
        const TSenWDL& s = fTarget->DI[size_t(c.SelectedIdx)];
        // A digital input has no unit to show, so the texts for its off and on states stand in the
        // brackets, converted from the code page first.
        LabelDI->setText(s.GetSensorStr() + QStringLiteral(" [") + CP_ToUnicode(s.READ.sAliasOFF) + u'/' +
                         CP_ToUnicode(s.READ.sAliasON) + u']');
        EditTitle[1]->setText(c.SelectedTitle);
        Notebook->setCurrentIndex(PageDIOpt);
    } else {
        const TPbWDL& port = fTarget->PB[size_t(c.SelectedIdx)];
        const TSenWDL& s = port.SEN[size_t(c.SelectedSubIdx)];
        QStringList units;
        SET_UnitOfSensor(quint8(s.SensorID), units);
        ComboUnit->clear();
        ComboUnit->addItems(units);
        // Translates the channel's default unit into a line of the list; Finish goes the other
        // way, from line to unit ID.
        ComboUnit->setCurrentIndex(SET_IndexOfUnitID(quint8(s.SensorID), quint8(s.GetDefaultViewUnit())));
        LabelPort->setText(fTarget->GetFullNameOfPBi8144(c.SelectedIdx));
        LabelSensor->setText(STR_Sensor(quint8(s.SensorID)));
        EditPBPrec->setValue(s.GetDefaultViewPrec());
        EditTitle[2]->setText(c.SelectedTitle);
        ComboMode->clear();
        fModes.clear();
        const QStringList modes = GraphModeLines(port, c.SelectedSubIdx);
        ComboMode->setEnabled(!modes.isEmpty());
        ComboMode->addItems(modes);
        // Entry n of fModes belongs to line n of the mode list, which lets Finish turn the
        // selected line back into a mode.
        for (int line = 0; line < modes.size(); ++line)
            fModes.push_back(GraphModeOfLine(line));
        ComboMode->setCurrentIndex(modes.isEmpty() ? -1 : 0);
        Notebook->setCurrentIndex(PagePBOpt);
    }
}

void TSelectSensorDlgForm::BtnBackClick()
{
    const int page = Notebook->currentIndex();
    if (page == PageAI || page == PageDI || page == PagePB) {
        Notebook->setCurrentIndex(PageGroup);
        BtnBack->setEnabled(false);
        // A port without channels may have disabled Next, and the group page needs it again.
        BtnNext->setEnabled(true);
    } else if (page != PageGroup) {
        // Next was enabled when it led to the options page, so showing it again is enough. Testing
        // for anything but the group page also covers pages beyond the enum.
        Notebook->setCurrentIndex(fListPage);
        BtnOK->setVisible(false);
        BtnNext->setVisible(true);
    }
}

void TSelectSensorDlgForm::Finish()
{
    TElementChoice& c = *fChoice;
    const int page = Notebook->currentIndex();
    const int kind = page == PageAIOpt ? 0 : page == PageDIOpt ? 1 : 2;
    for (int i = 0; i < 6; ++i)
        c.SelectedCol[i] = Pickers[kind][i]->SelectionColor();
    c.SelectedTitle = EditTitle[kind]->text();
    // These are cleared first because a digital input sets none of them and an analog input only
    // the precision; values already in the choice must not remain.
    c.SelectedMode = 0;
    c.SelectedUnitID = 0;
    c.SelectedPrec = 0;
    if (page == PageAIOpt) {
        c.SelectedPrec = EditAIPrec->value();
    } else if (page == PagePBOpt) {
        const TSenWDL& s = fTarget->PB[size_t(c.SelectedIdx)].SEN[size_t(c.SelectedSubIdx)];
        c.SelectedUnitID = SET_UnitIDOfSensor(quint8(s.SensorID), quint8(qMax(0, ComboUnit->currentIndex()))) & 0xFF;
        c.SelectedPrec = EditPBPrec->value();
        const int line = ComboMode->currentIndex();
        // With no modes the list's index is -1, which falls outside fModes and gives mode 0.
        c.SelectedMode = line >= 0 && line < int(fModes.size()) ? fModes[size_t(line)] : 0;
    }
    done(1);
}

}  // namespace TandorV2
