/*
 * Builds the interval, table, start and stop controls under a given parent and translates between
 * them and plain choice records. Begin loads the stored choice, proposes times and lists the
 * tables; after the dialog, Choice, Times and ChosenTable read the result. TableList and the rows
 * of ComboBoxTable run in parallel: ReadTables fills both together, so a row number is also a
 * table index. The radio buttons drive UpdateEnabling, which derives the enabled state of the
 * fields from them.
 */
#include "TandorV2CtrlPanels.h"

#include <QCheckBox>
#include <QDialog>
#include <algorithm>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTimeEdit>
#include <QVBoxLayout>

#include "VLTarget_WDLV2.h"

namespace TandorV2 {

namespace {

// Hands the widget back so that it can be created, named and stored in one expression.
template <class T>
T* Named(T* AWidget, const char* AName)
{
    AWidget->setObjectName(QLatin1String(AName));
    return AWidget;
}

}  // namespace

// The three boxes become children of AParent but are put in no layout here; placing them is left
// to the owner.
TCtrlPanels::TCtrlPanels(QWidget* AParent, const TCtrlPanelTexts& ATexts) : QObject(AParent)
{
    ControlBox = Named(new QGroupBox(AParent), "ControlBox");
    auto* cl = new QGridLayout(ControlBox);
    RadioDelta = Named(new QRadioButton(QStringLiteral("&Fester Messtakt"), ControlBox), "RadioDelta");
    RadioTable = Named(new QRadioButton(QStringLiteral("&Tabelle"), ControlBox), "RadioTable");
    GroupDelta = Named(new QGroupBox(ControlBox), "GroupDelta");
    auto* dl = new QHBoxLayout(GroupDelta);
    EditDelta = Named(new QSpinBox(GroupDelta), "EditDelta");
    EditDelta->setRange(1, 3600);
    // Radio buttons exclude each other among the children of one parent. The units live in
    // GroupDelta, RadioDelta and RadioTable in ControlBox, so picking a unit leaves the choice
    // between interval and table alone.
    RadioSec = Named(new QRadioButton(QStringLiteral("S&ekunden"), GroupDelta), "RadioSec");
    RadioMin = Named(new QRadioButton(QStringLiteral("M&inuten"), GroupDelta), "RadioMin");
    RadioHrs = Named(new QRadioButton(QStringLiteral("St&unden"), GroupDelta), "RadioHrs");
    dl->addWidget(EditDelta);
    dl->addWidget(RadioSec);
    dl->addWidget(RadioMin);
    dl->addWidget(RadioHrs);
    GroupTable = Named(new QGroupBox(ControlBox), "GroupTable");
    auto* tl = new QGridLayout(GroupTable);
    ComboBoxTable = Named(new QComboBox(GroupTable), "ComboBoxTable");
    ComboBoxTable->setMinimumWidth(260);
    auto* tabLabel = new QLabel(QStringLiteral("&Liste der Tabellen"), GroupTable);
    tabLabel->setBuddy(ComboBoxTable);
    TableRepeat = Named(new QCheckBox(QStringLiteral("Nach Ablauf &wiederholen"), GroupTable), "TableRepeat");
    BtnTables = Named(new QPushButton(ATexts.Tables, GroupTable), "BtnTables");
    tl->addWidget(tabLabel, 0, 0, 1, 2);
    tl->addWidget(ComboBoxTable, 1, 0, 1, 2);
    tl->addWidget(TableRepeat, 2, 0);
    tl->addWidget(BtnTables, 2, 1);
    cl->addWidget(RadioDelta, 0, 0);
    cl->addWidget(GroupDelta, 0, 1);
    cl->addWidget(RadioTable, 1, 0, Qt::AlignTop);
    cl->addWidget(GroupTable, 1, 1);

    // The widget parameters are references to the member pointers, so one lambda fills both the
    // start and the stop set. Each call makes its own group box, which keeps the two radio pairs
    // independent.
    auto box = [AParent](const QString& ATitle, const char* AName, QRadioButton*& AFirst, const QString& AFirstText,
                         const char* AFirstName, QRadioButton*& AAt, const QString& AAtText, const char* AAtName,
                         QDateEdit*& ADate, const char* ADateName, QTimeEdit*& ATime, const char* ATimeName) {
        auto* g = Named(new QGroupBox(ATitle, AParent), AName);
        auto* l = new QGridLayout(g);
        AFirst = Named(new QRadioButton(AFirstText, g), AFirstName);
        AAt = Named(new QRadioButton(AAtText, g), AAtName);
        ADate = Named(new QDateEdit(g), ADateName);
        ADate->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
        ADate->setCalendarPopup(true);
        ATime = Named(new QTimeEdit(g), ATimeName);
        ATime->setDisplayFormat(QStringLiteral("HH:mm:ss"));
        l->addWidget(AFirst, 0, 0, 1, 3);
        l->addWidget(AAt, 1, 0);
        l->addWidget(ADate, 1, 1);
        l->addWidget(ATime, 1, 2);
        return g;
    };
    StartBox = box(ATexts.StartTitle, "StartBox", RadioStartNow, ATexts.StartNow, "RadioStartNow", RadioStartAt,
                   ATexts.StartAt, "RadioStartAt", EditStartDate, "EditStartDate", EditStartTime, "EditStartTime");
    StopBox = box(ATexts.StopTitle, "StopBox", RadioStopNever, ATexts.StopNever, "RadioStopNever", RadioStopAt,
                  ATexts.StopAt, "RadioStopAt", EditStopDate, "EditStopDate", EditStopTime, "EditStopTime");

    // A switch within a pair fires toggled for both buttons, so UpdateEnabling runs twice; it
    // works from the current state alone, so the last run decides.
    for (QRadioButton* r : {RadioDelta, RadioTable, RadioStartNow, RadioStartAt, RadioStopNever, RadioStopAt})
        connect(r, &QRadioButton::toggled, this, [this] { UpdateEnabling(); });
    connect(BtnTables, &QPushButton::clicked, this, [this] {
        if (OnManager)
            OnManager();
        // Runs as soon as OnManager returns, so the handler has to block until the manager is
        // closed. The selection goes back to the first table.
        ReadTables();
    });
}

void TCtrlPanels::ReadTables()
{
    ComboBoxTable->clear();
    TableList.Clear();
    if (!SetupFolder.isEmpty())
        TableList.ReadFromDirectory(SetupFolder);
    for (int i = 0; i < TableList.Count(); ++i)
        ComboBoxTable->addItem(TableList.At(i)->sName + QStringLiteral(",  ") + TableList.At(i)->sNameLong);
    ComboBoxTable->setCurrentIndex(TableList.Count() > 0 ? 0 : -1);
}

void TCtrlPanels::Show(const TCtrlChoice& AChoice)
{
    // Comes first because the stored table index can only be fitted to a known number of tables.
    ReadTables();
    // The spin box clamps to 1..3600: a stored 0 shows as 1.
    EditDelta->setValue(AChoice.Delta);
    (AChoice.DeltaUnit == 2 ? RadioHrs : AChoice.DeltaUnit == 1 ? RadioMin : RadioSec)->setChecked(true);
    TableRepeat->setChecked(AChoice.TableRepeat);
    if (TableList.Count() > 0)
        ComboBoxTable->setCurrentIndex(AChoice.TableIndexIn(TableList.Count()));
    // The table is chosen only when IsTable is set and IsDelta is not; with both flags or neither,
    // the fixed interval wins.
    SetControlDelta(AChoice.IsDelta || !AChoice.IsTable);
}

void TCtrlPanels::Begin(const TVLTarget_WDLV2& ATarget, const QString& AKey, const QString& ASetupFolder)
{
    TCtrlChoice choice;
    choice.LoadFromRegistry(AKey);
    ShowTimes(LimnUTCToLocal(NextFullHour(ATarget.TIME.Actual)), LimnUTCToLocal(NextFullDay(ATarget.TIME.Actual)));
    // Has to be set before Show, which reads the tables from this folder.
    SetupFolder = ASetupFolder;
    Show(choice);
}

int TCtrlPanels::RunKeepingTimes(QDialog& ADialog, TVLTarget_WDLV2& ATarget)
{
    const TControlWDL kept = ATarget.WRITE.CTRL[0];
    // Any result other than 1 becomes 2, including the 0 of QDialog's reject.
    if (ADialog.exec() == 1)
        return 1;
    ATarget.WRITE.CTRL[0].Start = kept.Start;
    ATarget.WRITE.CTRL[0].Stop = kept.Stop;
    return 2;
}

void TCtrlPanels::SetControlDelta(bool AIsDelta)
{
    (AIsDelta ? RadioDelta : RadioTable)->setChecked(true);
    // Needed when the button was already checked, as toggled does not fire then.
    UpdateEnabling();
}

TCtrlChoice TCtrlPanels::Choice() const
{
    TCtrlChoice c;
    c.IsDelta = RadioDelta->isChecked();
    c.IsTable = RadioTable->isChecked();
    c.Delta = EditDelta->value();
    // The same unit codes as in Show: 2 hours, 1 minutes, 0 seconds.
    c.DeltaUnit = RadioHrs->isChecked() ? 2 : RadioMin->isChecked() ? 1 : 0;
    c.TableRepeat = TableRepeat->isChecked();
    // An empty box has index -1, which becomes 0 here. A TableIndex of 0 therefore does not prove
    // that a table exists; ChosenTable tells.
    c.TableIndex = std::max(0, ComboBoxTable->currentIndex());
    return c;
}

void TCtrlPanels::ShowTimes(const TLocalMoment& AStart, const TLocalMoment& AStop)
{
    RadioStartNow->setChecked(true);
    RadioStopNever->setChecked(true);
    EditStartDate->setDate(AStart.Date);
    EditStartTime->setTime(AStart.Time);
    EditStopDate->setDate(AStop.Date);
    EditStopTime->setTime(AStop.Time);
    UpdateEnabling();
}

// The pickers are read even while disabled, so StartAt counts only if AtOnce is false, and StopAt
// only if NoLimit is false.
TTimeChoice TCtrlPanels::Times() const
{
    TTimeChoice t;
    t.AtOnce = !RadioStartAt->isChecked();
    t.StartAt = {EditStartDate->date(), EditStartTime->time()};
    t.NoLimit = !RadioStopAt->isChecked();
    t.StopAt = {EditStopDate->date(), EditStopTime->time()};
    return t;
}

// The pointer comes from TableList, which ReadTables empties, so it has to be fetched anew after a
// reload.
const TVLCtrlTable* TCtrlPanels::ChosenTable() const
{
    const int i = ComboBoxTable->currentIndex();
    return i >= 0 && i < TableList.Count() ? TableList.At(i) : nullptr;
}

void TCtrlPanels::UpdateEnabling()
{
    const bool table = RadioTable->isChecked();
    GroupDelta->setEnabled(!table);
    GroupTable->setEnabled(table);
    ComboBoxTable->setEnabled(table);
    TableRepeat->setEnabled(table);
    BtnTables->setEnabled(table);
    QPalette pal = ComboBoxTable->palette();
    pal.setColor(QPalette::Base, table ? QColor(Qt::white) : QColor(Qt::lightGray));
    ComboBoxTable->setPalette(pal);
    EditStartDate->setEnabled(RadioStartAt->isChecked());
    EditStartTime->setEnabled(RadioStartAt->isChecked());
    EditStopDate->setEnabled(RadioStopAt->isChecked());
    EditStopTime->setEnabled(RadioStopAt->isChecked());
}

}  // namespace TandorV2
