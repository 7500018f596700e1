/*
 * Runs a read-out behind a modal dialog and mirrors its state. Execute hooks two callbacks into
 * the read-out, starts it from the event loop and waits in exec. Each change refreshes the labels
 * and the bar through Show, and the finish callback closes the dialog with the read-out's own
 * result.
 */
#include "ReadDlg.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "ProbeReadOut.h"

TReadDlgForm::TReadDlgForm(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("ReadDlgForm"));
    setWindowTitle(QStringLiteral("Daten auslesen"));
    auto* top = new QVBoxLayout(this);
    LabelFirst = new QLabel(this);
    LabelFirst->setObjectName(QStringLiteral("LabelFirst"));
    LabelFirst->setAlignment(Qt::AlignCenter);
    top->addWidget(LabelFirst);
    auto* grid = new QGridLayout;
    // The label pointer is passed by reference, so one call both creates the value label and sets
    // the matching member.
    auto row = [&](int r, const QString& caption, QLabel*& label, const char* name) {
        grid->addWidget(new QLabel(caption, this), r, 0);
        label = new QLabel(this);
        label->setObjectName(QLatin1String(name));
        label->setMinimumWidth(160);
        grid->addWidget(label, r, 1);
    };
    row(0, QStringLiteral("Daten von"), LabelFrom, "LabelFrom");
    row(1, QStringLiteral("Daten bis"), LabelTo, "LabelTo");
    row(2, QStringLiteral("Datensätze"), LabelCount, "LabelCount");
    row(3, QStringLiteral("Aktuell"), LabelActTime, "LabelActTime");
    row(4, QStringLiteral("Baudrate"), LabelBaud, "LabelBaud");
    top->addLayout(grid);
    Bar = new QProgressBar(this);
    Bar->setObjectName(QStringLiteral("Bar"));
    Bar->setRange(0, 100);
    QPalette pal = Bar->palette();
    pal.setColor(QPalette::Highlight, QColor(0x20, 0x40, 0xC0));
    Bar->setPalette(pal);
    top->addWidget(Bar);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    CancelButton = new QPushButton(QStringLiteral("Abbruch"), this);
    CancelButton->setObjectName(QStringLiteral("CancelButton"));
    connect(CancelButton, &QPushButton::clicked, this, &TReadDlgForm::reject);
    buttons->addWidget(CancelButton);
    top->addLayout(buttons);
    setMinimumWidth(360);
}

void TReadDlgForm::Show()
{
    if (!fReadOut)
        return;
    const TProbeReadOut& r = *fReadOut;
    LabelFirst->setVisible(r.SearchVisible);
    // The search text comes with CR LF line ends; the label gets plain line feeds.
    LabelFirst->setText(QString(r.SearchText).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    LabelFrom->setText(r.FromText);
    LabelTo->setText(r.ToText);
    LabelCount->setText(r.CountText);
    LabelActTime->setText(r.ActTimeText);
    LabelBaud->setText(r.BaudText);
    Bar->setValue(r.Percent);
}

int TReadDlgForm::Execute(TProbeReadOut& readOut)
{
    fReadOut = &readOut;
    readOut.OnChanged = [this] { Show(); };
    // The result given to done is what exec returns, so the read-out decides the value Execute
    // hands back.
    readOut.OnFinished = [this](int result) { done(result); };
    Show();
    // Begin waits until exec runs its event loop. A read-out that failed at once inside a direct
    // call would call done before exec, and the dialog would then open with nothing left to close
    // it.
    QTimer::singleShot(0, this, [this] {
        if (fReadOut)
            fReadOut->Begin();
    });
    const int result = exec();
    // The callbacks capture this dialog, and the read-out belongs to the caller and may live
    // longer, so they are removed before returning.
    readOut.OnChanged = nullptr;
    readOut.OnFinished = nullptr;
    fReadOut = nullptr;
    return result;
}

// The cancel button, Escape and the close box all arrive here. While a read is running the dialog
// stays open after Abort until OnFinished calls done; with no read-out, or a finished one, it
// closes directly.
void TReadDlgForm::reject()
{
    // The read stops first; the dialog closes when the read-out has closed its port.
    if (fReadOut && !fReadOut->Finished())
        fReadOut->Abort();
    else
        QDialog::reject();
}
