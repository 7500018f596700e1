/*
 * Lets the operator define a new control job with start time, stop time and control, and writes it
 * to the target. The input panels are shared parts that are filled before the dialog runs.
 * Pressing OK checks the times, asks for confirmation where needed, and only then saves and
 * closes. The dialog has to be run through Execute, because the OK handler relies on the target
 * and clock set there.
 */
#include "TandorV2ControlHPCDlg.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "TandorV2CtrlPanels.h"
#include "VLFormParts.h"
#include "VLMessageBox.h"
#include "VLTarget_WDLV2.h"

namespace TandorV2 {

TControlHPCDlgForm::TControlHPCDlgForm(QWidget* AParent) : QDialog(AParent)
{
    setObjectName(QStringLiteral("ControlHPCDlgForm"));
    setWindowTitle(QStringLiteral("Neuer Steuerungsauftrag"));
    auto* all = new QVBoxLayout(this);
    Panels = new TCtrlPanels(this, {QStringLiteral("Auftrag gültig ab"), QStringLiteral("&Sofort"),
                                    QStringLiteral("Start&zeit"), QStringLiteral("Auftrag gültig bis"),
                                    QStringLiteral("&Keine Zeitbegrenzung"), QStringLiteral("Sto&pzeit"),
                                    QStringLiteral("M&anager")});
    // The callback is looked up at the click, so it may be assigned after construction; without
    // one the button does nothing.
    Panels->OnManager = [this] {
        if (OnManager)
            OnManager();
    };
    auto* times = new QHBoxLayout;
    times->addWidget(Panels->StartBox);
    times->addWidget(Panels->StopBox);
    all->addLayout(times);
    all->addWidget(Panels->ControlBox);
    all->addLayout(VLForm_CancelOKRow(this, BtnCancel, BtnOK));
    connect(BtnOK, &QPushButton::clicked, this, [this] { OKClick(); });
}

void TControlHPCDlgForm::OKClick()
{
    // The clock is asked at the click, not at opening, so time spent in the dialog counts. On an
    // error nothing is saved and the dialog stays open for correction.
    if (const auto error = TimeIsValid(*fTarget, Panels->Times(), fNowUTC())) {
        VLMessageDlg(*error, mtError, {mbOK}, 0);
        return;
    }
    // Only an immediate start asks this question. Any answer but Yes returns to the open dialog
    // with nothing written.
    if (Panels->RadioStartNow->isChecked() &&
        VLMessageDlg(QStringLiteral("Die aktive Steuerung wird ersetzt und alle\r\nvorhandenen Aufträge in der "
                                    "Warteschlange\r\nwerden gelöscht.\r\n\r\nNeuen Auftrag speichern ?"),
                     mtWarning, {mbYes, mbNo, mbCancel}, 0) != mrYes)
        return;
    const TCtrlChoice ctrl = Panels->Choice();
    // The job goes into the target, while the choice of control alone is also stored under the
    // settings key.
    SaveCtrlToWDL(*fTarget, ctrl, Panels->ChosenTable(), Panels->Times());
    ctrl.SaveToRegistry(SettingsKey);
    done(1);
}

int TControlHPCDlgForm::Execute(TVLTarget_WDLV2& ATarget, const std::function<qint32()>& ANowUTC)
{
    // The target is borrowed for this run only and must outlive it; the pointer is cleared once
    // the dialog has ended.
    fTarget = &ATarget;
    fNowUTC = ANowUTC;
    Panels->Begin(ATarget, SettingsKey, SetupFolder);
    // A new job starts from a fixed interval, whatever the last one was.
    Panels->SetControlDelta(true);
    const int result = TCtrlPanels::RunKeepingTimes(*this, ATarget);
    fTarget = nullptr;
    return result;
}

}  // namespace TandorV2
