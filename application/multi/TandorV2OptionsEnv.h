// The program settings of the multi-channel logger program: the target address, the
// read-out and packet options, the help panels and the display modes of the overview's
// probe ports, kept under the program's key; the operator's identification is read
// from the suite's shared key and never written there.
#pragma once

#include <QString>
#include <array>
#include <cstdint>

namespace TandorV2 {

class TOptionsEnv {
public:
    QString sUserID;
    QString sUserName;
    QString sTargetIP;
    int32_t iTargetPort = 0;
    int32_t iTargetID = 0;
    int32_t iTargetType = 0;
    bool bAutoRead = true;
    bool bStartMax = false;
    bool bUseXL = false;
    int32_t iXLPktsize = 0;
    bool bAutoConvert = false;
    bool bCnvTxt = true;
    bool bCnvHpc = false;
    bool bShowInfo = false;
    std::array<uint8_t, 4> PBModesHPC{};

    TOptionsEnv() { SetDefaults(); }
    void SetDefaults();
    // Each value present under the program key replaces its field; then, when the
    // shared key exists, "UserID" and "UserName" where present.
    void LoadFromRegistry(const QString& APath, const QString& ASetup);
    // Every value but the two of the shared key; false when one could not be written.
    bool SaveToRegistry(const QString& APath) const;

    // The user number sent with recording commands.
    uint16_t UserWord() const;
    // The XL packet size the program asks for from a logger that takes at most
    // ALoggerLimit: a setting of 0 means 1024, any other is held within 128..65535.
    int XLPktSize(int ALoggerLimit) const;
};

}  // namespace TandorV2
