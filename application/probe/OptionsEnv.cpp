/*
 * Holds the option values of the probe program and moves them between memory and the settings
 * store. SetDefaults gives the starting values, and LoadFromRegistry lays stored values over
 * whatever is held, so defaults must be set before a first load. PacketSize and UserWord derive
 * the numbers for the device from the held options.
 */
#include "OptionsEnv.h"

#include "ProbeDecl.h"
#include "VLCodePage.h"
#include "VLSettings.h"
#include "VLSettingsNames.h"
#include "VLTools.h"

// bHasReadInterval is not reset here: it tells what the program offers and is no stored value.
void TOptionsEnv::SetDefaults()
{
    sUserID = QStringLiteral("##");
    sUserName = QStringLiteral("--");
    bAutoContact = true;
    bAutoRead = true;
    iReadInterval = 60;
    iBaud = 0;
    iMaxBaud = 0;
    iPktsize = 1;
    bAutoConvert = false;
    bCnvTxt = true;
    bCnvLmx = false;
    bCnvXls = false;
    bCnvUsr = false;
    bCnvHpc = false;
    iCnvUsrSelected = 0;
    sCnvUsrSelected.clear();
    bTOCSection = false;
}

void TOptionsEnv::LoadFromRegistry(const QString& programKey, const QString& setupKey)
{
    // A value of the wrong type reads as the default it was given, which is the value
    // held: so it counts as absent.
    const TVLSettings p(programKey);
    bAutoContact = p.ReadBool(VLPrb::AutoContact, bAutoContact);
    bAutoRead = p.ReadBool(VLPrb::AutoRead, bAutoRead);
    // Without this option the interval held stays, even if the key has a stored one.
    if (bHasReadInterval)
        iReadInterval = p.ReadInteger(VLPrb::ReadInterval, iReadInterval);
    iBaud = p.ReadInteger(VLPrb::Baud, iBaud);
    iMaxBaud = p.ReadInteger(VLPrb::MaxBaud, iMaxBaud);
    iPktsize = p.ReadInteger(VLPrb::Pktsize, iPktsize);
    bAutoConvert = p.ReadBool(VLPrb::AutoConvert, bAutoConvert);
    bCnvTxt = p.ReadBool(VLPrb::CnvTxt, bCnvTxt);
    bCnvLmx = p.ReadBool(VLPrb::CnvLmx, bCnvLmx);
    bCnvXls = p.ReadBool(VLPrb::CnvXls, bCnvXls);
    bCnvUsr = p.ReadBool(VLPrb::CnvUsr, bCnvUsr);
    bCnvHpc = p.ReadBool(VLPrb::CnvHpc, bCnvHpc);
    sCnvUsrSelected = p.ReadString(VLPrb::CnvUsrSelectedName, sCnvUsrSelected);
    bTOCSection = p.ReadBool(VLPrb::TOCSection, bTOCSection);
    const TVLSettings s(setupKey);
    // Without the setup key the identity keeps the values held, after SetDefaults "##" and "--".
    if (!s.Exists())
        return;
    sUserID = s.ReadString(VLReg::UserID, sUserID);
    sUserName = s.ReadString(VLReg::UserName, sUserName);
}

// Writes the program key only; the operator identity is not saved here.
bool TOptionsEnv::SaveToRegistry(const QString& programKey, const QString& /*setupKey*/) const
{
    TVLSettings p(programKey);
    bool ok = p.WriteBool(VLPrb::AutoContact, bAutoContact);
    // The write stands left of && so that it runs even after an earlier failure; with ok first,
    // one failed value would skip the rest.
    ok = p.WriteBool(VLPrb::AutoRead, bAutoRead) && ok;
    if (bHasReadInterval)
        ok = p.WriteInteger(VLPrb::ReadInterval, iReadInterval) && ok;
    ok = p.WriteInteger(VLPrb::Baud, iBaud) && ok;
    ok = p.WriteInteger(VLPrb::MaxBaud, iMaxBaud) && ok;
    ok = p.WriteInteger(VLPrb::Pktsize, iPktsize) && ok;
    ok = p.WriteBool(VLPrb::AutoConvert, bAutoConvert) && ok;
    ok = p.WriteBool(VLPrb::CnvTxt, bCnvTxt) && ok;
    ok = p.WriteBool(VLPrb::CnvLmx, bCnvLmx) && ok;
    ok = p.WriteBool(VLPrb::CnvXls, bCnvXls) && ok;
    ok = p.WriteBool(VLPrb::CnvUsr, bCnvUsr) && ok;
    ok = p.WriteBool(VLPrb::CnvHpc, bCnvHpc) && ok;
    ok = p.WriteInteger(VLPrb::CnvUsrSelected, iCnvUsrSelected) && ok;
    ok = p.WriteString(VLPrb::CnvUsrSelectedName, sCnvUsrSelected) && ok;
    ok = p.WriteBool(VLPrb::TOCSection, bTOCSection) && ok;
    return ok;
}

quint16 TOptionsEnv::PacketSize() const
{
    // 1 needs no case of its own: it gives 128 like a stored value out of range, such as 7.
    switch (iPktsize) {
    case 0: return 64;
    case 2: return 256;
    default: return 128;
    }
}

quint16 TOptionsEnv::UserWord() const
{
    // The identity is turned into code page bytes first, as TOOL_UserInt works on these.
    return TOOL_UserInt(CP_FromUnicode(sUserID));
}
