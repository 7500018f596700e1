/*
 * Holds the program's settings between its dialogs and the stored keys, and derives from them what
 * is sent to a logger. The constructor sets the defaults, and loading passes each field's present
 * value as the fallback, so an absent entry leaves its field unchanged. Loading into a used object
 * therefore keeps older values unless SetDefaults runs first.
 */
#include "TandorV2OptionsEnv.h"

#include <QtGlobal>

#include "TandorV2Decl.h"
#include "VLCodePage.h"
#include "VLSettings.h"
#include "VLSettingsNames.h"
#include "VLTools.h"

namespace TandorV2 {

void TOptionsEnv::SetDefaults()
{
    sUserID = QStringLiteral("##");
    sUserName = QStringLiteral("--");
    sTargetIP = QStringLiteral("127.0.0.0");
    iTargetPort = 4040;
    iTargetID = 0;
    iTargetType = 0;
    bAutoRead = true;
    bStartMax = false;
    bUseXL = false;
    iXLPktsize = 4096;
    bAutoConvert = false;
    bCnvTxt = true;
    bCnvHpc = false;
    bShowInfo = false;
    PBModesHPC.fill(0);
}

void TOptionsEnv::LoadFromRegistry(const QString& APath, const QString& ASetup)
{
    const TVLSettings p(APath);
    sTargetIP = p.ReadString(TargetIP, sTargetIP);
    iTargetPort = p.ReadInteger(TargetPort, iTargetPort);
    iTargetID = p.ReadInteger(TargetID, iTargetID);
    iTargetType = p.ReadInteger(TargetType, iTargetType);
    bAutoRead = p.ReadBool(AutoRead, bAutoRead);
    bStartMax = p.ReadBool(StartMax, bStartMax);
    bUseXL = p.ReadBool(UseXL, bUseXL);
    iXLPktsize = p.ReadInteger(XLPktsize, iXLPktsize);
    bAutoConvert = p.ReadBool(AutoConvert, bAutoConvert);
    bCnvTxt = p.ReadBool(CnvTxt, bCnvTxt);
    bCnvHpc = p.ReadBool(CnvHpc, bCnvHpc);
    bShowInfo = p.ReadBool(ShowInfo, bShowInfo);
    // One entry per probe port, its name ending in the index 0 to 3. The number is narrowed to
    // eight bits, so a stored 256 would load as 0.
    for (int i = 0; i < int(PBModesHPC.size()); ++i)
        PBModesHPC[size_t(i)] = uint8_t(p.ReadInteger(QString(ModeHPC) + QString::number(i), PBModesHPC[size_t(i)]));
    const TVLSettings s(ASetup);
    if (!s.Exists())
        return;
    sUserID = s.ReadString(VLReg::UserID, sUserID);
    sUserName = s.ReadString(VLReg::UserName, sUserName);
}

bool TOptionsEnv::SaveToRegistry(const QString& APath) const
{
    TVLSettings p(APath);
    // The write stands left of && in the lines below, so one failed entry does not keep the later
    // ones from being written.
    bool ok = p.WriteString(TargetIP, sTargetIP);
    ok = p.WriteInteger(TargetPort, iTargetPort) && ok;
    ok = p.WriteInteger(TargetID, iTargetID) && ok;
    ok = p.WriteInteger(TargetType, iTargetType) && ok;
    ok = p.WriteBool(AutoRead, bAutoRead) && ok;
    ok = p.WriteBool(StartMax, bStartMax) && ok;
    ok = p.WriteBool(UseXL, bUseXL) && ok;
    ok = p.WriteInteger(XLPktsize, iXLPktsize) && ok;
    ok = p.WriteBool(AutoConvert, bAutoConvert) && ok;
    ok = p.WriteBool(CnvTxt, bCnvTxt) && ok;
    ok = p.WriteBool(CnvHpc, bCnvHpc) && ok;
    ok = p.WriteBool(ShowInfo, bShowInfo) && ok;
    for (int i = 0; i < int(PBModesHPC.size()); ++i)
        ok = p.WriteInteger(QString(ModeHPC) + QString::number(i), PBModesHPC[size_t(i)]) && ok;
    return ok;
}

uint16_t TOptionsEnv::UserWord() const
{
    return TOOL_UserInt(CP_FromUnicode(sUserID));
}

int TOptionsEnv::XLPktSize(int ALoggerLimit) const
{
    // Zero is taken out before the clamp, which would otherwise raise it to 128. A setting of 100
    // gives 128. The logger's limit comes last and wins: 4096 wanted with a limit of 512 gives
    // 512, while a limit of 0 or less counts as none.
    const int wanted = iXLPktsize == 0 ? XLPktSizeZero : qBound(XLPktSizeMin, int(iXLPktsize), XLPktSizeMax);
    return ALoggerLimit > 0 && ALoggerLimit < wanted ? ALoggerLimit : wanted;
}

}  // namespace TandorV2
