// The three firmware generations the simulated logger can play, chosen by its version
// text: the older channel-by-channel firmware, the block-read firmware from 2.10.00
// with its larger replies, and the third generation from 3.00.00 with content blocks.
#pragma once

#include <QByteArray>
#include <cstdint>

namespace LoggerSim {

enum class TGeneration : uint8_t {
    Channel = 0,  // one request per channel; block and content-block commands refused
    Block = 1,    // adds the block replies (XL) and all values in one reply
    Third = 2,    // adds the content-block commands
};

struct TProfile {
    QByteArray VersionText = "V2.05.03";
    TGeneration Generation = TGeneration::Channel;
    // Length of the version reply: 84 carries packet sizes and folder names, older
    // firmware answers 83 bytes without them.
    int VersionReplySize = 83;
    uint16_t MaxPCtoWDLPktSize = 1000;
    uint16_t MaxWDLtoPCPktSize = 1000;
};

// x * 10000 + yy * 100 + zz of a version text "Vx.yy.zz"; a part that is not a
// number counts 0.
int VersionNumber(const QByteArray& AVersionText);

// The profile a real logger with that firmware has: up to 2.09.99 channel path,
// from 2.10.00 block path (replies up to 4096 bytes), from 3.00.00 the third generation.
TProfile ProfileForVersion(const QByteArray& AVersionText);

// The ready profiles by name ("channel", "block", "third"); false for another name.
bool ProfileByName(const QByteArray& AName, TProfile& AProfile);

// Whether a logger of this generation serves the command at all.
bool GenerationServes(TGeneration AGeneration, uint8_t ACommand);

}  // namespace LoggerSim
