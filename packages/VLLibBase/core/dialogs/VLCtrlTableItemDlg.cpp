/*
 * The caller fills ui32Count and ui32Delta before showing the dialog; showEvent then runs
 * FormShow, which splits the seconds into a number and a unit. While the dialog is open the input
 * lives in the widgets alone. done checks it on OK and writes both fields back, and with another
 * result the fields keep their old values.
 */
#include "VLCtrlTableItemDlg.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>
#include <algorithm>

#include "VLMessageBox.h"

namespace {

// Indexed by the ids the radio buttons get in fUnits, so the order here must match the captions in
// the constructor.
constexpr quint64 kUnitSeconds[4] = {1, 60, 3600, 86400};
constexpr int kMaxCount = 43200;
constexpr quint64 kMaxDelta = 14 * 86400;

}  // namespace

TVLCtrlTableItemDlgForm::TVLCtrlTableItemDlgForm(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("VLCtrlTableItemDlgForm"));
    setWindowTitle(QStringLiteral("Messstellen Eintrag"));
    setModal(true);

    Label1 = new QLabel(QStringLiteral("&Anzahl"), this);
    Label2 = new QLabel(QStringLiteral("X"), this);
    Label3 = new QLabel(QStringLiteral("&Intervall"), this);
    EditCount = new QSpinBox(this);
    EditCount->setObjectName(QStringLiteral("EditCount"));
    // Wider than what OK accepts: 0 or 50000 can be typed and is then answered by the message in
    // done instead of being corrected silently.
    EditCount->setRange(0, 100000);
    // Wide enough for any interval a file may hold, so that none is cut on opening;
    // the check on OK sets the limit.
    EditDelta = new QSpinBox(this);
    EditDelta->setObjectName(QStringLiteral("EditDelta"));
    EditDelta->setRange(0, int(kMaxDelta) * 10);
    Label1->setBuddy(EditCount);
    Label3->setBuddy(EditDelta);

    GroupDeltaUnit = new QGroupBox(QStringLiteral("&Einheit"), this);
    fUnits = new QButtonGroup(this);
    auto* unitLayout = new QVBoxLayout(GroupDeltaUnit);
    const QString captions[4] = {QStringLiteral("&Sekunden"), QStringLiteral("&Minuten"), QStringLiteral("St&unden"),
                                 QStringLiteral("&Tage")};
    for (int i = 0; i < 4; ++i) {
        UnitButtons[i] = new QRadioButton(captions[i], GroupDeltaUnit);
        fUnits->addButton(UnitButtons[i], i);
        unitLayout->addWidget(UnitButtons[i]);
    }
    UnitButtons[0]->setChecked(true);

    BtnCancel = new QPushButton(QStringLiteral("Abbruch"), this);
    BtnOK = new QPushButton(QStringLiteral("&Speichern"), this);
    BtnOK->setDefault(true);
    connect(BtnOK, &QPushButton::clicked, this, [this] { done(mrOk); });
    connect(BtnCancel, &QPushButton::clicked, this, [this] { done(mrCancel); });

    auto* edits = new QGridLayout;
    edits->addWidget(Label1, 0, 0);
    edits->addWidget(Label3, 0, 2);
    edits->addWidget(EditCount, 1, 0);
    edits->addWidget(Label2, 1, 1);
    edits->addWidget(EditDelta, 1, 2);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(BtnCancel);
    buttons->addWidget(BtnOK);
    auto* top = new QHBoxLayout;
    top->addLayout(edits);
    top->addWidget(GroupDeltaUnit);
    auto* main = new QVBoxLayout(this);
    main->addLayout(top);
    main->addLayout(buttons);
    layout()->setSizeConstraint(QLayout::SetFixedSize);
}

int TVLCtrlTableItemDlgForm::DeltaUnit() const
{
    // checkedId returns -1 when no button is checked; that counts as seconds, so the result can
    // index kUnitSeconds.
    return std::max(fUnits->checkedId(), 0);
}

void TVLCtrlTableItemDlgForm::SetDeltaUnit(int unit)
{
    UnitButtons[std::clamp(unit, 0, 3)]->setChecked(true);
}

quint64 TVLCtrlTableItemDlgForm::GetDelta() const
{
    // Widened before multiplying: the largest entry, 12096000, taken as days gives 1045094400000
    // seconds, far beyond 32 bits.
    return quint64(EditDelta->value()) * kUnitSeconds[DeltaUnit()];
}

void TVLCtrlTableItemDlgForm::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    FormShow();
}

void TVLCtrlTableItemDlgForm::FormShow()
{
    // A step with count 0 opens as 1, the smallest count that OK accepts.
    EditCount->setValue(int(std::max<quint32>(ui32Count, 1)));
    int unit = 0;
    // Picks the largest unit that divides the interval without remainder: 7200 opens as 2 hours,
    // 5400 as 90 minutes, 90 as 90 seconds. An interval of 0 matches no unit and opens as 0
    // seconds.
    for (int u = 3; u > 0; --u)
        if (ui32Delta > 0 && ui32Delta % kUnitSeconds[u] == 0) {
            unit = u;
            break;
        }
    EditDelta->setValue(int(ui32Delta / kUnitSeconds[unit]));
    SetDeltaUnit(unit);
    EditCount->setFocus();
    EditCount->selectAll();
}

void TVLCtrlTableItemDlgForm::reject()
{
    // Escape arrives here; QDialog's own reject would close with 0, while callers expect the code
    // of the cancel button.
    done(mrCancel);
}

void TVLCtrlTableItemDlgForm::done(int result)
{
    if (result == mrOk) {
        // Both checks run before the decision, so two wrong entries give two messages and the
        // dialog stays open with the input kept.
        bool ok = true;
        if (EditCount->value() < 1 || EditCount->value() > kMaxCount) {
            VLMessageDlg(QString::fromUtf8("Die Anzahl muß zwischen 1 und 43200 betragen."), mtError, {mbOK}, 0);
            ok = false;
        }
        // The limit applies to the product, not to the number: 14 days is exactly 1209600 seconds
        // and passes, 15 days is refused. The second test catches an interval of 0.
        if (GetDelta() > kMaxDelta || EditDelta->value() < 1) {
            VLMessageDlg(QString::fromUtf8("Das Zeitintervall muß zwischen 1 Sekunde\nund 14 Tage betragen."), mtError,
                         {mbOK}, 0);
            ok = false;
        }
        if (!ok)
            return;
        // Reached only after the checks, so the value is at most 1209600 and fits 32 bits.
        ui32Delta = quint32(GetDelta());
        ui32Count = quint32(EditCount->value());
    }
    QDialog::done(result);
}
