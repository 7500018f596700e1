/*
 * Leads the user through the pages that describe a new recording and puts the result into the
 * write record of the target given to Execute. The constructor builds the pages once; each Execute
 * starts on the wait page, and the first timer tick runs Prepare, which fills the controls and
 * opens the first input page. NextClick and PrevClick choose the neighbouring page from the
 * current one, the target and the radio buttons, and NextClick stays put when a check fails.
 * fTimes carries the result of TimeIsValid to SaveToQDL, so the time check has to run first.
 * Settings are stored only once the confirmation returns 1.
 */
#include "RecordDlg.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTimeEdit>
#include <QVBoxLayout>

#include "MesTableManagerDlg.h"
#include "ProbeSiteEdits.h"
#include "RecordWrnDlg.h"
#include "VLCtrlTablesGrid.h"
#include "VLEditComp.h"
#include "VLFileTools.h"
#include "VLSetOfPrb.h"
#include "VLSettings.h"
#include "VLTarget.h"
#include "VLTime.h"

namespace {

// Seconds per unit, indexed by the checked id of DeltaUnits. An entry of 5 with id 1 means 5 * 60
// = 300 seconds.
const int kUnitFactor[] = {1, 60, 3600};

QCheckBox* check(QWidget* parent, const char* name, const QString& caption)
{
    auto* c = new QCheckBox(caption, parent);
    c->setObjectName(QLatin1String(name));
    return c;
}

// A name page: the field with its label.
void namePage(QVBoxLayout* page, QComboBox* field, const QString& label)
{
    auto* l = new QLabel(label, field->parentWidget());
    // The buddy makes the "&" letter of the caption move the focus to the field; without one
    // QLabel shows the ampersand as plain text.
    l->setBuddy(field);
    page->addSpacing(12);
    page->addWidget(l);
    page->addWidget(field);
    page->addStretch();
}

}  // namespace

// The AddPage calls have to keep the order of TPage, because each block fetches its page by index
// right after adding it. The confirmation and manager dialogs are held as plain pointers and may
// be null: Confirm then returns 1, and the table button just reads the tables again.
TRecordDlgForm::TRecordDlgForm(QWidget* parent, const TProbeValueDialogs& dialogs, TRecordWrnDlgForm* confirmation,
                               TMesTableManagerDlgForm* manager, TVLTickerFactory tickers)
    : TProbeWizard(parent, "RecordDlgForm", QStringLiteral("Aufzeichnung")), fConfirmation(confirmation),
      fManager(manager), fTickers(std::move(tickers))
{
    // 0 .. 3: names and the measuring point.
    QVBoxLayout* p = AddPage("Messfeld", QStringLiteral("Messfeld"), QStringLiteral("Messfeld"),
                             QStringLiteral("Bitte geben Sie die Bezeichnung des Messfeldes oder des "
                                            "Untersuchungsgebietes ein. Diese Angabe ist zwingend erforderlich und "
                                            "dient der eindeutigen Zuordnung der Messdaten. (max. 28 Zeichen)"));
    // The 28 passed here is also named in the page text above, so the two have to change together;
    // the same goes for the 16 of the recording name.
    EditProject = ProbeNameBox(Pages->widget(PageProject), "EditProject", 28);
    namePage(p, EditProject, QStringLiteral("&Messfeld Bezeichnung"));

    p = AddPage("Messstelle", QStringLiteral("Messstelle"), QStringLiteral("Messstelle / Pegel"),
                QStringLiteral("Bitte geben Sie die Bezeichnung der Messstelle/ des Pegels ein. Diese Angabe ist "
                               "zwingend erforderlich und dient der eindeutigen Zuordnung der Messdaten zu der Sonde. "
                               "(max. 28 Zeichen)"));
    EditName = ProbeNameBox(Pages->widget(PagePoint), "EditName", 28);
    namePage(p, EditName, QStringLiteral("&Messstelle / Pegel"));

    p = AddPage("DatenDerMessstelle", QStringLiteral("Daten der Messstelle"), QStringLiteral("Daten der Messstelle/Pegel"),
                QStringLiteral("Bitte geben Sie die Höhe der Rohr-Oberkante (ROK), der Geländeoberkante (GOK) über "
                               "Normal-Null (NN) und der Dichte des Mediums ein."));
    Site = new TProbeSiteEdits(Pages->widget(PageSite), dialogs, "LabelActDens");
    auto* site = new QGridLayout;
    Site->AddHeights(site, 0);
    Site->AddDensity(site, 2, QStringLiteral("Dichte des Mediums:"));
    Site->AddAngle(site, 3, QStringLiteral("Neigungswinkel:"));
    p->addLayout(site);
    p->addWidget(ProbeTextLabel(Pages->widget(PageSite), QStringLiteral("Hinweis: Sie können diese Werte auch zu einem "
                                                                        "späteren Zeitpunkt eingeben.")));
    p->addStretch();

    p = AddPage("NameAufzeichnung", QStringLiteral("Name Aufzeichnung"), QStringLiteral("Name der Aufzeichnung"),
                QStringLiteral("Bitte geben Sie einen Namen für die Aufzeichnung an. Der Name ist zwingend "
                               "erforderlich und dient der späteren Identifizierung der aufgezeichneten Daten. (max. "
                               "16 Zeichen)"));
    EditRecName = ProbeNameBox(Pages->widget(PageName), "EditRecName", 16);
    namePage(p, EditRecName, QStringLiteral("Name der &Aufzeichnung :"));

    // 4: channels.
    p = AddPage("Kanal", QStringLiteral("Kanal"), QStringLiteral("Sensoren"),
                QStringLiteral("Bitte markieren Sie alle Sensoren, die aufge- zeichnet werden sollen."));
    ListChn = new QListWidget(Pages->widget(PageChannels));
    ListChn->setObjectName(QStringLiteral("ListChn"));
    p->addWidget(ListChn, 1);
    CheckBoxLF20 = check(Pages->widget(PageChannels), "CheckBoxLF20", QStringLiteral("&Leitfähigkeit Referenztemperatur 20C"));
    p->addWidget(CheckBoxLF20);

    // 5 .. 7: control, interval, table.
    p = AddPage("Steuerung", QStringLiteral("Steuerung"), QStringLiteral("Steuerung"),
                QStringLiteral("Bitte wählen Sie die Art der Steuerung"));
    TProbeControlChoice choice;
    ProbeAddControlChoice(p, Pages->widget(PageControl), choice);
    RadioDelta = choice.Delta;
    RadioTable = choice.Table;

    p = AddPage("FesterTakt", QStringLiteral("Fester Takt"), QStringLiteral("Fester Takt"));
    QWidget* dp = Pages->widget(PageDelta);
    TProbeDeltaRow row;
    p->addLayout(ProbeMakeDeltaRow(dp, this, row));
    EditDelta = row.Edit;
    UpDownDelta = row.UpDown;
    GroupDeltaUnit = row.Group;
    DeltaUnits = row.Units;
    p->addStretch();

    p = AddPage("Messtabelle", QStringLiteral("Messtabelle"), QStringLiteral("Messtabelle"));
    TProbeTableRow tables;
    ProbeAddTableRow(p, Pages->widget(PageTable), tables);
    TablesGrid = tables.Grid;
    TablesGrid->setMinimumWidth(380);
    TableRepeat = tables.Repeat;
    BtnTabManager = tables.Manager;
    connect(BtnTabManager, &QPushButton::clicked, this, &TRecordDlgForm::TabManagerClick);

    // 8: storage.
    p = AddPage("Optionen", QStringLiteral("Optionen"), QStringLiteral("Speicherung"),
                QStringLiteral("Bitte geben Sie an, ob Messdaten zyklisch überschrieben werden sollen (Ringspeicher), "
                               "oder ob die Aufzeichnung  bei Erreichen der Speicherkapazität beendet werden soll."));
    // Preset once per form: neither FormShow nor Prepare changes the check mark, so a further run
    // of the same form starts with the last choice.
    CheckCircleMem = check(Pages->widget(PageMemory), "CheckCircleMem", QStringLiteral("&Ringspeicher"));
    CheckCircleMem->setChecked(true);
    p->addWidget(CheckCircleMem);
    p->addStretch();

    // 9: start and stop.
    p = AddPage("Zeiten", QStringLiteral("Zeiten"), QStringLiteral("Ausführung"));
    QWidget* times = Pages->widget(PageTimes);
    TProbeMomentGroup start, stop;
    p->addWidget(ProbeMakeMomentGroup(times, QStringLiteral("&Beginn der Aufzeichnung"), "Start", "RadioStartNow",
                                      QStringLiteral("&Sofort"), "RadioStartAt", QStringLiteral("S&tartzeit (lokal)"),
                                      start));
    GroupStop = ProbeMakeMomentGroup(times, QStringLiteral("&Ende der Aufzeichnung"), "Stop", "RadioStopNever",
                                     QStringLiteral("&Keine Zeitbegrenzung"), "RadioStopAt",
                                     QStringLiteral("St&opzeit (lokal)"), stop);
    p->addWidget(GroupStop);
    RadioStartNow = start.Default;
    RadioStartAt = start.At;
    EditStartDate = start.Date;
    EditStartTime = start.Time;
    RadioStopNever = stop.Default;
    RadioStopAt = stop.At;
    EditStopDate = stop.Date;
    EditStopTime = stop.Time;
    p->addStretch();
    for (QRadioButton* r : {RadioStartNow, RadioStartAt, RadioStopNever, RadioStopAt})
        connect(r, &QRadioButton::toggled, this, &TRecordDlgForm::PickersByRadios);

    // 10: compatibility; 11: the wait while the wizard prepares.
    p = AddPage("Kompatibilitaet", QStringLiteral("Kompatibilitaet"), QStringLiteral("Einstellungen"),
                QStringLiteral("Wählen sie diese Einstellung, wenn die Sonde auch mit älteren Versionen von Limnex "
                               "(V7.x), dem WIndows-Mobile Handgerät oder über Datenfernabfrage kontaktiert werden "
                               "soll."));
    CheckBoxV7x = check(Pages->widget(PageV7x), "CheckBoxV7x", QStringLiteral("&Kompatibilität mit älteren Versionen"));
    p->addWidget(CheckBoxV7x);
    p->addStretch();
    p = AddPage("Hinweis", QStringLiteral("Hinweis"), QStringLiteral("Suche nach vorhandenen Aufzeichnungen"),
                QStringLiteral("Bitte warten ..."));
    p->addStretch();

    // The three name boxes share one button, and this reacts to text changes only. Entering a page
    // without a change is covered by ShowNamePage, and the first display by Prepare.
    for (QComboBox* box : {EditProject, EditName, EditRecName})
        connect(box, &QComboBox::editTextChanged, this,
                [this](const QString& text) { BtnNext->setEnabled(!text.isEmpty()); });
    // Stopping the ticker before Prepare turns it into a single shot, so the controls are filled
    // once per Execute.
    TimDelay = fTickers();
    TimDelay->OnTick = [this] {
        TimDelay->Stop();
        Prepare();
    };
    setMinimumSize(560, 420);
}

TRecordDlgForm::~TRecordDlgForm() = default;

// The target is borrowed for the modal run only: fTarget and Site->Info point at it from here
// until exec() returns and are then set to null. The methods that use fTarget without a test rely
// on running inside this span.
int TRecordDlgForm::Execute(TVLTarget& target, const TProbeDialogPlace& place)
{
    fTarget = &target;
    fPlace = place;
    Site->Info = &target.WRITE.INFO;
    FormShow();
    const int result = exec();
    // The dialog can be cancelled while the wait page still shows. Without this stop a late tick
    // would run Prepare on a null fTarget.
    TimDelay->Stop();
    Site->Info = nullptr;
    fTarget = nullptr;
    // Folds every result other than 1 into 2, including the 0 that QDialog returns when it is
    // rejected with Escape.
    return result == 1 ? 1 : 2;
}

qint64 TRecordDlgForm::GetDelta() const
{
    // checkedId() is -1 when no unit is checked; the bound turns that into 0, seconds, and keeps
    // the index inside kUnitFactor.
    const int unit = qBound(0, DeltaUnits->checkedId(), 2);
    // Widened before the multiplication: 600000 hours are 2160000000 seconds, which no longer fits
    // a 32-bit int.
    return qint64(EditDelta->ValueInteger()) * kUnitFactor[unit];
}

// ---------------------------------------------------------------------- showing

void TRecordDlgForm::FormShow()
{
    // Defaults come first, because LoadFromRegistry replaces only the values it finds. The kind of
    // control is not read back, so each run begins with the fixed interval.
    RadioDelta->setChecked(true);
    RadioTable->setChecked(false);
    TableRepeat->setChecked(true);
    CheckBoxV7x->setChecked(true);
    EditDelta->SetInteger(1);
    DeltaUnits->button(0)->setChecked(true);
    // ReadString takes these members as its fallback. Left uncleared, names from an earlier run
    // would reappear under a settings key that holds none.
    fRememberedProject.clear();
    fRememberedPoint.clear();
    fRememberedName.clear();
    LoadFromRegistry();
    // The wait is the last page, also of a variant with fewer pages.
    ShowPage(Pages->count() - 1);
    // Paging is locked until Prepare has filled the controls; "&Weiter" comes back at its end,
    // "&Zurück" when the first page is left.
    BtnPrev->setEnabled(false);
    BtnNext->setEnabled(false);
    // The delay lets the dialog appear with its wait text before Prepare goes through the project
    // folder.
    TimDelay->Start(100);
}

void TRecordDlgForm::LoadFromRegistry()
{
    const TVLSettings key(fPlace.SettingsKey);
    // Calls apply only for a name that exists, so the 0 given to ReadInteger does not overwrite a
    // default when the setting is absent.
    auto integer = [&](const char* name, auto apply) {
        if (key.ValueExists(QLatin1String(name)))
            apply(key.ReadInteger(QLatin1String(name), 0));
    };
    auto unit = [this](int i) {
        // button() returns null for an id outside the group, so a stored unit such as 7 leaves the
        // present choice alone.
        if (QAbstractButton* b = DeltaUnits->button(i))
            b->setChecked(true);
    };
    // Holds only if CtrlDelta is absent: with RecWriteDeltaInt = 10 and CtrlDelta = 30 the field
    // ends up showing 30.
    integer("RecWriteDeltaInt", [this](int v) { EditDelta->SetInteger(v); });
    integer("RecWriteDeltaUnit", unit);
    fRememberedProject = key.ReadString(QStringLiteral("RecWriteProject"), fRememberedProject);
    fRememberedPoint = key.ReadString(QStringLiteral("RecWriteName"), fRememberedPoint);
    fRememberedName = key.ReadString(QStringLiteral("RecWriteRecName"), fRememberedName);
    // Shared with the control dialog, and read after the wizard's own values.
    integer("CtrlDelta", [this](int v) { EditDelta->SetInteger(v); });
    integer("CtrlDeltaUnit", unit);
    TableRepeat->setChecked(key.ReadBool(QStringLiteral("CtrlTableRepeat"), TableRepeat->isChecked()));
    CheckBoxV7x->setChecked(key.ReadBool(QStringLiteral("UseWithV7x"), CheckBoxV7x->isChecked()));
}

void TRecordDlgForm::SaveToRegistry()
{
    TVLSettings key(fPlace.SettingsKey);
    EditDelta->FinishInput();
    key.WriteInteger(QStringLiteral("RecWriteDeltaInt"), EditDelta->ValueInteger());
    key.WriteInteger(QStringLiteral("RecWriteDeltaUnit"), qMax(0, DeltaUnits->checkedId()));
    key.WriteString(QStringLiteral("RecWriteProject"), EditProject->currentText());
    key.WriteString(QStringLiteral("RecWriteName"), EditName->currentText());
    key.WriteString(QStringLiteral("RecWriteRecName"), EditRecName->currentText());
    // The interval goes under both pairs of names. As LoadFromRegistry lets the Ctrl values win,
    // writing only the RecWrite pair would bring back an older interval at the next start.
    key.WriteInteger(QStringLiteral("CtrlDelta"), EditDelta->ValueInteger());
    key.WriteInteger(QStringLiteral("CtrlDeltaUnit"), qMax(0, DeltaUnits->checkedId()));
    key.WriteBool(QStringLiteral("CtrlTableRepeat"), TableRepeat->isChecked());
    key.WriteBool(QStringLiteral("UseWithV7x"), CheckBoxV7x->isChecked());
    key.WriteBool(QStringLiteral("CtrlIsDelta"), RadioDelta->isChecked());
    key.WriteBool(QStringLiteral("CtrlIsTable"), RadioTable->isChecked());
}

// Changes the caller's list as well as the box. With the list B, A and the remembered name A, the
// list becomes B, A, A, then A, A, B after sorting and A, B without duplicates; index 0 is
// selected.
void TRecordDlgForm::FillNames(QComboBox* box, QStringList& list, const QString& remembered)
{
    if (!remembered.isEmpty())
        list << remembered;
    list.sort();
    list.removeDuplicates();
    // Filling an editable box changes its text, which would run the editTextChanged handler and
    // switch "&Weiter" for a page that is not showing.
    box->blockSignals(true);
    box->clear();
    box->addItems(list);
    // addItems on an empty box makes its first entry current, so an empty remembered name has to
    // clear the text again. A non-empty one is always found, as it was added to the list above.
    if (remembered.isEmpty())
        box->setEditText(QString());
    else
        box->setCurrentIndex(box->findText(remembered));
    box->blockSignals(false);
}

// Needs fTarget and Site->Info as set by Execute, and the remembered names as loaded by FormShow.
void TRecordDlgForm::Prepare()
{
    TVLTarget& t = *fTarget;
    CreateFileListOutOfDEV(fPlace.ProjectPath, 4, ListOfRec);
    CreateFileListOutOfDEV(fPlace.ProjectPath, 0, ListOfPrj);
    CreateFileListOutOfDEV(fPlace.ProjectPath, 2, ListOfMes);
    FillNames(EditProject, ListOfPrj, fRememberedProject);
    FillNames(EditName, ListOfMes, fRememberedPoint);
    FillNames(EditRecName, ListOfRec, fRememberedName);

    // The reset has to precede ShowInfo, since Site->Info points into this same write record and
    // the page would otherwise show what was there before.
    ProbeResetWriteRecord(t);
    Site->ShowInfo();
    Site->LabelDensity->setText(QStringLiteral("999.80 kg/m3"));
    Site->ShowAngle(0, false);
    Site->LabelAngle->setText(QStringLiteral("0.0 Grad"));

    ShowPage(PageProject);
    // Nothing lies before the first page. NextClick enables the button on leaving it, PrevClick
    // disables it on coming back.
    BtnPrev->setEnabled(false);
    Site->BtnGOKInput->setEnabled(false);
    EditProject->setFocus();

    // Bit 0 of iHW_OPT_1 decides whether the choice is offered: 0x03 enables the box, 0x02 greys
    // it out.
    CheckCircleMem->setEnabled(t.MAIN.iHW_OPT_1 & 0x01);
    RadioStartNow->setChecked(true);
    // The clock is read once, so both proposals start from the same moment: the start uses steps
    // of 3600 s, an hour, and the stop steps of 86400 s, a day.
    const quint32 now = TIME_GetLimnTime(Now());
    ProbeSetPickers(EditStartDate, EditStartTime, TIME_GetWin32Time(ProbeNextFull(now, 3600)));
    RadioStopNever->setChecked(true);
    ProbeSetPickers(EditStopDate, EditStopTime, TIME_GetWin32Time(ProbeNextFull(now, 86400)));
    // setChecked emits toggled only on a change. If both defaults were already checked, the
    // pickers would keep their old state without this direct call.
    PickersByRadios();

    QStringList names;
    SET_SenOfTarget(t, names);
    ListChn->clear();
    // Row order is channel order, as SaveToQDL reads the check marks by row. Everything starts
    // ticked, which also serves targets with fewer than two channels: their channel page is
    // skipped and this preset is what gets written.
    for (const QString& n : names) {
        auto* item = new QListWidgetItem(n, ListChn);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable | Qt::ItemIsSelectable);
        item->setCheckState(Qt::Checked);
    }
    CheckBoxLF20->setVisible(t.FindCndSensor() >= 0);
    // FillNames blocked the signals, so no handler has set the button since FormShow disabled it.
    BtnNext->setEnabled(!EditProject->currentText().isEmpty());
    ShowTables();
}

void TRecordDlgForm::ShowTables()
{
    pTabList.Clear();
    pTabList.ReadFromDirectory(fPlace.SetupFolder);
    TablesGrid->DrawList(&pTabList);
    // Selecting the first row gives the table page a valid choice without a click, the same table
    // SaveToQDL falls back on.
    if (pTabList.Count() > 0)
        TablesGrid->selectRow(0);
}

void TRecordDlgForm::TabManagerClick()
{
    if (fManager)
        fManager->Execute(fPlace.SetupFolder);
    // The manager works on the same folder and may have changed its tables, so the list and the
    // grid are rebuilt whatever it returned.
    ShowTables();
}

// Reads the present radio states and ignores the signal's argument. Switching a pair emits toggled
// twice, once for each button, and both calls end in a correct state.
void TRecordDlgForm::PickersByRadios()
{
    EditStartDate->setEnabled(RadioStartAt->isChecked());
    EditStartTime->setEnabled(RadioStartAt->isChecked());
    EditStopDate->setEnabled(RadioStopAt->isChecked());
    EditStopTime->setEnabled(RadioStopAt->isChecked());
}

QString TRecordDlgForm::CancelQuestion() const
{
    return QStringLiteral("Programmierung abbrechen ?");
}

// ---------------------------------------------------------------------- paging

void TRecordDlgForm::ShowNamePage(int index, QComboBox* field)
{
    ShowPage(index);
    if (field) {
        BtnNext->setEnabled(!field->currentText().isEmpty());
        field->setFocus();
    } else {
        // Needed when going back from an empty name page: the button is still disabled there, and
        // the page reached has no text that could enable it.
        BtnNext->setEnabled(true);
    }
}

// Asked by both NextClick and PrevClick, so the channel page is skipped in both directions: 0 or 1
// sensor skips it, 2 or more show it. No target counts as no channel.
bool TRecordDlgForm::OneOrNoChannel() const
{
    return !fTarget || fTarget->iNumOfSen < 2;
}

// Each case checks the page being left. A break before ShowNamePage keeps the wizard where it is,
// after the error box. A page skipped or chosen here has to be treated alike in PrevClick.
void TRecordDlgForm::NextClick()
{
    switch (Page()) {
    case PageProject:
        BtnPrev->setEnabled(true);
        ShowNamePage(PagePoint, EditName);
        break;
    case PagePoint:
        // A Korvan target has no page for heights, density and angle; PrevClick skips it by the
        // same test.
        if (fTarget->IsKorvan())
            ShowNamePage(PageName, EditRecName);
        else
            ShowNamePage(PageSite, nullptr);
        break;
    case PageSite: ShowNamePage(PageName, EditRecName); break;
    case PageName:
        if (OneOrNoChannel()) {
            ShowNamePage(PageControl, nullptr);
        } else {
            ShowNamePage(PageChannels, nullptr);
            ListChn->setFocus();
        }
        break;
    case PageChannels: {
        // At least one row must be ticked. The error leaves the list as it is, so the user can
        // correct it on the spot.
        bool any = false;
        for (int i = 0; i < ListChn->count(); ++i)
            any = any || ListChn->item(i)->checkState() == Qt::Checked;
        if (!any) {
            ProbeErrorBox(QString::fromUtf8(VLPrbSetup::kNoChannel));
            break;
        }
        ShowNamePage(PageControl, nullptr);
        break;
    }
    case PageControl: ShowNamePage(RadioDelta->isChecked() ? PageDelta : PageTable, nullptr); break;
    case PageDelta: {
        EditDelta->FinishInput();
        QString error;
        // The bare number is tested first, then the interval in seconds: 0 fails at once in any
        // unit, while 2 with minutes goes on to ProbeDeltaError as 120.
        if (EditDelta->ValueInteger() < 1)
            error = QString::fromUtf8(VLPrbSetup::kDeltaTooSmall);
        else
            error = ProbeDeltaError(GetDelta());
        if (!error.isEmpty()) {
            ProbeErrorBox(error);
            break;
        }
        ShowNamePage(PageMemory, nullptr);
        break;
    }
    case PageTable:
        // Without this check SaveToQDL would pass on a null table for a recording controlled by
        // one.
        if (pTabList.Count() == 0) {
            ProbeErrorBox(QString::fromUtf8(VLPrbSetup::kNoTable));
            break;
        }
        ShowNamePage(PageMemory, nullptr);
        break;
    case PageMemory: ShowNamePage(PageTimes, nullptr); break;
    case PageTimes:
        // TimeIsValid shows its own error box, so a refusal needs nothing more than staying on the
        // page.
        if (TimeIsValid())
            ShowNamePage(PageV7x, nullptr);
        break;
    case PageV7x: ConfirmAndClose(); break;
    default: break;
    }
}

// The way back makes no checks and clears nothing; entries stay in their controls and are checked
// again on the way forward.
void TRecordDlgForm::PrevClick()
{
    switch (Page()) {
    case PagePoint: ShowNamePage(PageProject, EditProject); break;
    case PageSite: ShowNamePage(PagePoint, EditName); break;
    case PageName:
        if (fTarget->IsKorvan())
            ShowNamePage(PagePoint, EditName);
        else
            ShowNamePage(PageSite, nullptr);
        break;
    case PageChannels: ShowNamePage(PageName, EditRecName); break;
    case PageControl:
        if (OneOrNoChannel())
            ShowNamePage(PageName, EditRecName);
        else
            ShowNamePage(PageChannels, nullptr);
        break;
    case PageDelta:
    case PageTable: ShowNamePage(PageControl, nullptr); break;
    case PageMemory: ShowNamePage(RadioTable->isChecked() ? PageTable : PageDelta, nullptr); break;
    case PageTimes: ShowNamePage(PageMemory, nullptr); break;
    case PageV7x: ShowNamePage(PageTimes, nullptr); break;
    default: break;
    }
    // Page() already gives the new page here, so this catches the arrival on the first one.
    if (Page() == PageProject)
        BtnPrev->setEnabled(false);
}

// ---------------------------------------------------------------------- checks and the set-up

bool TRecordDlgForm::TimeIsValid()
{
    TProbeTimeChoice c;
    c.StartNow = RadioStartNow->isChecked();
    c.StartAt = ProbePickers(EditStartDate, EditStartTime);
    c.StopNever = RadioStopNever->isChecked();
    c.StopAt = ProbePickers(EditStopDate, EditStopTime);
    // Whatever the compatibility setting, the checks compare UTC moments.
    fTimes = ProbeCheckTimes(c, true);
    // The compatibility box means local times, its absence UTC. Its page comes after this one and
    // may still change the choice, which is why SaveToQDL hands over fTimes together with the V7x
    // setting.
    const bool utc = !CheckBoxV7x->isChecked();
    fTarget->WRITE.CTRL[0].Start = fTimes.Start(utc);
    fTarget->WRITE.CTRL[0].Stop = fTimes.Stop(utc);
    if (!fTimes.Ok()) {
        ProbeErrorBox(fTimes.Error);
        return false;
    }
    return true;
}

// Collects the controls into one TProbeRecordChoice and leaves the writing to
// ProbeWriteRecordSetup. It may run several times in one session, once for each "&Weiter" on the
// last page.
void TRecordDlgForm::SaveToQDL()
{
    TVLTarget& t = *fTarget;
    TProbeRecordChoice c;
    c.Project = EditProject->currentText();
    c.Point = EditName->currentText();
    c.Name = EditRecName->currentText();
    for (int i = 0; i < ListChn->count(); ++i)
        c.Channels.push_back(ListChn->item(i)->checkState() == Qt::Checked);
    c.RingMemory = CheckCircleMem->isChecked();
    c.LF20 = CheckBoxLF20->isChecked();
    c.V7x = CheckBoxV7x->isChecked();
    c.IsTable = RadioTable->isChecked();
    c.Delta = GetDelta();
    const int row = TablesGrid->currentRow();
    // currentRow() is -1 without a selection. With three tables and row -1 the first is taken;
    // with none the pointer is null, which the table page does not let through.
    c.Table = row >= 0 && row < pTabList.Count() ? pTabList.At(row) : (pTabList.Count() > 0 ? pTabList.At(0) : nullptr);
    c.TableRepeat = TableRepeat->isChecked();
    // Set by TimeIsValid; NextClick reaches the last page only after that returned true.
    c.Times = fTimes;
    // The page-2 button stored the density rounded; the default is the record's.
    c.Density = t.WRITE.INFO.iMediaDensity;
    ProbeWriteRecordSetup(t, c);
}

// The record is written before the question because the confirmation displays it from there. On
// any answer but 1 the wizard stays open on its last page with all entries, and the settings
// remain untouched.
void TRecordDlgForm::ConfirmAndClose()
{
    SaveToQDL();
    if (Confirm() == 1) {
        SaveToRegistry();
        done(1);
    }
}

int TRecordDlgForm::Confirm()
{
    return fConfirmation ? fConfirmation->Execute(*fTarget) : 1;
}
