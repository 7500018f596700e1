/*
 * Builds the dialog once, then carries one option record between the settings, the controls and
 * the printer wrapper. A showing passes through setControls twice, first with the defaults and
 * then with the stored values laid over what the controls hold, so that order matters. Options is
 * the way back, read when OK stores the choice. The selected printer is not kept here: it lives in
 * the wrapper, which must outlive the dialog, and changes there as soon as one is picked.
 */
#include "ViewerPrintDlg.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "VLMessageService.h"
#include "VLPicker.h"
#include "VLPrinter.h"
#include "ViewerDlgParts.h"

namespace {

QCheckBox* checkBox(QWidget* parent, const char* name, const QString& caption)
{
    auto* c = new QCheckBox(caption, parent);
    c->setObjectName(QLatin1String(name));
    return c;
}

}  // namespace

TPrintDlgForm::TPrintDlgForm(TViewerFamily family, TVLPrint& printer, QWidget* parent)
    : QDialog(parent), fFamily(family), fPrinter(printer)
{
    setObjectName(QStringLiteral("PrintDlgForm"));
    setWindowTitle(QStringLiteral("Druckoptionen"));
    auto* v = new QVBoxLayout(this);
    // The window follows the layout's size, so it shrinks when Execute hides the table option, and
    // the user cannot resize it.
    v->setSizeConstraint(QLayout::SetFixedSize);

    auto* target = new QGroupBox(QStringLiteral("Drucken auf .."), this);
    auto* tv = new QVBoxLayout(target);
    LabelPrinter = new QLabel(target);
    LabelPrinter->setObjectName(QStringLiteral("LabelPrinter"));
    QFont bold = LabelPrinter->font();
    bold.setBold(true);
    LabelPrinter->setFont(bold);
    tv->addWidget(LabelPrinter);
    v->addWidget(target);

    CheckGrp = checkBox(this, "CheckGrp", QStringLiteral("&Grafik drucken"));
    v->addWidget(CheckGrp);
    auto* graph = new QHBoxLayout;
    graph->setContentsMargins(20, 0, 0, 0);
    GroupOptions = new QGroupBox(QStringLiteral("Optionen"), this);
    GroupOptions->setObjectName(QStringLiteral("GroupOptions"));
    auto* ov = new QVBoxLayout(GroupOptions);
    CheckNoColors = checkBox(GroupOptions, "CheckNoColors", QStringLiteral("Ohne &Farben"));
    CheckLegend = checkBox(GroupOptions, "CheckLegend", QStringLiteral("&Legende"));
    CheckHeader = checkBox(GroupOptions, "CheckHeader", QStringLiteral("&Kopftext"));
    ov->addWidget(CheckNoColors);
    ov->addWidget(CheckLegend);
    ov->addWidget(CheckHeader);
    graph->addWidget(GroupOptions);
    GroupOrientation = new QGroupBox(QStringLiteral("Orientierung"), this);
    GroupOrientation->setObjectName(QStringLiteral("GroupOrientation"));
    auto* rv = new QVBoxLayout(GroupOrientation);
    // Radio buttons with the same parent exclude each other, so setControls checks just one and
    // Options needs to ask only RadioLandscape.
    RadioPortrait = new QRadioButton(QStringLiteral("&Hochformat"), GroupOrientation);
    RadioPortrait->setObjectName(QStringLiteral("RadioPortrait"));
    RadioLandscape = new QRadioButton(QStringLiteral("&Querformat"), GroupOrientation);
    RadioLandscape->setObjectName(QStringLiteral("RadioLandscape"));
    rv->addWidget(RadioPortrait);
    rv->addWidget(RadioLandscape);
    rv->addStretch();
    graph->addWidget(GroupOrientation);
    v->addLayout(graph);

    if (family == TViewerFamily::QDL) {
        CheckTAB = checkBox(this, "CheckTAB", QStringLiteral("&Tabelle drucken"));
        v->addWidget(CheckTAB);
    }
    CheckLOG = checkBox(this, "CheckLOG", QStringLiteral("&Protokoll drucken"));
    v->addWidget(CheckLOG);

    auto* buttons = new QHBoxLayout;
    BtnPrinter = ViewerDialogButton(this, "BtnPrinter", QStringLiteral("&Drucker ändern"));
    BtnCancel = ViewerDialogButton(this, "BtnCancel", QStringLiteral("Abbruch"));
    BtnOK = ViewerDialogButton(this, "BtnOK", QStringLiteral("OK"), true);
    buttons->addWidget(BtnPrinter);
    buttons->addStretch();
    buttons->addWidget(BtnCancel);
    buttons->addWidget(BtnOK);
    v->addSpacing(6);
    v->addLayout(buttons);

    connect(CheckGrp, &QCheckBox::toggled, this, [this] { updateEnabling(); });
    connect(BtnPrinter, &QPushButton::clicked, this, [this] { choosePrinter(); });
    connect(BtnCancel, &QPushButton::clicked, this, [this] { done(mrCancel); });
    // The values are stored before done closes the dialog; Cancel skips the store.
    connect(BtnOK, &QPushButton::clicked, this, [this] {
        SaveToRegistry();
        done(QDialog::Accepted);
    });
}

int TPrintDlgForm::Execute()
{
    SetDefaults();
    LoadFromRegistry();
    // The pointer is null for a family without the table option. Hiding the box leaves its tick as
    // it is, and Options still reads it.
    if (CheckTAB)
        CheckTAB->setVisible(!IsWDL);
    return exec();
}

void TPrintDlgForm::setControls(const TViewerPrintOptions& o)
{
    CheckNoColors->setChecked(o.PrintNoColors);
    CheckHeader->setChecked(o.PrintHeader);
    CheckLegend->setChecked(o.PrintLegend);
    CheckGrp->setChecked(o.PrintGrp);
    CheckLOG->setChecked(o.PrintLog);
    if (CheckTAB)
        CheckTAB->setChecked(o.PrintTab);
    (o.PrintOrientation == 1 ? RadioLandscape : RadioPortrait)->setChecked(true);
    // The record's printer number is resolved against the present list and the default; a negative
    // result leaves the wrapper's selection alone.
    const int index = ViewerPrinterIndex(o.Printer, int(fPrinter.Printers().size()), fPrinter.DefaultPrinter());
    if (index >= 0)
        fPrinter.SetCurrentPrinter(index);
    // Called outright because toggled is sent only on a change: with CheckGrp already on and
    // PrintGrp true, no signal would come.
    updateEnabling();
    showPrinter();
}

void TPrintDlgForm::SetDefaults()
{
    // The call below needs its leading ::, as the member of the same name hides the free function.
    TViewerPrintOptions o;
    ::SetDefaults(o);
    setControls(o);
}

void TPrintDlgForm::LoadFromRegistry()
{
    TViewerPrintOptions o = Options();
    // Options has just filled in the printer selected now; -1 takes it out, so that it cannot pass
    // for a stored one.
    o.Printer = -1;
    ::LoadFromRegistry(fFamily, o);
    setControls(o);
}

bool TPrintDlgForm::SaveToRegistry() const
{
    return ::SaveToRegistry(fFamily, Options());
}

TViewerPrintOptions TPrintDlgForm::Options() const
{
    TViewerPrintOptions o;
    o.PrintNoColors = CheckNoColors->isChecked();
    o.PrintHeader = CheckHeader->isChecked();
    o.PrintLegend = CheckLegend->isChecked();
    o.PrintGrp = CheckGrp->isChecked();
    o.PrintLog = CheckLOG->isChecked();
    // Without the box the test stops at the null pointer and the table counts as off.
    o.PrintTab = CheckTAB && CheckTAB->isChecked();
    // Landscape is 1 and portrait 0; on the way in, setControls takes every value but 1 as
    // portrait.
    o.PrintOrientation = RadioLandscape->isChecked() ? 1 : 0;
    o.Printer = fPrinter.Printers().isEmpty() ? -1 : fPrinter.CurrentPrinter();
    return o;
}

void TPrintDlgForm::updateEnabling()
{
    GroupOptions->setEnabled(CheckGrp->isChecked());
    GroupOrientation->setEnabled(CheckGrp->isChecked());
}

// Falls back from the current printer to the default and then to the first: with both at -1,
// qMax(0, -1) gives place 0. An index past the end gives an empty label, since QStringList::value
// does not fail.
void TPrintDlgForm::showPrinter()
{
    const QStringList printers = fPrinter.Printers();
    const int index = fPrinter.CurrentPrinter();
    if (printers.isEmpty())
        LabelPrinter->setText(kViewerNoPrinter);
    else
        LabelPrinter->setText(printers.value(index >= 0 ? index : qMax(0, fPrinter.DefaultPrinter())));
}

// The picker works with names and the wrapper with places, so the list translates both ways. An
// empty result or a name not in the list leaves the selection as it was.
void TPrintDlgForm::choosePrinter()
{
    TVLPrinterRequest r;
    r.Title = QStringLiteral("Drucker einrichten");
    const QStringList printers = fPrinter.Printers();
    r.Current.PrinterName = printers.value(fPrinter.CurrentPrinter());
    r.Current.Landscape = RadioLandscape->isChecked();
    if (const std::optional<TVLPrinterChoice> choice = VLPicker().PickPrinter(r)) {
        const int index = int(printers.indexOf(choice->PrinterName));
        if (index >= 0)
            fPrinter.SetCurrentPrinter(index);
    }
    showPrinter();
}
