/*
 * Runs one import action inside a modal dialog and turns its end into the dialog's result. The
 * first show copies the caller's options into the action and starts it from the event loop; after
 * that each timer tick refreshes the labels and drives the action, until one of its callbacks
 * calls done. Options must therefore be set before exec.
 */
#include "HandheldInsertDlg.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QTimer>
#include <QVBoxLayout>

#include "VLCodePage.h"
#include "VLMessageService.h"

TInsertDlgForm::TInsertDlgForm(QWidget* owner)
    : QDialog(owner), fOwnTimer(std::make_unique<TVLQtActionTimer>()), fTimer(fOwnTimer.get())
{
    setObjectName(QStringLiteral("InsertDlgForm"));
    setWindowTitle(QStringLiteral("Import der Messdaten"));
    setModal(true);
    InsNewFiles.SetTargetQDL(&QDL);
    InsNewFiles.OnActionOK = [this](TVLAction*, int, int) { done(mrOk); };
    InsNewFiles.OnActionError = [this](TVLAction*, int, int) { done(mrNo); };
    InsNewFiles.OnActionCancel = [this](TVLAction*, int, int) { done(mrCancel); };
    // Null selects the dialog's own timer; the call is needed because only SetTimer hooks up the
    // tick and hands the timer to the action.
    SetTimer(nullptr);

    LabelWait = new QLabel(QStringLiteral("Bitte warten .."), this);
    QFont bold = LabelWait->font();
    bold.setBold(true);
    LabelWait->setFont(bold);
    auto* panel = new QGroupBox(QStringLiteral("von Aufzeichnung"), this);
    auto value = [panel](const char* name) {
        auto* l = new QLabel(panel);
        l->setObjectName(QLatin1String(name));
        l->setMinimumWidth(220);
        return l;
    };
    LabelName = value("LabelName");
    LabelTSName = value("LabelTSName");
    LabelMPName = value("LabelMPName");
    LabelFile = value("LabelFile");
    auto* grid = new QGridLayout(panel);
    int row = 0;
    for (auto [caption, label] : {std::pair{"Name", LabelName}, std::pair{"Messfeld", LabelTSName},
                                  std::pair{"Messstelle", LabelMPName}, std::pair{"Datei", LabelFile}}) {
        grid->addWidget(new QLabel(QLatin1String(caption), panel), row, 0);
        grid->addWidget(label, row++, 1);
    }
    grid->setColumnStretch(1, 1);
    auto* main = new QVBoxLayout(this);
    main->addWidget(LabelWait);
    main->addWidget(panel);
    setFixedSize(360, 190);
}

TInsertDlgForm::~TInsertDlgForm()
{
    // A timer put in from outside can outlive the dialog, so its callback, which holds this, is
    // removed here.
    InsNewFiles.Stop();
    fTimer->OnTimer = nullptr;
}

void TInsertDlgForm::SetTimer(TVLActionTimer* timer)
{
    if (fTimer)
        fTimer->OnTimer = nullptr;
    fTimer = timer ? timer : fOwnTimer.get();
    fTimer->OnTimer = [this] { TimActionTimer(); };
    InsNewFiles.Timer = fTimer;
}

void TInsertDlgForm::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // A dialog can get more than one show event, but the import may start only once.
    if (fStarted)
        return;
    fStarted = true;
    InsNewFiles.fRootSrc = fRootSrc;
    InsNewFiles.fRootDst = fRootDst;
    InsNewFiles.fErase = fErase;
    InsNewFiles.fLOGToDTA = fLOGToDTA;
    InsNewFiles.fValidate = fValidate;
    // Once the dialog's own loop runs, so that an import that ends at once closes it.
    QTimer::singleShot(0, this, [this] { InsNewFiles.Start(); });
}

void TInsertDlgForm::TimActionTimer()
{
    LabelFile->setText(InsNewFiles.fPathActive);
    LabelTSName->setText(CP_ToUnicode(QDL.READ.INFO.sTSName));
    LabelMPName->setText(CP_ToUnicode(QDL.READ.INFO.sMPName));
    LabelName->setText(CP_ToUnicode(QDL.READ.sName));
    // The step comes last because it can end the import; the labels show what the step before it
    // left.
    InsNewFiles.ExeHandler(ACTRES_TIMEOUT);
}

void TInsertDlgForm::reject()
{
    // Escape lands here as well; the action is stopped first so that it does not go on behind a
    // closed dialog.
    InsNewFiles.Stop();
    done(mrCancel);
}
