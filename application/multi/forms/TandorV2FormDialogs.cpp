/*
 * Connects the program's dialog interface to the concrete dialog forms. Most methods only forward
 * to a form made in the constructor; a few first supply folders, clock or settings key, or
 * translate the result. Main is not set by the constructor, so it is tested before each access to
 * its folders and data, and an empty folder stands in while it is null. Methods that return data
 * through references leave it to the form, or copy it after a result of 1.
 */
#include "TandorV2FormDialogs.h"

#include <QRadioButton>

#include "MesTableManagerDlg.h"
#include "OptionsTabDlg.h"
#include "ReadOptionsDlg.h"
#include "TandorV2ControlHPCDlg.h"
#include "TandorV2Decl.h"
#include "TandorV2EditSensorDlg.h"
#include "TandorV2EditTOCDlg.h"
#include "TandorV2LocationHPCDlg.h"
#include "TandorV2Main.h"
#include "TandorV2OptionsAIDlg.h"
#include "TandorV2OptionsDIDlg.h"
#include "TandorV2OptionsEnvDlg.h"
#include "TandorV2OptionsSenSelectDlg.h"
#include "TandorV2OptionsTargetDlg.h"
#include "TandorV2ReadRange.h"
#include "TandorV2RecordHPCConfirmDlg.h"
#include "TandorV2RecordHPCDlg.h"
#include "TandorV2StartDlg.h"
#include "TandorV2OptionsValDlg.h"
#include "TandorV2SelectSensorDlg.h"
#include "TandorV2TabMainDlg.h"
#include "TxtInputDlg.h"
#include "VLWarnSystime.h"

namespace TandorV2 {

// Each form gets AOwner as its parent, and this class deletes none of them itself. AOwner is also
// kept for OptionsTab, which makes its form later.
TFormDialogs::TFormDialogs(QWidget* AOwner)
    : OptionsValDlg(new TOptionsValDlgForm(AOwner)),
      TabMainDlg(new TTabMainDlgForm(AOwner)), SelectSensorDlg(new TSelectSensorDlgForm(AOwner)),
      WarnSystimeDlg(new TVLWarnSystime(AOwner)), RecordHPCDlg(new TRecordHPCDlgForm(AOwner)),
      RecordHPCConfirmDlg(new TRecordHPCConfirmDlgForm(AOwner)), ControlHPCDlg(new TControlHPCDlgForm(AOwner)),
      StartDlgForm(new TStartDlgForm(AOwner)), ReadOptionsDlg(new TReadOptionsDlgForm(AOwner)),
      TxtInputDlg(new TTxtInputDlgForm(AOwner, QStringLiteral("Bitte geben Sie den Text ein, der im Protokoll der "
                                                              "Aufzeichnung gespeichert werden soll (max 24 Zeichen)."))), LocationHPCDlg(new TLocationHPCDlgForm(AOwner)),
      EditTOCDlg(new TEditTOCDlgForm(AOwner)), OptionsAIDlg(new TOptionsAIDlgForm(AOwner)),
      OptionsDIDlg(new TOptionsDIDlgForm(AOwner)), OptionsTargetDlg(new TOptionsTargetDlgForm(AOwner)),
      OptionsEnvDlg(new TOptionsEnvDlgForm(AOwner)), EditSensorDlg(new TEditSensorDlgForm(AOwner)),
      MesTableManagerDlg(new TMesTableManagerDlgForm(AOwner)),
      OptionsSenSelectDlg(new TOptionsSenSelectDlgForm(AOwner)), fOwner(AOwner)
{
    RecordHPCDlg->SettingsKey = KeyTandorV2;
    ControlHPCDlg->SettingsKey = KeyTandorV2;
    // Both handlers go through MesTableManager, which looks up the setup folder at the click. Main
    // may therefore be set after construction, but this object has to exist as long as the buttons
    // can be pressed.
    RecordHPCDlg->OnManager = [this] { MesTableManager(); };
    ControlHPCDlg->OnManager = [this] { MesTableManager(); };
}

int TFormDialogs::RecordHPC(TVLTarget_WDLV2& ATarget)
{
    // Handed over before every showing, so a folder changed in the meantime takes effect.
    RecordHPCDlg->ProjectFolder = Main ? Main->PrjPath() : QString();
    RecordHPCDlg->SetupFolder = Main ? Main->Env.sPathSetup : QString();
    return RecordHPCDlg->Execute(ATarget, &TMain::NowUTC);
}

int TFormDialogs::RecordHPCConfirm(const TVLTarget_WDLV2& ATarget, bool& AClearTOCx, bool& AClearPBx)
{
    return RecordHPCConfirmDlg->Execute(ATarget, AClearTOCx, AClearPBx);
}

int TFormDialogs::ControlHPC(TVLTarget_WDLV2& ATarget)
{
    ControlHPCDlg->SetupFolder = Main ? Main->Env.sPathSetup : QString();
    // NowUTC is passed as a plain function without an object, so the clock works even while Main
    // is null.
    return ControlHPCDlg->Execute(ATarget, &TMain::NowUTC);
}

int TFormDialogs::StartDlg(const TVLTarget_WDLV2& ATarget, qint32& AStart)
{
    // The form takes and returns the moment in its Start field; AStart is overwritten only on a
    // result of 1, so a cancel keeps the caller's value.
    StartDlgForm->Start = AStart;
    const int result = StartDlgForm->Execute(ATarget);
    if (result == 1)
        AStart = StartDlgForm->Start;
    return result;
}

int TFormDialogs::ReadOptions(const TVLTarget_WDLV2& ATarget, quint32& AReadFrom, quint32& AReadTo)
{
    const bool ready = Main && Main->Files.MainDataReady();
    // Last() is asked only if the main data is ready; otherwise 0 is passed together with ready =
    // false, which tells the two cases apart.
    TProbeReadRange range = MultiReadRange(ATarget, ready, ready ? Main->Files.MainDTA.Last() : 0);
    if (ReadOptionsDlg->Execute(range) != 1)
        return 2;
    // The closed form still exists, so its radio buttons can be read. If neither all data nor
    // period is checked, the choice is new data.
    const TReadRangeChoice choice = ReadOptionsDlg->RAllData->isChecked() ? TReadRangeChoice::AllData
                                    : ReadOptionsDlg->RPeriod->isChecked() ? TReadRangeChoice::Period
                                                                           : TReadRangeChoice::NewData;
    // Applies the choice to the range before its limits are copied out; on cancel this is not
    // reached and the caller's limits stay as they were.
    MultiReadAccept(range, choice, ATarget);
    AReadFrom = range.ReadFrom;
    AReadTo = range.ReadTo;
    return 1;
}

int TFormDialogs::TxtInput(QString& AText)
{
    return TxtInputDlg->Execute(AText);
}

int TFormDialogs::LocationHPC(TVLTarget_WDLV2& ATarget, int APort)
{
    return LocationHPCDlg->Execute(ATarget, APort);
}

int TFormDialogs::OptionsAI(TOptionsAIData& AData)
{
    return OptionsAIDlg->Execute(AData);
}

int TFormDialogs::OptionsDI(TOptionsDIData& AData)
{
    return OptionsDIDlg->Execute(AData);
}

int TFormDialogs::OptionsTarget(TOptionsEnv& AOptions)
{
    return OptionsTargetDlg->Execute(AOptions);
}

int TFormDialogs::OptionsEnv(TOptionsEnv& AOptions)
{
    return OptionsEnvDlg->Execute(AOptions);
}

int TFormDialogs::EditSensor(TVLTarget_WDLV2& ATarget, TElementChoice& AChoice)
{
    return EditSensorDlg->Execute(ATarget, AChoice);
}

// Answers 1 however the manager was closed. The table button of the recording and control dialogs
// ends up here as well.
int TFormDialogs::MesTableManager()
{
    MesTableManagerDlg->Execute(Main ? Main->Env.sPathSetup : QString());
    return 1;
}

int TFormDialogs::OptionsSenSelectPB(TVLTarget_WDLV2& ATarget, int APort,
                                     const std::function<void(int, int, int)>& AApply)
{
    return OptionsSenSelectDlg->Execute(ATarget, APort, AApply);
}

int TFormDialogs::EditTOC(const TVLTarget_WDLV2& ATarget, int APort, bool& AErase, double& AMetres)
{
    return EditTOCDlg->Execute(ATarget, APort, AErase, AMetres);
}

int TFormDialogs::WarnSystime()
{
    return WarnSystimeDlg->Execute();
}

int TFormDialogs::OptionsTab(TProbeTableOptions& AOptions)
{
    // Built on the stack for this one showing because it is bound to AOptions; a kept form would
    // still refer to the options of an earlier call. The code of exec() is passed on unchanged.
    TOptionsTabDlgForm dlg(AOptions, KeyTandorV2, fOwner);
    return dlg.exec();
}

int TFormDialogs::OptionsVal(TValueOptions& AOptions)
{
    // This form is kept, so options and settings key come with each call.
    return OptionsValDlg->Execute(AOptions, KeyTandorV2);
}

int TFormDialogs::TabMainManager(std::vector<TPageLine>& ALines)
{
    return TabMainDlg->Execute(ALines);
}

int TFormDialogs::SelectSensor(TVLTarget_WDLV2& ATarget, TElementChoice& AChoice)
{
    return SelectSensorDlg->Execute(ATarget, AChoice);
}

}  // namespace TandorV2
