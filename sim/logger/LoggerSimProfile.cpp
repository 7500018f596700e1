// Firmware profiles of the simulated logger.
#include "LoggerSimProfile.h"

#include "LoggerSimDecl.h"

namespace LoggerSim {

namespace {

// A missing or non-digit character makes the whole part 0, not just the digits before it: "1x"
// gives 0, not 1.
int Digits(const QByteArray& AText, int APos, int ALen)
{
    int v = 0;
    for (int i = APos; i < APos + ALen; ++i) {
        if (i >= AText.size() || AText[i] < '0' || AText[i] > '9')
            return 0;
        v = v * 10 + (AText[i] - '0');
    }
    return v;
}

}  // namespace

// "V2.15.00" gives 2 * 10000 + 15 * 100 + 0 = 21500. Two digits per part keep the numbers in
// version order.
int VersionNumber(const QByteArray& AVersionText)
{
    return Digits(AVersionText, 1, 1) * 10000 + Digits(AVersionText, 3, 2) * 100 + Digits(AVersionText, 6, 2);
}

TProfile ProfileForVersion(const QByteArray& AVersionText)
{
    TProfile p;
    p.VersionText = AVersionText;
    // Tested from the newest down. "V2.09.99" gives 20999 and keeps the channel defaults of
    // TProfile; "V2.10.00" gives 21000 and is a block logger.
    const int v = VersionNumber(AVersionText);
    if (v > 29999) {
        p.Generation = TGeneration::Third;
        p.VersionReplySize = 84;
        p.MaxPCtoWDLPktSize = 4096;
        p.MaxWDLtoPCPktSize = 4096;
    } else if (v > 20999) {
        p.Generation = TGeneration::Block;
        p.VersionReplySize = 84;
        p.MaxPCtoWDLPktSize = 1000;
        p.MaxWDLtoPCPktSize = 4096;
    }
    return p;
}

// Upper and lower case count the same. An unknown name leaves AProfile untouched.
bool ProfileByName(const QByteArray& AName, TProfile& AProfile)
{
    const QByteArray n = AName.toLower();
    if (n == "channel")
        AProfile = ProfileForVersion("V2.05.03");
    else if (n == "block")
        AProfile = ProfileForVersion("V2.15.00");
    else if (n == "third")
        AProfile = ProfileForVersion("V3.01.07");
    else
        return false;
    return true;
}

// The generations build on each other: the third also serves the block commands. A command in
// neither group is reported as served, so true does not mean that a handler exists for it.
bool GenerationServes(TGeneration AGeneration, uint8_t ACommand)
{
    const bool block = ACommand == WDCB_XL_AI || ACommand == WDCB_XL_DI || ACommand == WDCB_XL_PB ||
                       ACommand == WDCB_XL_REC || ACommand == WDCB_SENVALUE_ALL;
    const bool third = ACommand >= WDCB_KRV_READ_AI && ACommand <= 185;
    if (third)
        return AGeneration == TGeneration::Third;
    if (block)
        return AGeneration != TGeneration::Channel;
    return true;
}

}  // namespace LoggerSim
