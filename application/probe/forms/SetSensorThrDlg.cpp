/*
 * Runs a modal four-page wizard that edits the alarm settings of one channel. Execute binds the
 * dialog to the channel, resets the controls, fills them from READ.ALARM and runs the event loop;
 * NextClick and PrevClick then move between the pages, and Program copies the controls into
 * WRITE.ALARM before closing with 1. The read-side set is left unchanged, so cancelling leaves the
 * model as it was. The flags bIsLowDefined and bIsHighDefined are shared by the pages and follow
 * the two check boxes. pSensor and pTarget are set for the duration of Execute, and the virtual
 * hooks depend on them.
 */
#include "SetSensorThrDlg.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "VLEditComp.h"
#include "VLFloatFormat.h"
#include "VLNumConv.h"
#include "VLSettings.h"
#include "VLString.h"
#include "VLTarget.h"
#include "VLValue.h"

namespace {

// Seconds per entry of ComboTimeUnit, in the order its items are added: minutes, hours, days.
// Changing the order of either one breaks SaveToQDL, and GetFromQDL sets the same indexes by
// number.
const int kTimeFactor[] = {60, 3600, 86400};

// Radio buttons with the same parent exclude each other in Qt, so passing the page as parent is
// what makes its buttons one choice; no button group is needed.
QRadioButton* radio(QWidget* parent, const char* name, const QString& caption)
{
    auto* r = new QRadioButton(caption, parent);
    r->setObjectName(QLatin1String(name));
    return r;
}

// The type given here has to match how the field is used later: etFloat fields go through SetFloat
// and ValueFloat, the etInteger field through SetInteger and ValueInteger.
TVLEdit* edit(QWidget* parent, const char* name, TEditTypes type)
{
    auto* e = new TVLEdit(parent);
    e->setObjectName(QLatin1String(name));
    e->SetEditType(type);
    e->setMaximumWidth(100);
    return e;
}

// Without a text the label starts empty, to be filled when the channel is loaded or a page is
// left.
QLabel* label(QWidget* parent, const char* name, const QString& text = QString())
{
    auto* l = new QLabel(text, parent);
    l->setObjectName(QLatin1String(name));
    return l;
}

// Replaces just the text colour in the widget's own palette and leaves its other roles alone. It
// sets black or grey explicitly, whatever the style would draw for an enabled or disabled widget.
void colour(QWidget* w, bool on)
{
    QPalette pal = w->palette();
    pal.setColor(QPalette::WindowText, on ? QColor(Qt::black) : QColor(0x80, 0x80, 0x80));
    w->setPalette(pal);
}

// A threshold group: "Alarm wird ausgelöst, wenn", the mode, the value and its unit.
QGroupBox* thresholdGroup(QWidget* parent, const char* name, const QString& title, QLabel*& mode, TVLEdit*& value,
                          QLabel*& unit, const char* modeName, const char* editName, const char* unitName)
{
    // The three inner widgets are children of the group, so enabling or disabling the group takes
    // them along. The pointers go back through the reference parameters into the form's fields,
    // which do not own them.
    auto* g = new QGroupBox(title, parent);
    g->setObjectName(QLatin1String(name));
    auto* h = new QHBoxLayout(g);
    mode = label(g, modeName);
    mode->setMinimumWidth(220);
    value = edit(g, editName, etFloat);
    unit = label(g, unitName);
    unit->setMinimumWidth(40);
    h->addWidget(mode);
    h->addWidget(value);
    h->addWidget(unit);
    h->addStretch();
    return g;
}

}  // namespace

// Pages are looked up by their TPage number right after AddPage, so the four AddPage calls must
// stay in the order of that enum. Each page's widgets take the page itself as parent, which also
// keeps the radio buttons of the first and third page in separate exclusive groups.
TSetSensorThrDlgForm::TSetSensorThrDlgForm(QWidget* parent)
    : TProbeWizard(parent, "SetSensorThrDlgForm", QStringLiteral("Alarmfunktion"))
{
    QVBoxLayout* p = AddPage("PegelBezug", QStringLiteral("Pegel Bezugsgröße"), QStringLiteral("Pegel Bezugsgröße"),
                             QStringLiteral("Bitte wählen Sie die Bezugsgröße, die zum Vergleich mit dem Grenzwert "
                                            "verwendet werden soll."));
    QWidget* p0 = Pages->widget(PageMode);
    RadioButtonLvl = radio(p0, "RadioButtonLvl", QStringLiteral("Pegel über Sensor"));
    RadioButtonROK = radio(p0, "RadioButtonROK", QStringLiteral("Abstich bzgl. ROK"));
    RadioButtonGOK = radio(p0, "RadioButtonGOK", QStringLiteral("Abstich bzgl. GOK"));
    RadioButtonNN = radio(p0, "RadioButtonNN", QStringLiteral("Pegel über NormalNull"));
    for (QRadioButton* r : {RadioButtonLvl, RadioButtonROK, RadioButtonGOK, RadioButtonNN})
        p->addWidget(r);
    p->addStretch();

    p = AddPage("Grenzwerte", QStringLiteral("Grenzwerte"), QStringLiteral("Grenzwerte"));
    QWidget* p1 = Pages->widget(PageThresholds);
    CheckBoxHigh = new QCheckBox(QStringLiteral("&Oberer Grenzwert"), p1);
    CheckBoxHigh->setObjectName(QStringLiteral("CheckBoxHigh"));
    GroupHigh = thresholdGroup(p1, "GroupHigh", QStringLiteral("Alarm wird auslöst, wenn"), LabelModeHigh, EditHigh,
                               LabelUnitHigh, "LabelModeHigh", "EditHigh", "LabelUnitHigh");
    CheckBoxLow = new QCheckBox(QStringLiteral("&Unterer Grenzwert"), p1);
    CheckBoxLow->setObjectName(QStringLiteral("CheckBoxLow"));
    GroupLow = thresholdGroup(p1, "GroupLow", QStringLiteral("Alarm wird ausgelöst, wenn"), LabelModeLow, EditLow,
                              LabelUnitLow, "LabelModeLow", "EditLow", "LabelUnitLow");
    p->addWidget(CheckBoxHigh);
    p->addWidget(GroupHigh);
    p->addWidget(CheckBoxLow);
    p->addWidget(GroupLow);
    p->addStretch();
    // clicked reports user actions but not setChecked, so code that sets these boxes has to call
    // ThresholdChecks itself afterwards, as GetFromQDL and NextClick do.
    connect(CheckBoxHigh, &QCheckBox::clicked, this, &TSetSensorThrDlgForm::ThresholdChecks);
    connect(CheckBoxLow, &QCheckBox::clicked, this, &TSetSensorThrDlgForm::ThresholdChecks);

    p = AddPage("Freigabe", QStringLiteral("Freigabe"), QStringLiteral("Freigabe"));
    QWidget* p2 = Pages->widget(PageRelease);
    RadioRepReset = radio(p2, "RadioRepReset", QStringLiteral("&Jeden Alarm manuell wieder aktivieren"));
    RadioRepTime = radio(p2, "RadioRepTime", QStringLiteral("&Automatische Freigabe nach Wartezeit"));
    RadioRepValue = radio(p2, "RadioRepValue", QStringLiteral("A&utomatische Freigabe nach Messwertänderung"));
    p->addWidget(RadioRepReset);
    p->addWidget(RadioRepTime);
    auto* wait = new QHBoxLayout;
    auto* waitLabel = new QLabel(QStringLiteral("&Wartezeit"), p2);
    EditTimeDelta = edit(p2, "EditTimeDelta", etInteger);
    waitLabel->setBuddy(EditTimeDelta);
    ComboTimeUnit = new QComboBox(p2);
    ComboTimeUnit->setObjectName(QStringLiteral("ComboTimeUnit"));
    ComboTimeUnit->addItems({QStringLiteral("Minuten"), QStringLiteral("Stunden"), QStringLiteral("Tage")});
    wait->addSpacing(20);
    wait->addWidget(waitLabel);
    wait->addWidget(EditTimeDelta);
    wait->addWidget(ComboTimeUnit);
    wait->addStretch();
    p->addLayout(wait);
    auto* waitText = ProbeTextLabel(p2, QStringLiteral("Die Wartezeit beginnt mit dem Auslösen eines Alarms. Der nächste "
                                                       "Alarm wird frühestens nach Ablauf der Wartezeit ausgelöst."));
    waitText->setContentsMargins(20, 0, 0, 0);
    p->addWidget(waitText);
    p->addWidget(RadioRepValue);
    auto* hyst = new QHBoxLayout;
    auto* hystLabel = new QLabel(QStringLiteral("&Hysterese (Abstand vom GW)"), p2);
    EditDelta = edit(p2, "EditDelta", etFloat);
    hystLabel->setBuddy(EditDelta);
    LabelDeltaUnit = label(p2, "LabelDeltaUnit", QStringLiteral("m"));
    hyst->addSpacing(20);
    hyst->addWidget(hystLabel);
    hyst->addWidget(EditDelta);
    hyst->addWidget(LabelDeltaUnit);
    hyst->addStretch();
    p->addLayout(hyst);
    auto* hystText = ProbeTextLabel(p2, QStringLiteral("Der Alarm wird wieder freigegeben, wenn der Messwert unter den "
                                                       "Grenzwert (abzgl. Hysterese) gesunken ist."));
    hystText->setContentsMargins(20, 0, 0, 0);
    p->addWidget(hystText);
    p->addStretch();
    // One change of choice emits toggled twice, for the button going off and the one coming on.
    // ReleaseEnabling reads the buttons instead of the signal's argument, so the order of the two
    // does not matter.
    for (QRadioButton* r : {RadioRepReset, RadioRepTime, RadioRepValue})
        connect(r, &QRadioButton::toggled, this, &TSetSensorThrDlgForm::ReleaseEnabling);

    p = AddPage("Zusammenfassung", QStringLiteral("Zusammenfassung"), QStringLiteral("Bitte bestätigen"));
    QWidget* p3 = Pages->widget(PageSummary);
    auto* sg = new QGridLayout;
    sg->addWidget(new QLabel(QStringLiteral("Oberer Grenzwert:"), p3), 0, 0);
    LabelThrHighMode = label(p3, "LabelThrHighMode");
    LabelThrHigh = label(p3, "LabelThrHigh");
    sg->addWidget(LabelThrHighMode, 0, 1);
    sg->addWidget(LabelThrHigh, 0, 2);
    sg->addWidget(new QLabel(QStringLiteral("Unterer Grenzwert:"), p3), 1, 0);
    LabelThrLowMode = label(p3, "LabelThrLowMode");
    LabelThrLow = label(p3, "LabelThrLow");
    sg->addWidget(LabelThrLowMode, 1, 1);
    sg->addWidget(LabelThrLow, 1, 2);
    for (QLabel* l : {LabelThrHigh, LabelThrLow}) {
        QFont f = l->font();
        f.setBold(true);
        l->setFont(f);
    }
    p->addLayout(sg);
    LabelThrRepeatMode = label(p3, "LabelThrRepeatMode");
    p->addWidget(LabelThrRepeatMode);
    p->addSpacing(12);
    CheckBoxActivate = new QCheckBox(QStringLiteral("&Grenzwertüberwachung aktivieren"), p3);
    CheckBoxActivate->setObjectName(QStringLiteral("CheckBoxActivate"));
    p->addWidget(CheckBoxActivate);
    BtnProgram = new QPushButton(QStringLiteral("&Programmieren"), p3);
    // The object name differs from the member's name; a lookup by name has to use BtnOK.
    BtnProgram->setObjectName(QStringLiteral("BtnOK"));
    BtnProgram->setAutoDefault(true);
    auto* pr = new QHBoxLayout;
    pr->addStretch();
    pr->addWidget(BtnProgram);
    p->addLayout(pr);
    p->addStretch();
    connect(BtnProgram, &QPushButton::clicked, this, &TSetSensorThrDlgForm::Program);
    setMinimumSize(520, 360);
}

QString TSetSensorThrDlgForm::CancelQuestion() const
{
    return QStringLiteral("Programmierung der Alarmfunktion abbrechen ?");
}

// Sets the channel first, because Caption and GetFromQDL already read it.
int TSetSensorThrDlgForm::Execute(TVLTarget& target, int sensor, int comma, const QString& settingsKey)
{
    pTarget = &target;
    iSenIndex = sensor;
    // The index is clamped to the array, so -1 selects channel 0 and a number past the end selects
    // the last one. The pointer refers into the caller's target, which keeps ownership.
    pSensor = &target.SEN[size_t(qBound(0, sensor, TARGET_MAX_SEN - 1))];
    iComma = comma;
    fKey = settingsKey;
    setWindowTitle(Caption());
    // The defaults must come before the channel's values: they reset the fields, the flags and the
    // page, and would wipe out what GetFromQDL loads.
    SetDefaults();
    GetFromQDL();
    const int result = exec();
    // From here on the hooks that dereference pSensor must not be called; none of them tests it
    // for null.
    pSensor = nullptr;
    pTarget = nullptr;
    // Program ends the dialog with 1; every other result is reported as 2.
    return result == 1 ? 1 : 2;
}

// Analog channels are named with their alias, the others by sensor ID alone.
QString TSetSensorThrDlgForm::Caption() const
{
    const QString name = pSensor->IsAI() ? STR_SensorAI_Alias(pSensor->iSensorID, pSensor->READ.ALIAS.sAlias)
                                         : STR_Sensor(pSensor->iSensorID);
    return QStringLiteral("Alarmfunktion ") + name;
}

// The form can be executed again for another channel, so this clears what the previous run left.
// Going back to PageMode with BtnPrev off is the starting state for channels with a level
// reference; GetFromQDL moves on to the thresholds for the others.
void TSetSensorThrDlgForm::SetDefaults()
{
    bIsLowDefined = bIsHighDefined = false;
    EditLow->SetFloat(0);
    EditHigh->SetFloat(0);
    EditTimeDelta->SetInteger(0);
    ComboTimeUnit->setCurrentIndex(0);
    EditDelta->SetFloat(0);
    CheckBoxActivate->setChecked(true);
    ShowPage(PageMode);
    BtnPrev->setEnabled(false);
    RadioRepReset->setChecked(true);
    LabelDeltaUnit->setText(QStringLiteral("m"));
}

// These IDs skip the reference page. The answer is used in three places that must agree:
// GetFromQDL picks the first page, and PrevClick both refuses to go before the thresholds and
// switches BtnPrev off there.
bool TSetSensorThrDlgForm::StartsOnThresholds() const
{
    switch (pSensor->iSensorID) {
    case 48:
    case 64:
    case 80:
    case 96:
    case 224:
    case 225:
    case 232: return true;
    default: return false;
    }
}

quint8 TSetSensorThrDlgForm::SensorKind() const
{
    return pSensor->iSensorID;
}

quint8 TSetSensorThrDlgForm::AlarmUnit() const
{
    return pSensor->READ.ALARM.iUnitID;
}

bool TSetSensorThrDlgForm::IsLevel() const
{
    return pSensor->iSensorID == 32;
}

// An analog channel's own unit text takes precedence over the unit ID, and is converted from its
// code page to Unicode.
QString TSetSensorThrDlgForm::UnitText() const
{
    if (pSensor->IsAI() && pSensor->IsAliasUnit())
        return CP_ToUnicode(pSensor->READ.ALIAS.sAliasUnit);
    return STR_Unit(quint8(iThrUnitID));
}

// Differs from UnitText for an analog channel without its own unit text: there the unit comes from
// the sensor's iSensorUnitID instead of the alarm set's unit.
QString TSetSensorThrDlgForm::SummaryUnitText() const
{
    if (pSensor->IsAI())
        return pSensor->IsAliasUnit() ? CP_ToUnicode(pSensor->READ.ALIAS.sAliasUnit) : STR_Unit(pSensor->iSensorUnitID);
    return STR_Unit(quint8(iThrUnitID));
}

// Kind 48 shows the sensor's name, the others the long text for the chosen mode.
QString TSetSensorThrDlgForm::SummaryModeText() const
{
    if (SensorKind() == 48)
        return STR_Sensor(SensorKind());
    return STR_ModeLongSen(quint8(iThrModeID), SensorKind());
}

// An analog value is converted over the alias range from dAliasMin to dAliasMax, any other value
// by the unit of the thresholds. Both results are rounded to a whole number, since the alarm set
// stores integers.
qint32 TSetSensorThrDlgForm::ToBase(double value) const
{
    if (pSensor->IsAI())
        return VL_RoundToInt<qint32>(
            pSensor->AnalogValToBaseVal(value, pSensor->READ.ALIAS.dAliasMin, pSensor->READ.ALIAS.dAliasMax));
    return VL_RoundToInt<qint32>(pSensor->SensorValToBaseVal(quint8(iThrUnitID), value));
}

// Runs after SetDefaults with pSensor set. Besides filling the controls it decides the first page
// and which reference quantities can be chosen.
void TSetSensorThrDlgForm::GetFromQDL()
{
    const TSensorAlarmSet& a = pSensor->READ.ALARM;
    iThrUnitID = AlarmUnit();
    iThrModeID = a.iModeID;
    iRepMode = a.iRepMode;
    bIsLowDefined = a.bIsLowDefined;
    // A threshold that is not defined shows 0 instead of whatever number the set holds.
    EditLow->SetFloat(bIsLowDefined ? pSensor->BaseValToUnitVal(quint8(iThrUnitID), a.iLow) : 0.0);
    GroupLow->setEnabled(bIsLowDefined);
    bIsHighDefined = a.bIsHighDefined;
    EditHigh->SetFloat(bIsHighDefined ? pSensor->BaseValToUnitVal(quint8(iThrUnitID), a.iHigh) : 0.0);
    GroupHigh->setEnabled(bIsHighDefined);
    // Takes the largest unit that divides the time without remainder. 172800 s shows as 2 days,
    // 10800 s as 3 hours, and 5400 s, which fails both tests, as 90 minutes. Because 0 passes the
    // first test it shows as 0 days. A time entered as 48 hours therefore comes back as 2 days.
    if (a.iRepTime % 86400 == 0) {
        EditTimeDelta->SetInteger(a.iRepTime / 86400);
        ComboTimeUnit->setCurrentIndex(2);
    } else if (a.iRepTime % 3600 == 0) {
        EditTimeDelta->SetInteger(a.iRepTime / 3600);
        ComboTimeUnit->setCurrentIndex(1);
    } else {
        EditTimeDelta->SetInteger(a.iRepTime / 60);
        ComboTimeUnit->setCurrentIndex(0);
    }
    EditDelta->SetFloat(VALUE_BaseValToUnitVal(quint8(iThrUnitID), a.iRepValue));
    (iRepMode == 0 ? RadioRepReset : iRepMode == 1 ? RadioRepTime : RadioRepValue)->setChecked(true);
    // setChecked emits toggled only on a change, so the fields are matched here even if the button
    // was already on.
    ReleaseEnabling();
    // Both boxes must be set before ThresholdChecks runs, because it reads both back into the
    // flags. Calling it between the two would overwrite bIsLowDefined with the box's old state.
    CheckBoxHigh->setChecked(bIsHighDefined);
    CheckBoxLow->setChecked(bIsLowDefined);
    ThresholdChecks();
    // Starts with all references locked; the branch for level channels unlocks those the measuring
    // point has data for.
    for (QRadioButton* r : {RadioButtonLvl, RadioButtonROK, RadioButtonGOK, RadioButtonNN})
        r->setEnabled(false);
    if (StartsOnThresholds()) {
        ShowPage(PageThresholds);
        const QString name = STR_Sensor(SensorKind());
        LabelModeHigh->setText(name + QStringLiteral(" größer als"));
        LabelModeLow->setText(name + QStringLiteral(" kleiner als"));
        for (QLabel* l : {LabelUnitHigh, LabelUnitLow, LabelDeltaUnit})
            l->setText(UnitText());
    } else {
        RadioButtonLvl->setEnabled(true);
        RadioButtonLvl->setChecked(true);
        // ThresholdChecks has just switched BtnNext off if no threshold is defined, but the
        // reference page must be left before one can be ticked.
        BtnNext->setEnabled(true);
        // The conditions are nested: ROK needs the TOC value, NN needs the ROK value as well, and
        // GOK needs both plus its own.
        if (pTarget->IsTOCDefined()) {
            RadioButtonROK->setEnabled(true);
            if (pTarget->IsROKDefined()) {
                RadioButtonNN->setEnabled(true);
                RadioButtonGOK->setEnabled(pTarget->IsGOKDefined());
            }
        }
    }
}

// Makes the check boxes the source of the two flags and derives the rest from them. With neither
// box ticked BtnNext is off, so the wizard cannot go on without at least one threshold.
void TSetSensorThrDlgForm::ThresholdChecks()
{
    bIsHighDefined = CheckBoxHigh->isChecked();
    bIsLowDefined = CheckBoxLow->isChecked();
    BtnNext->setEnabled(bIsHighDefined || bIsLowDefined);
    GroupHigh->setEnabled(bIsHighDefined);
    GroupLow->setEnabled(bIsLowDefined);
    for (QWidget* w : std::initializer_list<QWidget*>{GroupHigh, LabelModeHigh, LabelUnitHigh})
        colour(w, bIsHighDefined);
    for (QWidget* w : std::initializer_list<QWidget*>{GroupLow, LabelModeLow, LabelUnitLow})
        colour(w, bIsLowDefined);
}

// Lets the user edit just the fields that belong to the chosen release; manual release leaves all
// three off.
void TSetSensorThrDlgForm::ReleaseEnabling()
{
    EditTimeDelta->setEnabled(RadioRepTime->isChecked());
    ComboTimeUnit->setEnabled(RadioRepTime->isChecked());
    EditDelta->setEnabled(RadioRepValue->isChecked());
}

// Called when the thresholds page is left forwards. A threshold that is not ticked takes no part
// in either test, so its leftover value cannot block the user.
bool TSetSensorThrDlgForm::Checks()
{
    // Finishes any edit still in progress before the values are read.
    for (TVLEdit* e : {EditHigh, EditLow})
        e->FinishInput();
    const double low = EditLow->ValueFloat();
    const double high = EditHigh->ValueFloat();
    QString error;
    // The upper value must be strictly greater: 2.0 and 2.0 is refused, 1.5 and 2.0 passes.
    if (bIsLowDefined && bIsHighDefined && !(low < high))
        error = QStringLiteral(" Oberer Grenzwert muß größer als der untere Grenzwert sein");
    else if (IsLevel() && ((bIsLowDefined && low < 0) || (bIsHighDefined && high < 0)))
        error = QStringLiteral(" Bei Pegelmessung sind keine negativen Grenzwerte möglich");
    if (error.isEmpty())
        return true;
    ProbeErrorBox(error);
    return false;
}

// The value has iComma digits after the decimal separator, followed by the summary's unit.
QString TSetSensorThrDlgForm::ValueText(bool on, const TVLEdit* e) const
{
    if (!on)
        return QStringLiteral("nicht definiert");
    return FloatToStrF(e->ValueFloat(), ffFixed, 10, iComma) + u' ' + SummaryUnitText();
}

// Each case handles leaving the current page, so it also prepares the texts of the page that
// follows.
void TSetSensorThrDlgForm::NextClick()
{
    switch (Page()) {
    case PageMode: {
        // Mode numbers as stored in the alarm set: 0 for the level above the sensor, 2 for ROK, 3
        // for GOK, 4 for NN.
        iThrModeID = RadioButtonROK->isChecked() ? 2 : RadioButtonGOK->isChecked() ? 3 : RadioButtonNN->isChecked() ? 4 : 0;
        ShowPage(PageThresholds);
        const QString mode = STR_ModeLongSen(quint8(iThrModeID), SensorKind());
        LabelModeHigh->setText(mode + QStringLiteral(" größer als"));
        LabelModeLow->setText(mode + QStringLiteral(" kleiner als"));
        BtnPrev->setEnabled(true);
        // The flags outlive a step back to the reference page, so the boxes are set from them
        // again and BtnNext is recomputed.
        CheckBoxHigh->setChecked(bIsHighDefined);
        CheckBoxLow->setChecked(bIsLowDefined);
        ThresholdChecks();
        LabelUnitHigh->setText(STR_Unit(quint8(iThrUnitID)));
        LabelUnitLow->setText(STR_Unit(quint8(iThrUnitID)));
        break;
    }
    case PageThresholds:
        // On a failed check the page stays and the user can correct the values.
        if (!Checks())
            break;
        ShowPage(PageRelease);
        BtnPrev->setEnabled(true);
        // The summary's threshold texts are made here, one page early. The summary can be reached
        // only through this step, so they match the values that were checked.
        LabelThrHighMode->setText(SummaryModeText());
        LabelThrLowMode->setText(SummaryModeText());
        LabelThrHigh->setText(ValueText(bIsHighDefined, EditHigh));
        LabelThrLow->setText(ValueText(bIsLowDefined, EditLow));
        (iRepMode == 0 ? RadioRepReset : iRepMode == 1 ? RadioRepTime : RadioRepValue)->setChecked(true);
        break;
    case PageRelease:
        ShowPage(PageSummary);
        BtnNext->setEnabled(false);
        LabelThrRepeatMode->setText(RadioRepReset->isChecked() ? QStringLiteral("Freigabe durch manuelle Aktivierung")
                                    : RadioRepTime->isChecked() ? QStringLiteral("Nächste mögliche Alarmmeldung")
                                                                : QStringLiteral("Automatische Freigabe nach Grenzwert-"));
        // With the focus on this button, the keyboard can confirm directly.
        BtnProgram->setFocus();
        break;
    default: break;
    }
}

// Steps back one page and restores the buttons that the page left behind had changed.
void TSetSensorThrDlgForm::PrevClick()
{
    switch (Page()) {
    case PageThresholds:
        // For these channels the thresholds are the first page, so there is nothing to go back to.
        if (StartsOnThresholds())
            break;
        ShowPage(PageMode);
        BtnPrev->setEnabled(false);
        // It may be off because both thresholds were unticked, which must not lock the reference
        // page.
        BtnNext->setEnabled(true);
        break;
    case PageRelease:
        ShowPage(PageThresholds);
        if (StartsOnThresholds()) {
            BtnPrev->setEnabled(false);
            BtnNext->setEnabled(true);
        }
        break;
    case PageSummary:
        ShowPage(PageRelease);
        // NextClick switched it off on the summary, the last page.
        BtnNext->setEnabled(true);
        break;
    default: break;
    }
}

// Fills the write-side set completely, including zeros for what was not chosen, so nothing from an
// earlier run stays in it.
void TSetSensorThrDlgForm::SaveToQDL()
{
    TSensorAlarmSet& w = pSensor->WRITE.ALARM;
    // Bit 0 marks the lower threshold, bit 1 the upper, so both together give 3. The same facts
    // also go into the two flags below, and the two forms must agree.
    w.iOptions = quint8((bIsLowDefined ? 0x01 : 0) | (bIsHighDefined ? 0x02 : 0));
    w.bIsLowDefined = bIsLowDefined;
    w.bIsHighDefined = bIsHighDefined;
    // An undefined threshold is written as 0, even if its disabled field still shows a number; the
    // flag tells it apart from a real 0.
    w.iLow = bIsLowDefined ? ToBase(EditLow->ValueFloat()) : 0;
    w.iHigh = bIsHighDefined ? ToBase(EditHigh->ValueFloat()) : 0;
    w.iModeID = quint8(iThrModeID);
    // One check box decides for both thresholds, whether or not each is defined.
    w.bIsLowEnabled = w.bIsHighEnabled = CheckBoxActivate->isChecked();
    EditTimeDelta->FinishInput();
    EditDelta->FinishInput();
    if (RadioRepTime->isChecked()) {
        w.iRepMode = 1;
        // The number times the seconds of its unit: 3 with "Stunden" gives 3 * 3600 = 10800. The
        // clamp keeps the table index valid even when the combo box has no selection and returns
        // -1.
        w.iRepTime = EditTimeDelta->ValueInteger() * kTimeFactor[qBound(0, ComboTimeUnit->currentIndex(), 2)];
        w.iRepValue = 0;
    } else if (RadioRepValue->isChecked()) {
        w.iRepMode = 2;
        w.iRepTime = 0;
        w.iRepValue = ToBase(EditDelta->ValueFloat());
    } else {
        w.iRepMode = 0;
        w.iRepTime = 0;
        w.iRepValue = 0;
    }
}

// Saving has to come before done, because Execute clears pSensor as soon as exec returns.
void TSetSensorThrDlgForm::Program()
{
    SaveToQDL();
    // Kept in a field so that the caller can read the choice after the dialog has closed.
    bActivate = CheckBoxActivate->isChecked();
    TVLSettings(fKey).WriteBool(QStringLiteral("AlarmActivateAfterProg"), bActivate);
    done(1);
}
