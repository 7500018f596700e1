#include "TandorV2FormDialogs.h"

#include "OptionsTabDlg.h"
#include "TandorV2Decl.h"
#include "TandorV2OptionsValDlg.h"
#include "TandorV2SelectSensorDlg.h"
#include "TandorV2TabMainDlg.h"
#include "VLWarnSystime.h"

namespace TandorV2 {

TFormDialogs::TFormDialogs(QWidget* AOwner)
    : OptionsValDlg(new TOptionsValDlgForm(AOwner)),
      TabMainDlg(new TTabMainDlgForm(AOwner)), SelectSensorDlg(new TSelectSensorDlgForm(AOwner)),
      WarnSystimeDlg(new TVLWarnSystime(AOwner)), fOwner(AOwner)
{
}

int TFormDialogs::WarnSystime()
{
    return WarnSystimeDlg->Execute();
}

int TFormDialogs::OptionsTab(TProbeTableOptions& AOptions)
{
    TOptionsTabDlgForm dlg(AOptions, KeyTandorV2, fOwner);
    return dlg.exec();
}

int TFormDialogs::OptionsVal(TValueOptions& AOptions)
{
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
