/*
 * Runs the selection of a new graph element as a stack of pages with one row of buttons. FormShow
 * resets the wizard and fills the lists from the target; BtnNextClick then leads from the group
 * page to the list of that group, and from there to the options page. Leaving a list page writes
 * the channel into Data, which BtnPrevClick later reads to find the way back. GetData adds the
 * look, and for a probe the mode and unit, once the dialog is accepted. The target is held by
 * reference and must outlive the dialog.
 */
#include "SelectGraphDlg.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "ProbeGraphWidthBox.h"
#include "VLColorPickerButton.h"
#include "VLDecl.h"
#include "VLGraphDecl.h"
#include "VLSetOfPrb.h"
#include "VLString.h"
#include "VLTarget_WDLV2.h"

namespace {

// Appends a titled box to the stack and hands its new layout back through v, so the caller's
// variable points to the layout of the page made last. The page's index is simply its place in the
// order of calls.
QWidget* page(QStackedWidget* pages, const char* title, QVBoxLayout*& v)
{
    auto* box = new QGroupBox(QString::fromUtf8(title), pages);
    v = new QVBoxLayout(box);
    pages->addWidget(box);
    return box;
}

// The label is made the list's buddy, so the letter marked with & in the caption moves the focus
// to the list. The list takes the stretch and grows with the page.
QListWidget* list(QWidget* parent, QVBoxLayout* v, const char* name, const char* caption)
{
    auto* l = new QListWidget(parent);
    l->setObjectName(QLatin1String(name));
    auto* label = new QLabel(QString::fromUtf8(caption), parent);
    label->setBuddy(l);
    v->addWidget(label);
    v->addWidget(l, 1);
    return l;
}

}  // namespace

// The pages have to be added in the order of the enum Page, since the handlers use its values
// directly as stack indexes: group 0, AI 1, DI 2, PB 3, options 4. A page put in between needs its
// enum value at the same place.
TSelectGraphDlgForm::TSelectGraphDlgForm(TVLTarget_WDLV2& target, QWidget* parent) : QDialog(parent), fTarget(target)
{
    setObjectName(QStringLiteral("SelectGraphDlgForm"));
    setWindowTitle(QString::fromUtf8("Grafiksensor auswählen"));
    auto* v = new QVBoxLayout(this);
    Pages = new QStackedWidget(this);
    v->addWidget(Pages, 1);

    QVBoxLayout* pv = nullptr;
    QWidget* group = page(Pages, "Gruppe", pv);
    pv->addWidget(new QLabel(QStringLiteral("Sensortyp"), group));
    RadioAI = new QRadioButton(QStringLiteral("&Analogsensor (AI)"), group);
    RadioDI = new QRadioButton(QStringLiteral("&Digitalsensor (DI)"), group);
    RadioPB = new QRadioButton(QStringLiteral("&Sonde (i8144)"), group);
    // The three buttons share one parent, so Qt keeps them exclusive without a button group;
    // BtnNextClick relies on that when it takes the probe group if neither of the other two is
    // checked.
    for (QRadioButton* r : {RadioAI, RadioDI, RadioPB})
        pv->addWidget(r);
    pv->addStretch(1);

    QWidget* ai = page(Pages, "AI", pv);
    pv->addWidget(new QLabel(QStringLiteral("Analogsensor (AI)"), ai));
    ListBoxAI = list(ai, pv, "ListBoxAI", "&Sensoren");
    QWidget* di = page(Pages, "DI", pv);
    pv->addWidget(new QLabel(QStringLiteral("Digitaleingang (DI)"), di));
    ListBoxDI = list(di, pv, "ListBoxDI", "&Sensoren");
    QWidget* pb = page(Pages, "PB i8144", pv);
    pv->addWidget(new QLabel(QStringLiteral("Parallele Sonde (i8144)"), pb));
    ListBoxPBi8144 = list(pb, pv, "ListBoxPBi8144", "&Sonde");
    ListBoxPBSen = list(pb, pv, "ListBoxPBSen", "S&ensoren");
    // Bound to the change of the current row and not to a mouse click, so that the sensor list
    // also follows the arrow keys.
    connect(ListBoxPBi8144, &QListWidget::currentRowChanged, this, [this] { ListBoxPBi8144Click(); });

    QWidget* opt = page(Pages, "Optionen", pv);
    auto* g = new QGridLayout;
    ColorPicker = new TVLColorPickerButton(opt);
    ColorPicker->setObjectName(QStringLiteral("ColorPicker"));
    ColorPicker->SetShowSystemColors(false);
    // The default colours and a colour of the operator's own beside the table's.
    ColorPicker->SetDefaultText(QStringLiteral("Standardfarben"));
    ColorPicker->SetCustomText(QStringLiteral("weitere Farben"));
    ComboBoxWidth = new TProbeGraphWidthBox(opt);
    ComboBoxWidth->setObjectName(QStringLiteral("ComboBoxWidth"));
    ComboBoxMode = new QComboBox(opt);
    ComboBoxMode->setObjectName(QStringLiteral("ComboBoxMode"));
    ComboBoxUnit = new QComboBox(opt);
    ComboBoxUnit->setObjectName(QStringLiteral("ComboBoxUnit"));
    LabelMode = new QLabel(QStringLiteral("&Anzeige als"), opt);
    LabelMode->setBuddy(ComboBoxMode);
    LabelUnit = new QLabel(QStringLiteral("&Einheit"), opt);
    LabelUnit->setBuddy(ComboBoxUnit);
    g->addWidget(new QLabel(QStringLiteral("Farbe"), opt), 0, 0);
    g->addWidget(ColorPicker, 0, 1);
    auto* lw = new QLabel(QString::fromUtf8("&Stärke"), opt);
    lw->setBuddy(ComboBoxWidth);
    g->addWidget(lw, 1, 0);
    g->addWidget(ComboBoxWidth, 1, 1);
    g->addWidget(LabelMode, 2, 0);
    g->addWidget(ComboBoxMode, 2, 1);
    g->addWidget(LabelUnit, 3, 0);
    g->addWidget(ComboBoxUnit, 3, 1);
    pv->addLayout(g);
    auto* dots = new QGroupBox(QStringLiteral("&Werte anzeigen als"), opt);
    auto* dv = new QGridLayout(dots);
    RadioGroupDots = new QButtonGroup(this);
    static const char* const kDots[] = {"Pi&xel", "P&unkte", "&Kreise", "&Quadrate", "K&reuze +", "Kreuze x"};
    // The ids 0 to 5 become the symbol numbers 1 to 6 in GetData. The grid fills by columns of
    // three: index 4 stands in row 1 of column 1.
    for (int i = 0; i < 6; ++i) {
        auto* r = new QRadioButton(QString::fromUtf8(kDots[i]), dots);
        RadioGroupDots->addButton(r, i);
        dv->addWidget(r, i % 3, i / 3);
    }
    RadioGroupDots->button(0)->setChecked(true);
    pv->addWidget(dots);
    CheckBoxLines = new QCheckBox(QStringLiteral("mit Linien &verbinden"), opt);
    CheckBoxLines->setObjectName(QStringLiteral("CheckBoxLines"));
    CheckBoxLines->setChecked(true);
    pv->addWidget(CheckBoxLines);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    BtnPrev = new QPushButton(QString::fromUtf8("&Zurück"), this);
    BtnNext = new QPushButton(QStringLiteral("&Weiter"), this);
    BtnOK = new QPushButton(QStringLiteral("OK"), this);
    BtnOK->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("Abbruch"), this);
    for (QPushButton* b : {BtnPrev, BtnNext, BtnOK, cancel})
        buttons->addWidget(b);
    v->addLayout(buttons);
    connect(BtnPrev, &QPushButton::clicked, this, [this] { BtnPrevClick(); });
    connect(BtnNext, &QPushButton::clicked, this, [this] { BtnNextClick(); });
    connect(BtnOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void TSelectGraphDlgForm::showEvent(QShowEvent* e)
{
    FormShow();
    QDialog::showEvent(e);
}

// Runs at each show, so a dialog object used again starts on the group page with fresh lists. Of
// the look only the width is reset here; colour, symbol and the lines box keep what was last
// chosen.
void TSelectGraphDlgForm::FormShow()
{
    Pages->setCurrentIndex(pgGroup);
    RadioAI->setEnabled(fTarget.NumOfAI() > 0);
    RadioDI->setEnabled(fTarget.NumOfDI() > 0);
    RadioPB->setEnabled(fTarget.NumOfPB() > 0);
    bool any = false;
    // The first group that has channels is preselected, in the order AI, DI, PB. With no group at
    // all, any stays false and Next stays disabled.
    for (QRadioButton* r : {RadioAI, RadioDI, RadioPB})
        if (r->isEnabled() && !any) {
            r->setChecked(true);
            any = true;
        }
    ListBoxAI->clear();
    // Only recorded inputs are listed, but the number shown is that of the input itself. With
    // inputs 1 and 3 recorded, the rows 0 and 1 read (1) and (3), so a row is not an input index;
    // BtnNextClick translates it.
    for (int i = 0; i < fTarget.NumOfAI(); ++i)
        if (fTarget.IsRecAI(i))
            ListBoxAI->addItem(u'(' + QString::number(i + 1) + QStringLiteral(") ") +
                               fTarget.AI[size_t(i)].GetSensorStr());
    ListBoxDI->clear();
    for (int i = 0; i < fTarget.NumOfDI(); ++i)
        if (fTarget.IsRecDI(i))
            ListBoxDI->addItem(u'(' + QString::number(i + 1) + QStringLiteral(") ") +
                               fTarget.DI[size_t(i)].GetSensorStr());
    // Clearing and refilling would change the current row and run ListBoxPBi8144Click in the
    // middle of it. The sensor list is filled later, when the probe page is entered.
    ListBoxPBi8144->blockSignals(true);
    ListBoxPBi8144->clear();
    for (int p = 0; p < fTarget.NumOfPB(); ++p)
        ListBoxPBi8144->addItem(fTarget.GetFullNameOfPBi8144(p));
    ListBoxPBi8144->setCurrentRow(ListBoxPBi8144->count() > 0 ? 0 : -1);
    ListBoxPBi8144->blockSignals(false);
    BtnPrev->setVisible(true);
    BtnPrev->setEnabled(false);
    BtnNext->setVisible(true);
    BtnNext->setEnabled(any);
    BtnOK->setVisible(false);
    BtnOK->setEnabled(false);
    ComboBoxWidth->setCurrentIndex(0);
}

// Lists the recorded sensors of the current probe and selects the first one. Without a valid probe
// row the list just stays empty.
void TSelectGraphDlgForm::ListBoxPBi8144Click()
{
    ListBoxPBSen->clear();
    const int p = ListBoxPBi8144->currentRow();
    if (p >= 0 && p < fTarget.NumOfPB()) {
        const TPbWDL& pb = fTarget.PB[size_t(p)];
        // A probe's channels are recorded together: a position here is the channel.
        for (int c = 0; c < pb.UsedSen(); ++c)
            if (pb.SEN[size_t(c)].IsRec)
                ListBoxPBSen->addItem(STR_Sensor(quint8(pb.SEN[size_t(c)].SensorID)));
    }
    ListBoxPBSen->setCurrentRow(ListBoxPBSen->count() > 0 ? 0 : -1);
    // Next belongs to all pages, so the sensor list may switch it only while the probe page is the
    // visible one. A probe without recorded sensors blocks the way forward until another probe is
    // selected.
    if (Pages->currentIndex() == pgPB)
        BtnNext->setEnabled(ListBoxPBSen->count() > 0);
}

// The last step for all groups: OK takes the place of Next. Mode and unit are shown for probe
// channels only, as GetData reads them for no other group.
void TSelectGraphDlgForm::showOptions(bool probe)
{
    Pages->setCurrentIndex(pgOptions);
    for (QWidget* w : std::initializer_list<QWidget*>{ComboBoxMode, ComboBoxUnit, LabelMode, LabelUnit})
        w->setVisible(probe);
    BtnNext->setVisible(false);
    BtnOK->setVisible(true);
    BtnOK->setEnabled(true);
}

// Takes the step forward from the visible page. A list page without a selected row returns early
// and leaves both Data and the page as they were.
void TSelectGraphDlgForm::BtnNextClick()
{
    switch (Pages->currentIndex()) {
    case pgGroup: {
        BtnPrev->setEnabled(true);
        const int next = RadioAI->isChecked() ? pgAI : RadioDI->isChecked() ? pgDI : pgPB;
        // The page is switched before its list is prepared, because ListBoxPBi8144Click sets the
        // Next button only when it finds the probe page current.
        Pages->setCurrentIndex(next);
        if (next == pgAI)
            ListBoxAI->setCurrentRow(ListBoxAI->count() > 0 ? 0 : -1);
        else if (next == pgDI)
            ListBoxDI->setCurrentRow(ListBoxDI->count() > 0 ? 0 : -1);
        else {
            ListBoxPBi8144->setCurrentRow(ListBoxPBi8144->count() > 0 ? 0 : -1);
            // Called directly, since setting a row that is already current emits no signal.
            // FormShow has left row 0 current, so without this call the sensor list would be empty
            // on the first visit.
            ListBoxPBi8144Click();
        }
        break;
    }
    case pgAI:
    case pgDI: {
        const bool analog = Pages->currentIndex() == pgAI;
        QListWidget* l = analog ? ListBoxAI : ListBoxDI;
        if (l->currentRow() < 0)
            return;
        Data.iGroup = analog ? WDL_GROUP_AI : WDL_GROUP_DI;
        // The row counts recorded inputs only, so it is turned into the index of the input in the
        // target before it is stored.
        Data.iGroupIdx = analog ? fTarget.FindNextRecAI(l->currentRow()) : fTarget.FindNextRecDI(l->currentRow());
        // Inputs have no sub-channel, mode or unit choice. Setting the fields here also clears
        // what an earlier walk through the probe page may have left in Data.
        Data.iGroupSubIdx = -1;
        Data.iModeID = MODE_ID_NONE;
        Data.iUnitID = 0;
        showOptions(false);
        break;
    }
    case pgPB: {
        const int port = ListBoxPBi8144->currentRow();
        const int channel = ListBoxPBSen->currentRow();
        if (port < 0 || channel < 0)
            return;
        Data.iGroup = WDL_GROUP_PB;
        Data.iGroupIdx = port;
        Data.iGroupSubIdx = channel;
        const TPbWDL& pb = fTarget.PB[size_t(port)];
        const TSenWDL& s = pb.SEN[size_t(channel)];
        QStringList units;
        SET_UnitOfSensor(quint8(s.SensorID), units);
        ComboBoxUnit->clear();
        ComboBoxUnit->addItems(units);
        // The list index is looked up from the sensor's default view unit; a negative result falls
        // back to the first unit. GetData goes the opposite way from index to unit id, so the
        // entries must keep the order SET_UnitOfSensor gives them.
        ComboBoxUnit->setCurrentIndex(qMax(0, int(SET_IndexOfUnitID(quint8(s.SensorID), quint8(s.GetDefaultViewUnit())))));
        ComboBoxMode->clear();
        // Only pressure sensors get display modes, and GOK and NN are offered only where ROK is
        // possible too. A channel with ROK and NN but no GOK has three entries, and its row 2 is
        // NN; the mode therefore has to be read from the entry's data and not from its row.
        if (s.IsPrsSensor()) {
            ComboBoxMode->addItem(QString::fromUtf8("Pegel über Sensor"), int(MODE_ID_NONE));
            if (pb.CanDoROK(channel)) {
                ComboBoxMode->addItem(QString::fromUtf8("Abstich über ROK"), int(MODE_ID_ABSTICH_ROK));
                if (pb.CanDoGOK(channel))
                    ComboBoxMode->addItem(QString::fromUtf8("Abstich über GOK"), int(MODE_ID_ABSTICH_GOK));
                if (pb.CanDoNN(channel))
                    ComboBoxMode->addItem(QString::fromUtf8("Pegel über NN"), int(MODE_ID_NN));
            }
        }
        // For other sensors the list stays empty and disabled, and GetData then stores
        // MODE_ID_NONE.
        ComboBoxMode->setEnabled(ComboBoxMode->count() > 0);
        ComboBoxMode->setCurrentIndex(ComboBoxMode->count() > 0 ? 0 : -1);
        showOptions(true);
        break;
    }
    default: break;
    }
}

// From the options page it returns to the list page named by Data.iGroup, which BtnNextClick set
// on the way there. Next can be enabled without a check, as the options page is reached only with
// a row selected. From a list page it returns to the group page, where there is nothing further
// back.
void TSelectGraphDlgForm::BtnPrevClick()
{
    if (Pages->currentIndex() == pgOptions) {
        Pages->setCurrentIndex(Data.iGroup == WDL_GROUP_AI ? pgAI : Data.iGroup == WDL_GROUP_DI ? pgDI : pgPB);
        BtnOK->setVisible(false);
        BtnNext->setVisible(true);
        BtnNext->setEnabled(true);
        return;
    }
    Pages->setCurrentIndex(pgGroup);
    BtnPrev->setEnabled(false);
    BtnNext->setEnabled(true);
}

// Group and channel are already in Data when this runs; only the look is added, and for a probe
// channel the unit and mode.
void TSelectGraphDlgForm::GetData()
{
    Data.iColor = ColorPicker->SelectionColor();
    Data.iLineID = qMax(0, ComboBoxWidth->currentIndex()) + 1;
    const int dot = qMax(0, RadioGroupDots->checkedId());
    Data.iDotID = dot + 1;
    // Single pixels are only seen joined.
    Data.iOptions = (CheckBoxLines->isChecked() || dot == 0 ? GRAPH_OPT_LINES : 0) | GRAPH_OPT_CHECKED;
    if (Data.iGroup == WDL_GROUP_PB) {
        const TSenWDL* s = fTarget.GetSensorByGroup(Data.iGroup, Data.iGroupIdx, Data.iGroupSubIdx);
        // Turns the position in the unit list back into the unit id of this sensor. If the sensor
        // is not found, iUnitID keeps its value.
        if (s)
            Data.iUnitID = SET_UnitIDOfSensor(quint8(s->SensorID), quint8(qMax(0, ComboBoxUnit->currentIndex())));
        Data.iModeID = ComboBoxMode->count() > 0 ? ComboBoxMode->currentData().toInt() : MODE_ID_NONE;
    }
}

// Data must be complete before the base call closes the dialog and gives the result to the caller.
void TSelectGraphDlgForm::done(int result)
{
    if (result == QDialog::Accepted)
        GetData();
    QDialog::done(result);
}
