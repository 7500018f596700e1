/*
 * Runs a clock action inside a modal dialog. Execute hooks the dialog to the TProbeRtc, starts the
 * action from the event loop and returns the dialog's result. OnChanged redraws the log and the OK
 * button from the action's state, and OnFinished closes the dialog. fRtc is set only while Execute
 * runs.
 */
#include "AdjustRtcDlg.h"

#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

#include "ProbeRtc.h"

TAdjustRtcDlgForm::TAdjustRtcDlgForm(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("AdjustRtcDlgForm"));
    setWindowTitle(QStringLiteral("RTC Anpassung"));
    auto* top = new QVBoxLayout(this);
    MemoLog = new QPlainTextEdit(this);
    MemoLog->setObjectName(QStringLiteral("MemoLog"));
    MemoLog->setReadOnly(true);
    MemoLog->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    MemoLog->setMinimumSize(460, 300);
    top->addWidget(MemoLog, 1);
    auto* row = new QHBoxLayout;
    row->addStretch();
    BtnOK = new QPushButton(QStringLiteral("OK"), this);
    BtnOK->setObjectName(QStringLiteral("BtnOK"));
    BtnOK->setDefault(true);
    row->addWidget(BtnOK);
    top->addLayout(row);
    connect(BtnOK, &QPushButton::clicked, this, [this] {
        if (fRtc)
            fRtc->Confirm();
    });
    // A dialog that does not change its size.
    setWindowFlag(Qt::MSWindowsFixedSizeDialogHint, true);
}

void TAdjustRtcDlgForm::Show()
{
    if (!fRtc)
        return;
    QString text = fRtc->MemoText;
    // The editor returns its text with plain line feeds; with CR LF left in, the comparison below
    // would differ on each call.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    // Unchanged text is left alone, so a mere change of the button does not move the user's scroll
    // position.
    if (MemoLog->toPlainText() != text) {
        MemoLog->setPlainText(text);
        MemoLog->verticalScrollBar()->setValue(MemoLog->verticalScrollBar()->maximum());
    }
    BtnOK->setEnabled(fRtc->OkEnabled);
}

int TAdjustRtcDlgForm::Execute(TProbeRtc& rtc)
{
    fRtc = &rtc;
    rtc.OnChanged = [this] { Show(); };
    rtc.OnFinished = [this](int result) { done(result); };
    MemoLog->clear();
    // The zero timer fires once exec has entered its loop, so a finish reported straight from
    // Begin closes a dialog that is already running.
    QTimer::singleShot(0, this, [this] {
        if (fRtc)
            fRtc->Begin();
    });
    const int result = exec();
    // The callbacks capture this dialog while rtc belongs to the caller, so they are removed
    // before returning.
    rtc.OnChanged = nullptr;
    rtc.OnFinished = nullptr;
    fRtc = nullptr;
    return result;
}

void TAdjustRtcDlgForm::reject()
{
    // The dialog closes when the clock action has let go of the port.
    if (fRtc && !fRtc->Finished())
        fRtc->Abort();
    else
        QDialog::reject();
}
