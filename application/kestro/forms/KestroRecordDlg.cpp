/*
 * Narrows the probe program's recording wizard to a probe with fixed channels. The constructor
 * takes pages out and rewords the rest; FormShow copies the write record and prepares the units
 * before the base loads the settings. NextClick and PrevClick walk the remaining pages, with
 * checks on the interval and on the times. TimeIsValid leaves its result in fTimes, from which
 * SaveToQDL writes the moments, so it has to run first. An end other than OK puts the copied
 * record back in done.
 */
#include "KestroRecordDlg.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTimeEdit>
#include <QVBoxLayout>

#include "KestroDeltaPage.h"
#include "ProbeGridRows.h"
#include "ProbeSiteEdits.h"
#include "ProbeDecl.h"
#include "VLCodePage.h"
#include "VLEditComp.h"
#include "VLFileTools.h"
#include "VLSettings.h"
#include "VLTarget.h"
#include "VLTime.h"

namespace {

// Both texts are only stored on the page, as window title and as dynamic property; no label on it
// changes here.
void retitle(QWidget* page, const QString& caption, const QString& headline)
{
    page->setWindowTitle(caption);
    page->setProperty("Headline", headline);
}

// The text a page was made with is the first item of its layout.
void retext(QWidget* page, const QString& text)
{
    if (QLayoutItem* item = page->layout()->itemAt(0))
        if (auto* l = qobject_cast<QLabel*>(item->widget()))
            l->setText(text);
}

}  // namespace

TKestroRecordDlgForm::TKestroRecordDlgForm(QWidget* parent, const TProbeValueDialogs& dialogs,
                                           TRecordWrnDlgForm* confirmation, TVLTickerFactory tickers)
    : TRecordDlgForm(parent, dialogs, confirmation, nullptr, std::move(tickers))
{
    // The pages the two-channel probe has no choice on leave the notebook; they stay
    // hidden children, so the probe wizard's controls on them remain valid.
    for (int page : {PageMemory, PageTable, PageControl, PageChannels})
        Pages->removeWidget(Pages->widget(page));
    // Taking a page out of the stack renumbers those behind it, so the KPage numbers hold only
    // from here on, with all four pages gone.
    retitle(Pages->widget(KPagePoint), QStringLiteral("Messtelle"), QStringLiteral("Messstelle / Pegel"));
    QWidget* site = Pages->widget(KPageSite);
    retitle(site, QStringLiteral("Daten der Messtelle"), QStringLiteral("Daten der Messstelle/Pegel"));
    retext(site, QStringLiteral("Bitte geben Sie die Höhe der Rohr-Oberkante (ROK) und der Geländeoberkante (GOK) "
                                "über Normal-Null (NN) ein"));
    ProbeHideRow(Site->LabelDensity);
    ProbeHideRow(Site->LabelAngle);
    retitle(Pages->widget(KPageName), QStringLiteral("Aufzeichnung"), QStringLiteral("Name der Aufzeichnung"));
    // The caption is found through its buddy, the name edit. The new text keeps an ampersand so
    // that the shortcut still leads to that edit.
    for (QLabel* l : Pages->widget(KPageName)->findChildren<QLabel*>())
        if (l->buddy() == EditRecName)
            l->setText(QStringLiteral("&Aufzeichnung :"));
    EditRecName->lineEdit()->setMaxLength(16);

    QWidget* delta = Pages->widget(KPageDelta);
    retitle(delta, QStringLiteral("Steuerung"), QStringLiteral("Messtakt"));
    // The limits apply to the bare number, whatever the unit: 3600 minutes would be 60 hours. The
    // interval itself is checked in NextClick.
    UpDownDelta->Min = 1;
    UpDownDelta->Max = 3600;
    // Before the stretch that ends the page.
    auto* v = qobject_cast<QVBoxLayout*>(delta->layout());
    // takeAt hands the item over to this code, and addItem below gives it back to the layout. This
    // relies on the page having a vertical layout whose last item is the stretch.
    QLayoutItem* stretch = v->takeAt(v->count() - 1);
    LabelWarning = KestroAddBatteryWarning(v, delta);
    v->addWidget(ProbeTextLabel(delta, QStringLiteral("Der Messtakt kann jederzeit geändert werden.")));
    v->addItem(stretch);
    retitle(Pages->widget(KPageV7x), QStringLiteral("Einstellungen"), QStringLiteral("Einstellungen"));
    BtnPrev->setText(QStringLiteral("Zurück"));
    BtnNext->setText(QStringLiteral("Weiter"));
}

// Without a target the answer is no, which means the shorter limit. The unit list, the limit and
// the error text all ask here, so they agree with each other.
bool TKestroRecordDlgForm::FourteenDays() const
{
    return fTarget && fTarget->UseVLP10_14DayDelta();
}

qint64 TKestroRecordDlgForm::GetDelta() const
{
    // The floor of 60 seconds turns an entry of 0 minutes into one minute, while 5 minutes give
    // 300. Callers therefore have only the upper limit left to check.
    return qMax<qint64>(60, KestroDelta(fUnits, DeltaUnits->checkedId(), EditDelta->ValueInteger()));
}

void TKestroRecordDlgForm::FormShow()
{
    // The copy must be taken before anything in the wizard writes to the record, since done
    // restores from it.
    fBefore = fTarget->WRITE;
    // Units and radio buttons have to be there before the base's FormShow, because
    // LoadFromRegistry picks a unit by its index. The false stands where the interval wizard
    // passes its admin flag.
    fUnits = KestroDeltaUnits(FourteenDays(), false);
    KestroFillDeltaRadios(GroupDeltaUnit, DeltaUnits, fUnits, 2);
    // Compatibility checked, 1 minute, no names, then the settings; the wait page.
    TRecordDlgForm::FormShow();
    // Entries 0 and 1 stay as chosen; a higher one falls back to the minutes. Only the unit
    // changes, the number is kept.
    if (!FourteenDays() && DeltaUnits->checkedId() > 1)
        KestroChooseDelta(DeltaUnits, 0);
}

void TKestroRecordDlgForm::done(int result)
{
    // Closing with Esc arrives here with 0 and so restores too. The whole record is put back, not
    // just the fields that SaveToQDL sets.
    if (result != 1 && fTarget)
        fTarget->WRITE = fBefore;
    TRecordDlgForm::done(result);
}

void TKestroRecordDlgForm::LoadFromRegistry()
{
    const TVLSettings key(fPlace.SettingsKey);
    // A missing value leaves the number that was set before, so the default of 1 in the read is
    // not what decides.
    if (key.ValueExists(QStringLiteral("RecWriteDeltaInt")))
        EditDelta->SetInteger(key.ReadInteger(QStringLiteral("RecWriteDeltaInt"), 1));
    // A stored unit beyond the offered entries leaves the minutes.
    if (key.ValueExists(QStringLiteral("RecWriteDeltaUnit")))
        KestroChooseDelta(DeltaUnits, key.ReadInteger(QStringLiteral("RecWriteDeltaUnit"), 0));
    // The names are only remembered here; Prepare hands them to the edits once the lists are
    // filled. A missing value keeps the name already held.
    fRememberedProject = key.ReadString(QStringLiteral("RecWriteProject"), fRememberedProject);
    fRememberedPoint = key.ReadString(QStringLiteral("RecWriteName"), fRememberedPoint);
    fRememberedName = key.ReadString(QStringLiteral("RecWriteRecName"), fRememberedName);
    CheckBoxV7x->setChecked(key.ReadBool(QStringLiteral("UseWithV7x"), CheckBoxV7x->isChecked()));
}

void TKestroRecordDlgForm::SaveToRegistry()
{
    TVLSettings key(fPlace.SettingsKey);
    EditDelta->FinishInput();
    key.WriteInteger(QStringLiteral("RecWriteDeltaInt"), EditDelta->ValueInteger());
    // checkedId is -1 when no button is checked, which is stored as 0. The value is an index into
    // the unit list, so reordering that list would change the meaning of stored settings.
    key.WriteInteger(QStringLiteral("RecWriteDeltaUnit"), qMax(0, DeltaUnits->checkedId()));
    key.WriteString(QStringLiteral("RecWriteProject"), EditProject->currentText());
    key.WriteString(QStringLiteral("RecWriteName"), EditName->currentText());
    key.WriteString(QStringLiteral("RecWriteRecName"), EditRecName->currentText());
    key.WriteBool(QStringLiteral("UseWithV7x"), CheckBoxV7x->isChecked());
}

void TKestroRecordDlgForm::Prepare()
{
    // The three lists must be filled before FillNames offers them together with the remembered
    // names.
    CreateFileListOutOfDEV(fPlace.ProjectPath, 4, ListOfRec);
    CreateFileListOutOfDEV(fPlace.ProjectPath, 0, ListOfPrj);
    CreateFileListOutOfDEV(fPlace.ProjectPath, 2, ListOfMes);
    FillNames(EditProject, ListOfPrj, fRememberedProject);
    FillNames(EditName, ListOfMes, fRememberedPoint);
    FillNames(EditRecName, ListOfRec, fRememberedName);

    ShowPage(KPageProject);
    BtnPrev->setEnabled(false);
    EditProject->setFocus();
    Site->BtnGOKInput->setEnabled(false);

    // Set before its first use below; TimeIsValid and SaveToQDL rely on it as well.
    IsOldVersion = fTarget->MAIN.iVersion < VLKestro::StopVersion;
    Site->LabelActROK->setText(QStringLiteral("nicht def."));
    Site->LabelActGOK->setText(QStringLiteral("nicht def."));
    GroupStop->setVisible(!IsOldVersion);

    RadioStartNow->setChecked(true);
    // The pickers propose the next full hour for the start and the next full day for the stop.
    // With "now" and "never" preselected, they count only once the other button is chosen.
    const quint32 now = TIME_GetLimnTime(Now());
    ProbeSetPickers(EditStartDate, EditStartTime, TIME_GetWin32Time(ProbeNextFull(now, 3600)));
    RadioStopNever->setChecked(true);
    ProbeSetPickers(EditStopDate, EditStopTime, TIME_GetWin32Time(ProbeNextFull(now, 86400)));
    BtnNext->setEnabled(!EditProject->currentText().isEmpty());
}

void TKestroRecordDlgForm::NextClick()
{
    switch (Page()) {
    case KPageProject:
        BtnPrev->setEnabled(true);
        ShowNamePage(KPagePoint, EditName);
        break;
    case KPagePoint: ShowNamePage(KPageSite, nullptr); break;
    case KPageSite: ShowNamePage(KPageName, EditRecName); break;
    case KPageName: ShowNamePage(KPageDelta, nullptr); break;
    case KPageDelta: {
        EditDelta->FinishInput();
        const qint64 delta = GetDelta();
        // On a probe without the 14-day interval 720 minutes pass and 721 are refused, as 43260
        // seconds exceed the 43200 of 12 hours. The page stays open after the message.
        if (delta > KestroMaxDelta(FourteenDays())) {
            ProbeErrorBox(QString::fromUtf8(FourteenDays() ? VLKestro::kWizardMaxWeeks : VLKestro::kWizardMaxHours));
            break;
        }
        ShowNamePage(KPageTimes, nullptr);
        break;
    }
    case KPageTimes:
        if (TimeIsValid())
            ShowNamePage(KPageV7x, nullptr);
        break;
    case KPageV7x: ConfirmAndClose(); break;
    default: break;
    }
}

void TKestroRecordDlgForm::PrevClick()
{
    switch (Page()) {
    case KPagePoint: ShowNamePage(KPageProject, EditProject); break;
    case KPageSite: ShowNamePage(KPagePoint, EditName); break;
    case KPageName: ShowNamePage(KPageSite, nullptr); break;
    case KPageDelta: ShowNamePage(KPageName, EditRecName); break;
    case KPageTimes: ShowNamePage(KPageDelta, nullptr); break;
    case KPageV7x: ShowNamePage(KPageTimes, nullptr); break;
    default: break;
    }
    // Page() is asked again after the switch, so this sees the page just reached and not the one
    // that was left.
    if (Page() == KPageProject)
        BtnPrev->setEnabled(false);
}

bool TKestroRecordDlgForm::TimeIsValid()
{
    TProbeTimeChoice c;
    c.StartNow = RadioStartNow->isChecked();
    c.StartAt = ProbePickers(EditStartDate, EditStartTime);
    // Older firmware takes no stop and its group is hidden, so whatever that group holds must not
    // count.
    c.StopNever = IsOldVersion || RadioStopNever->isChecked();
    c.StopAt = ProbePickers(EditStopDate, EditStopTime);
    fTimes = ProbeCheckTimes(c, true);
    // Older firmware checks nothing; a local moment that the clock change skips has no
    // UTC moment, though, and would go to the probe as "at once".
    if (IsOldVersion && fTimes.Error != QString::fromUtf8(VLPrbSetup::kNoSuchTime))
        fTimes.Error.clear();
    if (!fTimes.Ok()) {
        ProbeErrorBox(fTimes.Error);
        return false;
    }
    return true;
}

// Fills control entry 0, the channel mask and the names from the controls. Mask bits are only
// added, 32 channels to a word: two channels set the lowest two bits of word 0, and a channel 33
// would be bit 1 of word 1.
void TKestroRecordDlgForm::SaveToQDL()
{
    TTargetData& w = fTarget->WRITE;
    const bool utc = !CheckBoxV7x->isChecked();
    // A plain assignment drops the option bits from before; the UTC bit comes back only when
    // compatibility is unchecked.
    w.iOptions = 0x01;
    if (utc)
        w.iOptions |= CTRL_OPT_UTC;
    TCtrl& p = w.CTRL[0];
    p.Priority = 0;
    p.DELTA = quint32(GetDelta());
    p.iOptions = 1;
    // The moments must be taken with the same flag that set the UTC bit, or they would be off by
    // the zone offset.
    p.Start = fTimes.Start(utc);
    p.Stop = IsOldVersion ? VLPrb::OpenEnd : fTimes.Stop(utc);
    // Channel bits beyond the probe's channels keep what the record held.
    for (int i = 0; i < qMin<int>(fTarget->iNumOfSen, TARGET_MAX_SEN); ++i)
        w.MASK.Words[i / 32] |= 1u << (i % 32);
    // The rows for density and angle are hidden in this wizard, so fixed values go in.
    w.INFO.iMediaDensity = 999800;
    w.INFO.iAngle = 0;
    w.INFO.sTSName = CP_FromUnicode(EditProject->currentText());
    w.INFO.sMPName = CP_FromUnicode(EditName->currentText());
    w.sName = CP_FromUnicode(EditRecName->currentText());
}
