/*
 * Runs a three-page wizard that sets a new interval, start and stop in control entry 0 of the
 * write record. Execute binds the target, copies that entry, fills the pages through FormShow and
 * runs the dialog. NextClick checks each page, writes the choices into the record and draws the
 * confirmation from the record, so it shows what was really written. On OK, done writes the times
 * again and stores the settings; otherwise it puts the copied entry back. The target is bound only
 * while Execute runs.
 */
#include "VLKestroVk_Control.h"

#include <QButtonGroup>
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

#include "KestroDeltaPage.h"
#include "KestroSettings.h"
#include "ProbeDecl.h"
#include "VLEditComp.h"
#include "VLString.h"
#include "VLTime.h"
#include "VLTimeUTC.h"

namespace {

void baseColour(QWidget* w, const QColor& c)
{
    QPalette pal = w->palette();
    pal.setColor(QPalette::Base, c);
    w->setPalette(pal);
}

QLabel* confirmRow(QGridLayout* grid, QWidget* owner, int r, const QString& caption, const char* name,
                   const QColor& colour)
{
    grid->addWidget(new QLabel(caption, owner), r, 0);
    auto* l = new QLabel(owner);
    l->setObjectName(QLatin1String(name));
    KestroTextColour(l, colour, true);
    grid->addWidget(l, r, 1);
    return l;
}

// The pickers of a moment group follow its "at" button; their colour stays.
QGroupBox* momentGroup(QGroupBox* box, const TProbeMomentGroup& g, const QColor& colour)
{
    // The list type is spelled out because date and time edit are different classes, from which no
    // common type would be deduced.
    for (QWidget* w : std::initializer_list<QWidget*>{g.Date, g.Time})
        baseColour(w, colour);
    // The pointers are copied out because g refers to a local of the constructor, which is gone by
    // the time the signal fires.
    QDateEdit* date = g.Date;
    QTimeEdit* time = g.Time;
    QObject::connect(g.At, &QRadioButton::toggled, box, [date, time](bool on) {
        date->setEnabled(on);
        time->setEnabled(on);
    });
    return box;
}

}  // namespace

TVLKestroVk_ControlForm::TVLKestroVk_ControlForm(QWidget* parent)
    : TProbeWizard(parent, "VLKestroVk_ControlForm", QStringLiteral("Neuer Messtakt"))
{
    QVBoxLayout* p = AddPage("Steuerung", QStringLiteral("Steuerung"), QStringLiteral("Messtakt"));
    // AddPage has to come first: the page's widget can be fetched only once it is in the stack.
    QWidget* dp = Pages->widget(PageDelta);
    TProbeDeltaRow row;
    QHBoxLayout* deltaRow = ProbeMakeDeltaRow(dp, this, row);
    // The number and its arrows stay beside the first entry of the taller unit column.
    deltaRow->setAlignment(row.Edit, Qt::AlignTop);
    deltaRow->setAlignment(row.UpDown, Qt::AlignTop);
    p->addLayout(deltaRow);
    EditDelta = row.Edit;
    UpDownDelta = row.UpDown;
    // These limits hold for the number in any unit; DeltaError judges the resulting seconds.
    UpDownDelta->Min = 1;
    UpDownDelta->Max = 3600;
    GroupDeltaUnit = row.Group;
    DeltaUnits = row.Units;
    KestroAddBatteryWarning(p, dp);
    p->addStretch();

    p = AddPage("Zeiten", QStringLiteral("Zeiten"), QStringLiteral("Ausführung"));
    QWidget* tp = Pages->widget(PageTimes);
    TProbeMomentGroup start, stop;
    // The inner call fills start by reference, and momentGroup reads it only afterwards, so the
    // pickers and the button are set by then.
    GroupStart = momentGroup(ProbeMakeMomentGroup(tp, QStringLiteral("&Aufzeichnung mit neuem Messtakt"), "Start",
                                                  "RadioStartNow", QStringLiteral("&Sofort"), "RadioStartAt",
                                                  QStringLiteral("S&tartzeit"), start),
                             start, QColor(0x00, 0xFF, 0x00));
    p->addWidget(GroupStart);
    GroupStop = momentGroup(ProbeMakeMomentGroup(tp, QStringLiteral("&Ende der Aufzeichnung"), "Stop", "RadioStopNever",
                                                 QStringLiteral("&Keine Zeitbegrenzung"), "RadioStopAt",
                                                 QStringLiteral("St&opzeit"), stop),
                            stop, QColor(Qt::red));
    // The first button of each group is the choice without a moment, now or never; the second one
    // enables the pickers.
    RadioStartNow = start.Default;
    RadioStartAt = start.At;
    EditStartDate = start.Date;
    EditStartTime = start.Time;
    RadioStopNever = stop.Default;
    RadioStopAt = stop.At;
    EditStopDate = stop.Date;
    EditStopTime = stop.Time;
    p->addWidget(GroupStop);
    p->addStretch();

    p = AddPage("Confirmation", QStringLiteral("Confirmation"), QStringLiteral("Bestätigung"),
                QStringLiteral("Bei der angeschlossenen Datenlogger-Sonde wird folgender Messtakt eingestellt:"));
    QWidget* cp = Pages->widget(PageConfirm);
    auto* grid = new QGridLayout;
    LabelCtrl = confirmRow(grid, cp, 0, QStringLiteral("Messtakt"), "LabelCtrl", Qt::black);
    LabelStart = confirmRow(grid, cp, 1, QStringLiteral("Startzeit"), "LabelStart", QColor(0x00, 0x80, 0x00));
    LabelStop = confirmRow(grid, cp, 2, QStringLiteral("Stopzeit "), "LabelStop", Qt::red);
    grid->setColumnStretch(1, 1);
    p->addLayout(grid);
    LabelWrn = new QLabel(cp);
    LabelWrn->setObjectName(QStringLiteral("LabelWrn"));
    KestroTextColour(LabelWrn, QColor(0x00, 0x80, 0x80), false);
    p->addWidget(LabelWrn);
    p->addWidget(ProbeTextLabel(cp, QStringLiteral("Bitte bestätigen Sie diese Daten ..")));
    p->addStretch();
    // 1 is the result that done and Execute take as acceptance.
    connect(AddOKButton(QStringLiteral("OK")), &QPushButton::clicked, this, [this] { done(1); });
    setMinimumSize(480, 340);
}

bool TVLKestroVk_ControlForm::FourteenDays() const
{
    return fTarget && fTarget->UseVLP10_14DayDelta();
}

qint64 TVLKestroVk_ControlForm::GetDelta() const
{
    // Unlike the recording wizard there is no floor of one minute here, so short intervals reach
    // DeltaError and are judged there.
    return KestroDelta(fUnits, DeltaUnits->checkedId(), EditDelta->ValueInteger());
}

int TVLKestroVk_ControlForm::Execute(TVLTarget& target, const TProbeDialogPlace& place)
{
    fTarget = &target;
    fPlace = place;
    // Only entry 0 is copied, because it is the only part of the record that this wizard changes.
    fBefore = target.WRITE.CTRL[0];
    FormShow();
    const int result = exec();
    // done runs inside exec and still needs the target, so it is released only afterwards. Results
    // other than 1, such as the 0 from Esc, are returned as 2.
    fTarget = nullptr;
    return result == 1 ? 1 : 2;
}

void TVLKestroVk_ControlForm::FormShow()
{
    // The unit buttons must be in place before a unit is chosen below, be it from the probe or
    // from the settings.
    fUnits = KestroDeltaUnits(FourteenDays(), IsAdmin);
    KestroFillDeltaRadios(GroupDeltaUnit, DeltaUnits, fUnits, 1);
    BtnOK->hide();
    BtnNext->show();
    BtnNext->setDefault(true);
    BtnPrev->setEnabled(false);
    ShowPage(PageDelta);
    EditDelta->setFocus();
    IsOldVersion = fTarget->MAIN.iVersion < VLKestro::StopVersion;

    const TTargetData& r = fTarget->READ;
    // The index is tested before it is used on the array. Without an active entry at a fixed
    // interval the stored settings supply the proposal.
    const bool active = r.iActiveCtrl < 40 && r.CTRL[r.iActiveCtrl].iOptions == 1;
    if (active) {
        const TKestroDeltaEntry e = KestroDeltaEntry(r.CTRL[r.iActiveCtrl].DELTA, FourteenDays(), IsAdmin);
        EditDelta->SetInteger(e.Value);
        KestroChooseDelta(DeltaUnits, e.Index);
    } else {
        LoadFromRegistry();
    }
    GroupStop->setVisible(!IsOldVersion);

    const bool utc = fTarget->IsUTC();
    // Only a probe that runs on UTC has its moments shifted to local time for the pickers.
    auto shown = [utc](quint32 t) { return TIME_GetWin32Time(utc ? TIME_UTCToLocal(t) : t); };
    // Counts from the probe's clock, not the computer's. At 10:20 the start is proposed for 11:00
    // and the stop for one day after that.
    const quint32 hour = ProbeNextFull(fTarget->Time.iActual, 3600);
    RadioStartNow->setChecked(true);
    ProbeSetPickers(EditStartDate, EditStartTime, shown(hour));
    RadioStopNever->setChecked(true);
    ProbeSetPickers(EditStopDate, EditStopTime, shown(hour + 86400));
    // Checking the default buttons sends no signal from the "at" buttons unless those were checked
    // before, so on a first showing the pickers must be disabled by hand.
    for (QWidget* w : std::initializer_list<QWidget*>{EditStartDate, EditStartTime, EditStopDate, EditStopTime})
        w->setEnabled(false);
}

void TVLKestroVk_ControlForm::LoadFromRegistry()
{
    TKestroCtrlSettings s;
    s.Load(fPlace.SettingsKey);
    EditDelta->SetInteger(s.CtrlDelta);
    // A stored unit that this probe does not offer falls back to the first entry.
    if (!KestroChooseDelta(DeltaUnits, s.CtrlDeltaUnit))
        KestroChooseDelta(DeltaUnits, 0);
}

void TVLKestroVk_ControlForm::SaveToRegistry()
{
    EditDelta->FinishInput();
    TKestroCtrlSettings s;
    s.CtrlDelta = EditDelta->ValueInteger();
    // Without a checked button checkedId is -1; entry 0 is stored instead.
    s.CtrlDeltaUnit = qMax(0, DeltaUnits->checkedId());
    s.Save(fPlace.SettingsKey);
}

QString TVLKestroVk_ControlForm::DeltaError() const
{
    const qint64 delta = GetDelta();
    // Without admin mode 59 seconds are refused. In admin mode they pass, and only a result below
    // 1 second is an error. From 60 seconds on just the upper limit counts.
    if (EditDelta->ValueInteger() < 1 || delta < 60) {
        if (!IsAdmin)
            return QString::fromUtf8(VLKestro::kCtrlMinMinute);
        // Admin mode takes intervals under a minute, but the probe cannot run 0 s.
        return delta < 1 ? QString::fromUtf8(VLPrbSetup::kDeltaTooSmall) : QString();
    }
    if (delta > KestroMaxDelta(FourteenDays()))
        return QString::fromUtf8(FourteenDays() ? VLKestro::kCtrlMaxDays : VLPrbSetup::kDeltaTooLarge);
    return QString();
}

void TVLKestroVk_ControlForm::NextClick()
{
    switch (Page()) {
    case PageDelta: {
        BtnPrev->setEnabled(true);
        EditDelta->FinishInput();
        const QString error = DeltaError();
        if (!error.isEmpty())
            ProbeErrorBox(error);
        else
            ShowPage(PageTimes);
        break;
    }
    case PageTimes:
        if (!TimeIsValid())
            break;
        BtnNext->hide();
        BtnOK->show();
        BtnOK->setDefault(true);
        // The record must be written before DrawConfirmData, which reads its texts from there and
        // not from the controls.
        SaveToQDL();
        ShowPage(PageConfirm);
        DrawConfirmData();
        break;
    default: break;
    }
}

void TVLKestroVk_ControlForm::PrevClick()
{
    switch (Page()) {
    case PageTimes:
        ShowPage(PageDelta);
        BtnPrev->setEnabled(false);
        break;
    case PageConfirm:
        // The record keeps what was written; going forward again overwrites it, and a cancel
        // restores the copy.
        ShowPage(PageTimes);
        BtnOK->hide();
        BtnNext->show();
        BtnNext->setDefault(true);
        break;
    default: break;
    }
}

TProbeTimeResult TVLKestroVk_ControlForm::PickedTimes() const
{
    TProbeTimeChoice c;
    c.StartNow = RadioStartNow->isChecked();
    c.StartAt = ProbePickers(EditStartDate, EditStartTime);
    // Older firmware takes no stop, so the hidden stop group is passed over.
    c.StopNever = IsOldVersion || RadioStopNever->isChecked();
    c.StopAt = ProbePickers(EditStopDate, EditStopTime);
    TProbeTimeResult r = ProbeCheckTimes(c, true);
    // Older firmware checks nothing; a local moment that the clock change skips has no
    // UTC moment, though, and would go to the probe as "at once".
    if (IsOldVersion && r.Error != QString::fromUtf8(VLPrbSetup::kNoSuchTime))
        r.Error.clear();
    return r;
}

bool TVLKestroVk_ControlForm::TimeIsValid()
{
    const TProbeTimeResult r = PickedTimes();
    // The moments set here are provisional: once the page passes, SaveToQDL sets them again
    // according to the probe's own clock mode.
    TCtrl& p = fTarget->WRITE.CTRL[0];
    p.Start = r.Start(true);
    if (!IsOldVersion)
        p.Stop = r.Stop(true);
    if (!r.Ok()) {
        ProbeErrorBox(r.Error);
        return false;
    }
    return true;
}

void TVLKestroVk_ControlForm::SaveToQDL()
{
    TCtrl& p = fTarget->WRITE.CTRL[0];
    p.Priority = 0;
    // Bounding before the cast keeps a negative or oversized interval from wrapping into some
    // other unsigned number.
    p.DELTA = quint32(qBound<qint64>(0, GetDelta(), qint64(INT32_MAX)));
    p.iOptions = 1;
    p.Stop = VLPrb::OpenEnd;
    SaveTimeToQDL();
}

// Reads the pickers afresh on each call, once for the confirmation page and again in done when OK
// is pressed.
void TVLKestroVk_ControlForm::SaveTimeToQDL()
{
    const TProbeTimeResult r = PickedTimes();
    const bool utc = fTarget->IsUTC();
    TCtrl& p = fTarget->WRITE.CTRL[0];
    p.Start = r.Start(utc);
    p.Stop = IsOldVersion ? VLPrb::OpenEnd : r.Stop(utc);
}

void TVLKestroVk_ControlForm::DrawConfirmData()
{
    const TCtrl& p = fTarget->WRITE.CTRL[0];
    const bool utc = fTarget->IsUTC();
    // DELTA is unsigned and the text function takes an int, so larger values are capped rather
    // than turned negative.
    LabelCtrl->setText(GetDeltaStr(int(qMin<quint32>(p.DELTA, quint32(INT32_MAX)))));
    LabelStart->setText(ProbeStartText(p.Start, utc));
    LabelStop->setText(ProbeStopText(p.Stop, utc));
    // A start of 0 means at once, so nothing is interrupted and the note stays empty.
    LabelWrn->setText(p.Start != 0 ? QStringLiteral("Hinweis: Bis zum Erreichen der neuen Startzeit wird\n"
                                                    "die laufende Aufzeichnung unterbrochen.")
                                   : QString());
}

void TVLKestroVk_ControlForm::done(int result)
{
    // Without a bound target there is no record to write or restore, and the dialog just closes.
    if (fTarget) {
        if (result == 1) {
            SaveTimeToQDL();
            SaveToRegistry();
        } else {
            fTarget->WRITE.CTRL[0] = fBefore;
        }
    }
    TProbeWizard::done(result);
}
