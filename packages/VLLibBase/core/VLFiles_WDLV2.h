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
