/*
 * Leads the user through five wizard pages and turns the choices into control program 0 of the
 * target's WRITE record. Execute presets the widgets from the settings key and the probe's time,
 * and NextClick checks a page's input before moving on. Leaving the times page fills the record,
 * and the confirmation page shows what the record then holds, not the widgets. fTarget is set only
 * while Execute runs, and the methods that write or show the record need it.
 */
#include "ControlDlg.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTimeEdit>
#include <QVBoxLayout>

#include "MesTableManagerDlg.h"
#include "VLCtrlTablesGrid.h"
#include "VLEditComp.h"
#include "VLSettings.h"
#include "VLTarget.h"
#include "VLTime.h"
#include "VLTimeUTC.h"

namespace {

// Multiplier for the id of the checked DeltaUnits button: an entry of 5 with id 1 gives 5 * 60 =
// 300.
const int kUnitFactor[] = {1, 60, 3600};

// Returns the bold value label of the row, still empty; DrawConfirmData sets its text later.
QLabel* confirmRow(QGridLayout* grid, QWidget* owner, int r, const QString& caption, const char* name)
{
    grid->addWidget(new QLabel(caption, owner), r, 0);
    auto* l = new QLabel(owner);
    l->setObjectName(QLatin1String(name));
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    grid->addWidget(l, r, 1);
    return l;
}

void paint(QWidget* w, const QColor& c)
{
    QPalette pal = w->palette();
    pal.setColor(QPalette::Base, c);
    w->setPalette(pal);
}

}  // namespace

TControlDlgForm::TControlDlgForm(QWidget* parent, TMesTableManagerDlgForm* manager)
    : TProbeWizard(parent, "ControlDlgForm", QStringLiteral("Neuer Auftrag")), fManager(manager)
{
    // The pages must be added in the order of TPage, because Pages->widget and ShowPage address
    // them by those numbers.
    QVBoxLayout* p = AddPage("Steuerung", QStringLiteral("Steuerung"), QStringLiteral("Steuerung"),
                             QStringLiteral("Bitte wählen Sie die Art der Steuerung"));
    TProbeControlChoice choice;
    ProbeAddControlChoice(p, Pages->widget(PageControl), choice);
    RadioDelta = choice.Delta;
    RadioTable = choice.Table;

    p = AddPage("Messtakt", QStringLiteral("Messtakt"), QStringLiteral("Fester Takt"));
    QWidget* dp = Pages->widget(PageDelta);
    TProbeDeltaRow row;
    p->addLayout(ProbeMakeDeltaRow(dp, this, row));
    EditDelta = row.Edit;
    UpDownDelta = row.UpDown;
    DeltaUnits = row.Units;
    p->addStretch();

    p = AddPage("Tabelle", QStringLiteral("Tabelle"), QStringLiteral("Messtabelle"));
    TProbeTableRow tables;
    ProbeAddTableRow(p, Pages->widget(PageTable), tables);
    TablesGrid = tables.Grid;
    TableRepeat = tables.Repeat;
    BtnTabManager = tables.Manager;
    // The manager may change the tables in the setup folder, so the list is read again after it
    // closes. Without a manager the click just refreshes the list.
    connect(BtnTabManager, &QPushButton::clicked, this, [this] {
        if (fManager)
            fManager->Execute(fPlace.SetupFolder);
        ShowTables();
    });

    p = AddPage("Zeiten", QStringLiteral("Zeiten"), QStringLiteral("Ausführung"));
    QWidget* times = Pages->widget(PageTimes);
    TProbeMomentGroup start, stop;
    p->addWidget(ProbeMakeMomentGroup(times, QStringLiteral("Start"), "Start", "RadioStartNow",
                                      QStringLiteral("&Sofort ausführen"), "RadioStartAt", QStringLiteral("S&tartzeit "),
                                      start));
    p->addWidget(ProbeMakeMomentGroup(times, QStringLiteral("Laufzeit"), "Stop", "RadioStopNever",
                                      QStringLiteral("&Keine Zeitbegrenzung"), "RadioStopAt",
                                      QStringLiteral("St&opzeit "), stop));
    RadioStartNow = start.Default;
    RadioStartAt = start.At;
    EditStartDate = start.Date;
    EditStartTime = start.Time;
    RadioStopNever = stop.Default;
    RadioStopAt = stop.At;
    EditStopDate = stop.Date;
    EditStopTime = stop.Time;
    p->addStretch();
    // A click on either button of a pair toggles both, so Colours may run twice; it derives
    // everything from the current state, which makes the repetition harmless.
    for (QRadioButton* r : {RadioStartNow, RadioStartAt, RadioStopNever, RadioStopAt})
        connect(r, &QRadioButton::toggled, this, &TControlDlgForm::Colours);

    p = AddPage("Confirmation", QStringLiteral("Confirmation"), QStringLiteral("Bestätigung"),
                QStringLiteral("Die angeschlossene Datenlogger-Sonde wird mit folgender Steuerung programmiert:"));
    auto* cg = new QGridLayout;
    LabelCtrl = confirmRow(cg, Pages->widget(PageConfirm), 0, QStringLiteral("Steuerung"), "LabelCtrl");
    LabelStart = confirmRow(cg, Pages->widget(PageConfirm), 1, QStringLiteral("Startzeit (Lokal)"), "LabelStart");
    LabelStop = confirmRow(cg, Pages->widget(PageConfirm), 2, QStringLiteral("Stopzeit (Lokal)"), "LabelStop");
    p->addLayout(cg);
    p->addWidget(ProbeTextLabel(Pages->widget(PageConfirm), QStringLiteral("Bitte bestätigen Sie diese Daten ..")));
    p->addStretch();
    connect(AddOKButton(QStringLiteral("OK")), &QPushButton::clicked, this, [this] { done(1); });
    setMinimumSize(480, 360);
}

qint64 TControlDlgForm::GetDelta() const
{
    // Widening to qint64 before multiplying keeps large entries exact: 1000000 * 3600 exceeds the
    // range of int. With no unit checked, checkedId is -1 and is clamped to factor 1.
    return qint64(EditDelta->ValueInteger()) * kUnitFactor[qBound(0, DeltaUnits->checkedId(), 2)];
}

// Resets the widgets on each call, since the same dialog object can be shown again and still holds
// the last choices and page.
int TControlDlgForm::Execute(TVLTarget& target, const TProbeDialogPlace& place)
{
    fTarget = &target;
    fPlace = place;
    RadioDelta->setChecked(true);
    RadioTable->setChecked(false);
    EditDelta->SetInteger(5);
    DeltaUnits->button(1)->setChecked(true);
    TableRepeat->setChecked(true);
    const TVLSettings key(place.SettingsKey);
    if (key.ValueExists(QStringLiteral("CtrlDelta")))
        EditDelta->SetInteger(key.ReadInteger(QStringLiteral("CtrlDelta"), 5));
    // A stored id without a button yields null here, and the preset button 1 stays checked.
    if (key.ValueExists(QStringLiteral("CtrlDeltaUnit")))
        if (QAbstractButton* b = DeltaUnits->button(key.ReadInteger(QStringLiteral("CtrlDeltaUnit"), 1)))
            b->setChecked(true);
    TableRepeat->setChecked(key.ReadBool(QStringLiteral("CtrlTableRepeat"), true));
    // A previous run may have ended on the confirmation page, where OK is shown in place of Next.
    BtnOK->hide();
    BtnNext->show();
    BtnPrev->setEnabled(false);
    ShowPage(PageControl);
    const bool utc = target.IsUTC();
    // A probe that keeps UTC has its time converted for display; one that keeps local time is
    // shown as it is. TimeIsValid passes the same flag when it turns the pickers back into probe
    // times.
    auto shown = [utc](quint32 t) { return TIME_GetWin32Time(utc ? TIME_UTCToLocal(t) : t); };
    RadioStartNow->setChecked(true);
    // The proposed moments start from the probe's own time, not the computer's clock.
    ProbeSetPickers(EditStartDate, EditStartTime, shown(ProbeNextFull(target.Time.iActual, 3600)));
    RadioStopNever->setChecked(true);
    ProbeSetPickers(EditStopDate, EditStopTime, shown(ProbeNextFull(target.Time.iActual, 86400)));
    // Called directly because setChecked emits no toggled signal for a button that was already
    // checked.
    Colours();
    ShowTables();
    const int result = exec();
    fTarget = nullptr;
    // Narrows the outcome to two codes, so a plain reject, which gives 0, reaches the caller as 2.
    return result == 1 ? 1 : 2;
}

// Rereads the folder and selects the first row. SaveToQDL uses the grid's row number as an index
// into pTabList, so grid and list must be refreshed together.
void TControlDlgForm::ShowTables()
{
    pTabList.Clear();
    pTabList.ReadFromDirectory(fPlace.SetupFolder);
    TablesGrid->DrawList(&pTabList);
    if (pTabList.Count() > 0)
        TablesGrid->selectRow(0);
}

// Enables a date and time pair only while its "at" button is checked, and colours it green for
// start or red for stop; a disabled pair takes the button colour.
void TControlDlgForm::Colours()
{
    const QColor face = palette().color(QPalette::Button);
    for (QWidget* w : std::initializer_list<QWidget*>{EditStartDate, EditStartTime}) {
        w->setEnabled(RadioStartAt->isChecked());
        paint(w, RadioStartAt->isChecked() ? QColor(0x00, 0xFF, 0x00) : face);
    }
    for (QWidget* w : std::initializer_list<QWidget*>{EditStopDate, EditStopTime}) {
        w->setEnabled(RadioStopAt->isChecked());
        paint(w, RadioStopAt->isChecked() ? QColor(Qt::red) : face);
    }
}

// Moves on only when the current page's input passes; otherwise an error is shown and the page
// stays.
void TControlDlgForm::NextClick()
{
    switch (Page()) {
    case PageControl:
        BtnPrev->setEnabled(true);
        ShowPage(RadioDelta->isChecked() ? PageDelta : PageTable);
        break;
    case PageDelta: {
        EditDelta->FinishInput();
        // The raw entry is tested first, so 0 or a negative number gets its own message;
        // ProbeDeltaError then judges the value with the unit applied, such as 300 for 5 with id
        // 1.
        const QString error = EditDelta->ValueInteger() < 1 ? QString::fromUtf8(VLPrbSetup::kDeltaTooSmall)
                                                            : ProbeDeltaError(GetDelta());
        if (!error.isEmpty())
            ProbeErrorBox(error);
        else
            ShowPage(PageTimes);
        break;
    }
    case PageTable:
        if (pTabList.Count() == 0)
            ProbeErrorBox(QString::fromUtf8(VLPrbSetup::kNoTable));
        else
            ShowPage(PageTimes);
        break;
    case PageTimes:
        if (!TimeIsValid(true))
            break;
        ShowPage(PageConfirm);
        BtnNext->hide();
        BtnOK->show();
        BtnOK->setDefault(true);
        // TimeIsValid above has stored Start and Stop. SaveToQDL derives the priority from that
        // Start, and DrawConfirmData reads the finished record, so the three must keep this order.
        SaveToQDL();
        DrawConfirmData();
        break;
    default: break;
    }
}

void TControlDlgForm::PrevClick()
{
    switch (Page()) {
    case PageDelta:
    case PageTable:
        ShowPage(PageControl);
        BtnPrev->setEnabled(false);
        break;
    // Returns to the page the user came through, as the delta and table pages are alternatives.
    case PageTimes: ShowPage(RadioTable->isChecked() ? PageTable : PageDelta); break;
    case PageConfirm:
        ShowPage(PageTimes);
        BtnOK->hide();
        BtnNext->show();
        BtnNext->setDefault(true);
        break;
    default: break;
    }
}

// Reads the pickers, stores the resulting moments and tells whether they are acceptable. Derived
// classes can replace the check, but SaveToQDL and done rely on Start being stored by it.
bool TControlDlgForm::TimeIsValid(bool withMessages)
{
    TProbeTimeChoice c;
    c.StartNow = RadioStartNow->isChecked();
    c.StartAt = ProbePickers(EditStartDate, EditStartTime);
    c.StopNever = RadioStopNever->isChecked();
    c.StopAt = ProbePickers(EditStopDate, EditStopTime);
    // A probe that keeps local times gets the moments as entered.
    const bool utc = fTarget->IsUTC();
    TProbeTimeResult r = ProbeCheckTimes(c, utc);
    TCtrl& p = fTarget->WRITE.CTRL[0];
    p.Start = r.Start(utc);
    p.Stop = r.Stop(utc);
    // The comparison with what is already programmed runs only for times that passed the first
    // check, so it cannot replace an earlier error text.
    if (r.Ok())
        r.Error = ProbeCheckAfterProgrammed(*fTarget, p.Start);
    if (!r.Ok() && withMessages)
        ProbeErrorBox(r.Error);
    return r.Ok();
}

void TControlDlgForm::SaveToQDL()
{
    TCtrl& p = fTarget->WRITE.CTRL[0];
    if (RadioDelta->isChecked()) {
        // Clamps at 0 before the unsigned cast, where a negative interval would turn into a huge
        // one.
        p.DELTA = quint32(qMax<qint64>(0, GetDelta()));
        p.iOptions = 1;
    } else {
        const int row = TablesGrid->currentRow();
        // With no row selected currentRow is -1, and the first table is taken. NextClick does not
        // let an empty list get this far.
        if (const TVLCtrlTable* t = pTabList.At(row >= 0 && row < pTabList.Count() ? row : 0))
            ProbeWriteTableProgram(p, *t, TableRepeat->isChecked());
    }
    p.Priority = p.Start != 0 ? 1 : 0;
}

void TControlDlgForm::DrawConfirmData()
{
    const TCtrl& p = fTarget->WRITE.CTRL[0];
    const bool utc = fTarget->IsUTC();
    LabelCtrl->setText(ProbeCtrlText(p, QStringLiteral("Tabelle"), QStringLiteral("Ereignis: %d..%ds")));
    LabelStart->setText(ProbeStartText(p.Start, utc));
    LabelStop->setText(ProbeStopText(p.Stop, utc));
}

// Confirms or cancels the dialog. The settings are written only on a confirmed result, so a
// cancelled run leaves the presets for the next one unchanged.
void TControlDlgForm::done(int result)
{
    if (result == 1 && fTarget) {
        // Only an immediate start asks; a No returns before anything is stored and leaves the
        // dialog open.
        if (RadioStartNow->isChecked() &&
            !ProbeAskYes(QStringLiteral("Die aktive Steuerung wird ersetzt und alle\r\nvorhandenen Aufträge in der "
                                        "Warteschlange\r\nwerden gelöscht.\r\n\r\nNeuen Auftrag speichern ?"),
                         false))
            return;
        // Evaluates the times once more, without messages, and stores them again. Start may differ
        // from the value on the confirmation page, so the priority is derived anew below.
        TimeIsValid(false);
        fTarget->WRITE.CTRL[0].Priority = fTarget->WRITE.CTRL[0].Start != 0 ? 1 : 0;
        TVLSettings key(fPlace.SettingsKey);
        key.WriteBool(QStringLiteral("CtrlIsDelta"), RadioDelta->isChecked());
        key.WriteBool(QStringLiteral("CtrlIsTable"), RadioTable->isChecked());
        key.WriteInteger(QStringLiteral("CtrlDelta"), EditDelta->ValueInteger());
        // No checked unit gives -1, which is stored as 0, the id GetDelta also falls back to.
        key.WriteInteger(QStringLiteral("CtrlDeltaUnit"), qMax(0, DeltaUnits->checkedId()));
        key.WriteBool(QStringLiteral("CtrlTableRepeat"), TableRepeat->isChecked());
    }
    QDialog::done(result);
}
