/*
 * Puts the window around the transfer core. The start button hands the delete option to the core
 * and starts it; the core's signals come back queued and either run the insert dialog, whose
 * result goes back to the core, or close the window. Every way of closing passes through
 * closeEvent, which decides by the core's state whether the window may go.
 */
#include "MainUnit.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "HandheldInsertDlg.h"
#include "HandheldPicture.h"
#include "ToolActivity.h"
#include "ToolFirstShow.h"
#include "ToolStyle.h"
#include "VLMessageBox.h"
#include "VLSystem.h"

namespace {

QLabel* StepCaption(QWidget* parent, const QString& text)
{
    auto* l = new QLabel(text, parent);
    QFont f = l->font();
    f.setBold(true);
    f.setPointSize(f.pointSize() + 1);
    l->setFont(f);
    l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return l;
}

QLabel* Wrapped(QWidget* parent, const QString& text)
{
    auto* l = new QLabel(text, parent);
    l->setWordWrap(true);
    l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return l;
}

}  // namespace

TMainForm::TMainForm(const TVLCommandLine& commandLine, TVLTickerFactory tickers, QWidget* parent)
    : QWidget(parent), fCore(std::make_unique<THandheld>(commandLine))
{
    setObjectName(QStringLiteral("MainForm"));
    setWindowTitle(THandheld::Title());
    fStyle = std::make_unique<TToolStyle>(this);
    fStyle->ApplyStored(fCore->ENV);
    // Settings and command line are read at the first show, not here, so the delete box has its
    // real value only after FormShow.
    ToolOnFirstShow(this, [this] { FormShow(); });

    auto* steps = new QGridLayout;
    steps->setHorizontalSpacing(12);
    steps->setVerticalSpacing(10);
    const QString texts[3] = {
        QString::fromUtf8("Bitte schliessen sie das Handgerät über die USB Schnittstelle an ihren PC an."),
        QString::fromUtf8("Starten sie das Windows Mobile-Gerätecenter  und kontrollieren sie, ob das Handgerät "
                          "erkannt wurde."),
        QString::fromUtf8("Drücken sie \"Auslesen\", um die Daten auf ihren PC zu übertragen und in die Velmora "
                          "Datenbank zu importieren.")};
    for (int i = 0; i < 3; ++i) {
        steps->addWidget(StepCaption(this, QStringLiteral("Schritt %1").arg(i + 1)), i, 0);
        steps->addWidget(Wrapped(this, texts[i]), i, 1);
    }
    steps->setColumnStretch(1, 1);

    CheckBoxDelete = new QCheckBox(QString::fromUtf8("Ausgelesene Daten vom Handgerät löschen"), this);
    CheckBoxDelete->setObjectName(QStringLiteral("CheckBoxDelete"));
    auto* note1 = Wrapped(this, QString::fromUtf8("Wenn nach dem Übertragen auf den PC die Daten vom Handgerät "
                                                  "gelöscht werden,  werden diese beim nächsten Auslesen der Sonden "
                                                  "wieder vollständig aus den Sonden gelesen."));
    auto* note2 = Wrapped(this, QString::fromUtf8("Dadurch kann sich der Zeitaufwand zum Auslesen der Sonden "
                                                  "erheblich verlängern."));
    for (QLabel* n : {note1, note2})
        n->setContentsMargins(22, 0, 0, 0);

    Activity = new TToolActivity(tickers(), this);
    LabelStatus = new QLabel(QString::fromUtf8("Die Daten werden vom Handgerät übertragen .."), this);
    LabelStatus->setObjectName(QStringLiteral("LabelStatus"));
    BtnRead = new QPushButton(QStringLiteral("&Auslesen starten"), this);
    BtnRead->setObjectName(QStringLiteral("ExecRead"));
    BtnRead->setDefault(true);
    BtnEnd = new QPushButton(QStringLiteral("&Abbrechen"), this);
    BtnEnd->setObjectName(QStringLiteral("EndProgram"));
    connect(BtnRead, &QPushButton::clicked, this, &TMainForm::ExecReadExecute);
    connect(BtnEnd, &QPushButton::clicked, this, &TMainForm::EndProgram);

    auto* text = new QVBoxLayout;
    text->addLayout(steps);
    text->addSpacing(14);
    text->addWidget(CheckBoxDelete);
    text->addWidget(note1);
    text->addWidget(note2);
    text->addStretch();
    auto* top = new QHBoxLayout;
    top->addWidget(new THandheldPicture(this), 0, Qt::AlignTop);
    top->addSpacing(14);
    top->addLayout(text, 1);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(Activity);
    bottom->addWidget(LabelStatus);
    bottom->addStretch(1);
    bottom->addWidget(BtnRead);
    bottom->addWidget(BtnEnd);
    auto* main = new QVBoxLayout(this);
    main->setContentsMargins(16, 16, 16, 12);
    main->addLayout(top, 1);
    main->addSpacing(8);
    main->addLayout(bottom);
    Activity->hide();
    LabelStatus->hide();
    setFixedSize(600, 340);

    // Queued, because the slot stays in the insert dialog's own event loop until the import is
    // over; called directly, it would hold the core inside the method that emitted the signal.
    connect(fCore.get(), &THandheld::ImportWanted, this,
            [this](const QString& source, const QString& destination) { RunInsertDialog(source, destination); },
            Qt::QueuedConnection);
    // Queued for a similar reason: the window closes only after the core has returned from the
    // code that reported the end.
    connect(fCore.get(), &THandheld::Ended, this, &TMainForm::EndProgram, Qt::QueuedConnection);
}

TMainForm::~TMainForm() = default;

void TMainForm::FormShow()
{
    THandheld& h = *fCore;
    setWindowTitle(VLProgramCaption(THandheld::Title()));
    // The defaults come first, so that they do not overwrite what the later steps read; the check
    // box is set last because it shows the DeleteFlag they leave.
    h.SetDefaults();
    h.GetCommandLineParams();
    h.LoadFromRegistry();
    h.FindFolders();
    CheckBoxDelete->setChecked(h.DeleteFlag);
}

void TMainForm::ExecReadExecute()
{
    THandheld& h = *fCore;
    // The core stores the option as it starts, so the box has to be read before StartTransfer.
    h.DeleteFlag = CheckBoxDelete->isChecked();
    // Nothing in this window enables the controls again, since a run makes one transfer and then
    // ends.
    BtnRead->setEnabled(false);
    BtnEnd->setEnabled(false);
    CheckBoxDelete->setEnabled(false);
    Activity->show();
    LabelStatus->show();
    Activity->Start();
    // The return value is not needed: on false the core has already shown its message and ended
    // the run.
    h.StartTransfer();
}

int TMainForm::RunInsertDialog(const QString& source, const QString& destination)
{
    Activity->Stop();
    TInsertDlgForm dlg(this);
    dlg.fRootSrc = source;
    dlg.fRootDst = destination;
    dlg.fValidate = true;
    dlg.fErase = false;
    dlg.fCopy = false;
    dlg.fLOGToDTA = true;
    // The hook runs after the options are set and before exec, so it can still change them or put
    // in another timer.
    if (OnInsertDialog)
        OnInsertDialog(dlg);
    // Blocks until the dialog calls done. The reason and the left-out files are read afterwards,
    // while the dialog still exists, and ImportEnded has to be told of every outcome, a cancelled
    // import included.
    const int result = dlg.exec();
    fCore->ImportEnded(result, dlg.ErrorText(), dlg.LeftOut());
    return result;
}

void TMainForm::EndProgram()
{
    // Shared by the button and the core's Ended signal; close leads to closeEvent, so the checks
    // there hold for both.
    close();
}

void TMainForm::closeEvent(QCloseEvent* e)
{
    // While the reader works, only a clear yes stops it; any other answer keeps the window and the
    // transfer. In the states Idle and Ended the window closes without a question.
    if (fCore->State() == THandheld::TState::Reading) {
        // The window stays while the reader works, unless the operator breaks it off.
        if (VLMessageDlg(QString::fromUtf8("Die Daten werden noch vom Handgerät übertragen.\r\n"
                                           "Wollen Sie die Übertragung abbrechen ?"),
                         mtConfirmation, {mbYes, mbNo}, 0) != mrYes) {
            e->ignore();
            return;
        }
        fCore->Abort();
    } else if (fCore->State() == THandheld::TState::Importing) {
        // During the import the close is refused without a question: the operator cancels in the
        // insert dialog, whose end is then reported to the core.
        e->ignore();
        return;
    }
    Activity->Stop();
    QWidget::closeEvent(e);
}
