// Device file of the multi-channel logger (header "WDL"): 32-byte header, main block,
// then the probe-port blocks and the channel blocks of the digital inputs, the analog
// inputs and the probe channels, each where the header says.
#pragma once

#include "VLFiles.h"

class TVLFileDEV_WDLV2 : public TVLCustomFile {
public:
    explicit TVLFileDEV_WDLV2(QObject* owner = nullptr);

    // At least 144 bytes, magic "WDL", version of at least 100, no more channels, inputs
    // or ports than the logger has, and every block inside the file.
    bool IsValid();
    // Reads the header; false when it cannot be read or announces more channels than the
    // logger has. Type and serial number are not read back.
    bool Init();
    // Begins the new file with its header (numbers cut to their fields); the caller
    // appends the blocks and commits.
    bool MakeNewFile(int typeID,
                     int serialID,
                     int numOfSen,
                     int recSize,
                     int offsetPB,
                     int offsetSenDI,
                     int offsetSenAI,
                     int offsetSenPB);

    // 64-byte channel blocks and 48-byte port blocks; the result of ReadBuffer.
    int GetSenDIBuffer(int channel, TVLBytes& buffer);
    int GetSenAIBuffer(int channel, TVLBytes& buffer);
    int GetSenPBBuffer(int channel, TVLBytes& buffer);
    int GetPBBuffer(int port, TVLBytes& buffer);

    int NumOfSen() const { return fNumOfSen; }
    int RecSize() const { return fRecSize; }
    int RecSizeWithT() const { return fRecSizeWithT; }
    int OffsetPB() const { return fOffsetPB; }
    int OffsetSenDI() const { return fOffsetSenDI; }
    int OffsetSenAI() const { return fOffsetSenAI; }
    int OffsetSenPB() const { return fOffsetSenPB; }
    int Version() const { return fVersion; }
    quint32 Options() const { return fOptions; }

protected:
    int fNumOfSen = 0;
    int fRecSize = 0;
    int fRecSizeWithT = 0;
    int fOffsetPB = 0;
    int fOffsetSenDI = 0;
    int fOffsetSenAI = 0;
    int fOffsetSenPB = 0;
    int fVersion = 0;
    quint32 fOptions = 0;
    int fUser = 0;

private:
    int block(qint64 offset, int size, TVLBytes& buffer);
};

// ---- The logger's blocks behind the header ----
//
// MAIN (128 bytes at 32), one 48-byte block per probe port, then 64-byte channel blocks:
// digital inputs, analog inputs, then the channels of every port that has channels.
// All texts and settings come from and go to the read side of the model.

class TVLBytes;
class TVLTarget_WDLV2;
class TPbWDL;
class TSenWDL;

constexpr int WDL_DEV_MAIN_OFFSET = VLX_DEV_HEADER_SIZE_WDL;
constexpr int WDL_DEV_MAIN_SIZE = 128;

// MAIN: the channel counts (u8 each), the name id, the three record masks and the
// site and logger names.
void WDL_MainToBlock(const TVLTarget_WDLV2& w, TVLBytes& block);
// The counts as they stand in the block, before any check.
struct TWDLDevCounts {
    int iNumOfDI = 0;
    int iNumOfAI = 0;
    int iNumOfPB = 0;
};
TWDLDevCounts WDL_CountsOfMainBlock(const TVLBytes& block);
void WDL_BlockToMain(const TVLBytes& block, TVLTarget_WDLV2& w);

// A port with channels; firstChannel is the file offset of its first channel block. A
// port without channels is 48 zero bytes.
void WDL_PortToBlock(int port, const TPbWDL& pb, int firstChannel, TVLBytes& block);
void WDL_BlockToPort(const TVLBytes& block, TPbWDL& pb);

void WDL_SenDIToBlock(int input, int running, const TSenWDL& s, TVLBytes& block);
void WDL_SenAIToBlock(int input, int running, const TSenWDL& s, TVLBytes& block);
void WDL_SenPBToBlock(int channel, int running, const TSenWDL& s, TVLBytes& block);
void WDL_BlockToSenDI(const TVLBytes& block, int input, TSenWDL& s);
void WDL_BlockToSenAI(const TVLBytes& block, int input, TSenWDL& s);
void WDL_BlockToSenPB(const TVLBytes& block, int port, int channel, const TPbWDL& pb, TSenWDL& s);
