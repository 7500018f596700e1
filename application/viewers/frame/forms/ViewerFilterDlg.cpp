/*
 * Drives a filter action from a timer while a modal dialog shows its progress. Showing the dialog
 * starts the action, timer ticks carry it forward, and its three end events close the dialog with
 * the matching result. Every close passes through done(), which stops an action still running and
 * then the timer. The job therefore has to be set in FilterQDL before the dialog is shown.
 */
#include "ViewerFilterDlg.h"

#include <QElapsedTimer>
#include <QGridLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include "VLDateFormat.h"
#include "VLMessageService.h"
#include "VLTime.h"

namespace {

QString limnText(qint32 t)
{
    return FormatDateTime(QStringLiteral("dd.mm.yyyy, hh:nn:ss"), TIME_GetWin32Time(quint32(t)));
}

}  // namespace

TFilterDlgForm::TFilterDlgForm(QWidget* parent)
    : QDialog(parent), fOwnTimer(std::make_unique<TIdleTimer>()), fTimer(fOwnTimer.get())
{
    setObjectName(QStringLiteral("FilterDlgForm"));
    setWindowTitle(QStringLiteral("Datenfilter"));
    auto* v = new QVBoxLayout(this);
    auto* head = new QLabel(QStringLiteral("Messdaten werden gefiltert ..."), this);
    QFont bold = head->font();
    bold.setBold(true);
    head->setFont(bold);
    v->addWidget(head);
    auto* grid = new QGridLayout;
    auto value = [this](const char* name) {
        auto* l = new QLabel(this);
        l->setObjectName(QLatin1String(name));
        return l;
    };
    LabelREC = value("LabelREC");
    LabelPRB = value("LabelPRB");
    LabelFrom = value("LabelFrom");
    LabelTo = value("LabelTo");
    grid->addWidget(new QLabel(QStringLiteral("Aufzeichnung"), this), 0, 0);
    grid->addWidget(LabelREC, 0, 1, 1, 3);
    grid->addWidget(new QLabel(QStringLiteral("Sonde"), this), 1, 0);
    grid->addWidget(LabelPRB, 1, 1, 1, 3);
    grid->addWidget(new QLabel(QStringLiteral("aus Zeitraum"), this), 2, 0);
    grid->addWidget(new QLabel(QStringLiteral("von"), this), 2, 1);
    grid->addWidget(LabelFrom, 2, 2);
    grid->addWidget(new QLabel(QStringLiteral("bis"), this), 3, 1);
    grid->addWidget(LabelTo, 3, 2);
    grid->setColumnStretch(3, 1);
    v->addLayout(grid);
    GaugeAll = new QProgressBar(this);
    GaugeAll->setObjectName(QStringLiteral("GaugeAll"));
    GaugeAll->setRange(0, 100);
    QPalette p = GaugeAll->palette();
    p.setColor(QPalette::Highlight, QColor(Qt::blue));
    GaugeAll->setPalette(p);
    v->addWidget(GaugeAll);
    auto* row = new QHBoxLayout;
    row->addStretch();
    BtnCancel = new QPushButton(QStringLiteral("Abbruch"), this);
    BtnCancel->setObjectName(QStringLiteral("BtnCancel"));
    row->addWidget(BtnCancel);
    row->addStretch();
    v->addLayout(row);
    connect(BtnCancel, &QPushButton::clicked, this, [this] { done(mrCancel); });
    setMinimumWidth(420);
}

// Members are destroyed in reverse order, so fOwnTimer goes before FilterQDL. The action is
// stopped and its timer pointer cleared here, or it would be left pointing at a destroyed timer.
TFilterDlgForm::~TFilterDlgForm()
{
    if (FilterQDL.Enabled())
        FilterQDL.Stop();
    FilterQDL.Timer = nullptr;
}

void TFilterDlgForm::SetRecording(const QString& recording, const QString& probe)
{
    LabelREC->setText(recording);
    LabelPRB->setText(probe);
}

void TFilterDlgForm::SetActionTimer(TVLActionTimer* timer)
{
    // Null brings back the dialog's own timer. The choice reaches the action only at the next
    // start().
    fTimer = timer ? timer : fOwnTimer.get();
}

QString TFilterDlgForm::FromText(qint32 from)
{
    // Zero stands for an open beginning and is not formatted as a date; ToText treats
    // TIME_MaxLimnTime the same way for the end.
    return from == 0 ? QStringLiteral("erste Messung") : limnText(from);
}

QString TFilterDlgForm::ToText(qint32 to)
{
    return to == qint32(TIME_MaxLimnTime) ? QStringLiteral("letzte Messung") : limnText(to);
}

void TFilterDlgForm::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    start();
}

void TFilterDlgForm::start()
{
    // A further show event, as after the window was minimised, must not restart a running job.
    if (FilterQDL.Enabled())
        return;
    LabelFrom->setText(FromText(FilterQDL.fFrom));
    LabelTo->setText(ToText(FilterQDL.fTo));
    GaugeAll->setValue(0);
    setResult(mrNone);
    FilterQDL.Timer = fTimer;
    // A tick does at least one step. With the own timer it goes on until the action ends, the
    // timer stops or 20 ms have passed; a timer handed in from outside gets exactly one step per
    // tick, which keeps such runs countable.
    fTimer->OnTimer = [this] {
        // On the program's own timer a tick runs the filter's steps for a short slice,
        // so that a large file does not wait on the event loop once per block.
        QElapsedTimer slice;
        slice.start();
        do
            FilterQDL.ExeHandler(ACTRES_TIMEOUT);
        while (fTimer == fOwnTimer.get() && FilterQDL.Enabled() && fTimer->IsActive() && slice.elapsed() < 20);
        GaugeAll->setValue(FilterQDL.PercentOfAll());
    };
    FilterQDL.OnActionOK = [this](TVLAction*, int, int) { done(mrOk); };
    FilterQDL.OnActionError = [this](TVLAction*, int, int) { done(mrNo); };
    FilterQDL.OnActionCancel = [this](TVLAction*, int, int) { done(mrCancel); };
    // Started last, so that the timer and the end events are in place should the action end early.
    FilterQDL.Start();
}

void TFilterDlgForm::done(int result)
{
    // The end events come from inside the action; any other close stops it first.
    if (FilterQDL.Enabled())
        FilterQDL.Stop();
    // Stopped here as well, so that no tick reaches a closed dialog.
    fTimer->Stop();
    QDialog::done(result);
}
