/*
 * Asks whether a recording should resume at once or at a given local date and time. Execute
 * proposes a moment and opens the dialog, and OKClick converts the entry and leaves the result in
 * Start, where 0 means at once. Start is meaningful only after Execute has returned 1.
 */
#include "TandorV2StartDlg.h"

#include <QDateEdit>
#include <QGridLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QTimeEdit>
#include <QVBoxLayout>

#include "TandorV2RecordPlan.h"
#include "VLFormParts.h"
#include "VLMessageBox.h"
#include "VLTarget_WDLV2.h"

namespace TandorV2 {

TStartDlgForm::TStartDlgForm(QWidget* AParent) : QDialog(AParent)
{
    setObjectName(QStringLiteral("StartDlgForm"));
    setWindowTitle(QStringLiteral("Aufzeichnung fortsetzen"));
    auto* all = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    RadioStartNow = new QRadioButton(QStringLiteral("&Sofort"), this);
    RadioStartNow->setObjectName(QStringLiteral("RadioStartNow"));
    RadioStartAt = new QRadioButton(QStringLiteral("S&tartzeit"), this);
    RadioStartAt->setObjectName(QStringLiteral("RadioStartAt"));
    EditStartDate = new QDateEdit(this);
    EditStartDate->setObjectName(QStringLiteral("EditStartDate"));
    EditStartDate->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    EditStartDate->setCalendarPopup(true);
    EditStartTime = new QTimeEdit(this);
    EditStartTime->setObjectName(QStringLiteral("EditStartTime"));
    EditStartTime->setDisplayFormat(QStringLiteral("HH:mm:ss"));
    grid->addWidget(RadioStartNow, 0, 0, 1, 3);
    grid->addWidget(RadioStartAt, 1, 0);
    grid->addWidget(EditStartDate, 1, 1);
    grid->addWidget(EditStartTime, 1, 2);
    all->addLayout(grid);
    // Creates BtnOK, so it must come before the connect call that uses it.
    all->addLayout(VLForm_CancelOKRow(this, BtnCancel, BtnOK));
    auto enable = [this] {
        EditStartDate->setEnabled(RadioStartAt->isChecked());
        EditStartTime->setEnabled(RadioStartAt->isChecked());
    };
    // The two radio buttons exclude each other, so this signal fires for a switch in either
    // direction and one connection is enough.
    connect(RadioStartAt, &QRadioButton::toggled, this, enable);
    connect(BtnOK, &QPushButton::clicked, this, [this] { OKClick(); });
}

void TStartDlgForm::OKClick()
{
    if (RadioStartNow->isChecked()) {
        Start = 0;
        done(1);
        return;
    }
    const auto at = LocalToLimnUTC({EditStartDate->date(), EditStartTime->time()});
    // A local moment that cannot be converted leaves Start unchanged and the dialog open for
    // another entry.
    if (!at) {
        VLMessageDlg(QString::fromUtf8(TextNoSuchTime), mtError, {mbOK}, 0);
        return;
    }
    Start = *at;
    done(1);
}

// The proposal is the next full hour after the target's own time, shown as local time.
int TStartDlgForm::Execute(const TVLTarget_WDLV2& ATarget)
{
    const TLocalMoment proposal = LimnUTCToLocal(NextFullHour(ATarget.TIME.Actual));
    EditStartDate->setDate(proposal.Date);
    EditStartTime->setTime(proposal.Time);
    RadioStartNow->setChecked(true);
    // If RadioStartAt was not checked before, its toggled signal does not fire, so the fields are
    // disabled by hand.
    EditStartDate->setEnabled(false);
    EditStartTime->setEnabled(false);
    return exec() == 1 ? 1 : 2;
}

}  // namespace TandorV2
