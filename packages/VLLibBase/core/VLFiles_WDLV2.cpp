#include "VLFiles_WDLV2.h"

#include <algorithm>
#include <cstring>

#include "VLFormat.h"
#include "VLTrace.h"

namespace {

// Bytes 32 to 34 of the main block: numbers of digital inputs, analog inputs and ports.
constexpr int MAIN_NUM_OF_DI = 32;
constexpr int SEN_BLOCK = WDLFILE_BUFSIZE_SN_V6;
constexpr int PB_BLOCK = WDLFILE_BUFSIZE_PB_V6;

bool inside(qint64 offset, qint64 count, qint64 blockSize, qint64 size)
{
    return count == 0 || (offset >= VLX_DEV_HEADER_SIZE_WDL && offset + count * blockSize <= size);
}

}  // namespace

TVLFileDEV_WDLV2::TVLFileDEV_WDLV2(QObject* owner) : TVLCustomFile(owner) {}

bool TVLFileDEV_WDLV2::IsValid()
{
    uchar h[VLX_DEV_MIN_SIZE];
    if (!ReadHeader(h, sizeof h, VLX_DEV_MIN_SIZE))
        return false;
    if (std::memcmp(h, "WDL", 3) != 0 || HeaderVersion(h) < WDLFILE_VERSION_V6)
        return false;
    const qint64 size = fSize;
    // The counts a corrupt file may claim feed fixed slots: refuse more than the logger
    // has, and blocks beyond the end of the file.
    const int numOfSen = FRMT_BytesToUInt16(h + 10);
    const int numOfDI = h[MAIN_NUM_OF_DI], numOfAI = h[MAIN_NUM_OF_DI + 1], numOfPB = h[MAIN_NUM_OF_DI + 2];
    if (numOfSen > VLX_MAX_SEN_WDL || numOfDI > VLX_MAX_WDL_DI || numOfAI > VLX_MAX_WDL_AI ||
        numOfPB > VLX_MAX_WDL_PB || numOfDI + numOfAI > numOfSen)
        return false;
    return inside(FRMT_BytesToUInt16(h + 20), numOfPB, PB_BLOCK, size) &&
           inside(FRMT_BytesToUInt16(h + 24), numOfDI, SEN_BLOCK, size) &&
           inside(FRMT_BytesToUInt16(h + 26), numOfAI, SEN_BLOCK, size) &&
           inside(FRMT_BytesToUInt16(h + 28), numOfSen - numOfDI - numOfAI, SEN_BLOCK, size);
}

bool TVLFileDEV_WDLV2::Init()
{
    fIsInitDone = false;
    uchar h[VLX_DEV_HEADER_SIZE_WDL];
    if (!ReadHeader(h, sizeof h))
        return false;
    fVersion = HeaderVersion(h);
    fNumOfSen = FRMT_BytesToUInt16(h + 10);
    fOptions = h[6];
    fRecSizeWithT = FRMT_BytesToUInt16(h + 8);
    fRecSize = std::max(0, fRecSizeWithT - 4);
    fOffsetPB = FRMT_BytesToUInt16(h + 20);
    fOffsetSenDI = FRMT_BytesToUInt16(h + 24);
    fOffsetSenAI = FRMT_BytesToUInt16(h + 26);
    fOffsetSenPB = FRMT_BytesToUInt16(h + 28);
    if (fNumOfSen > VLX_MAX_SEN_WDL) {
        if (fTrace)
            fTrace->TraceIt(1, svERROR,
                            QStringLiteral("Device file announces %1 channels: %2").arg(fNumOfSen).arg(fPath));
        return false;
    }
    fIsInitDone = true;
    return true;
}

bool TVLFileDEV_WDLV2::MakeNewFile(int typeID,
                                   int serialID,
                                   int numOfSen,
                                   int recSize,
                                   int offsetPB,
                                   int offsetSenDI,
                                   int offsetSenAI,
                                   int offsetSenPB)
{
    fNumOfSen = numOfSen;
    fRecSize = recSize;
    fRecSizeWithT = recSize + 4;
    fOffsetPB = offsetPB;
    fOffsetSenDI = offsetSenDI;
    fOffsetSenAI = offsetSenAI;
    fOffsetSenPB = offsetSenPB;
    fOptions = 0;
    uchar h[VLX_DEV_HEADER_SIZE_WDL] = {'W', 'D', 'L', '1', '0', '0'};
    FRMT_UInt16ToBytes(uint16_t(fRecSizeWithT), h + 8);
    FRMT_UInt16ToBytes(uint16_t(numOfSen), h + 10);
    h[16] = uchar(typeID);
    FRMT_UInt16ToBytes(uint16_t(serialID), h + 18);
    FRMT_UInt16ToBytes(uint16_t(offsetPB), h + 20);
    FRMT_UInt16ToBytes(uint16_t(offsetSenDI), h + 24);
    FRMT_UInt16ToBytes(uint16_t(offsetSenAI), h + 26);
    FRMT_UInt16ToBytes(uint16_t(offsetSenPB), h + 28);
    return BeginNewFile(h, sizeof h, QStringLiteral("Datei-E/A-Fehler "));
}

int TVLFileDEV_WDLV2::block(qint64 offset, int size, TVLBytes& buffer)
{
    int got = 0;
    return ReadBuffer(offset, size, buffer, got);
}

int TVLFileDEV_WDLV2::GetSenDIBuffer(int channel, TVLBytes& buffer)
{
    return block(fOffsetSenDI + qint64(SEN_BLOCK) * channel, SEN_BLOCK, buffer);
}

int TVLFileDEV_WDLV2::GetSenAIBuffer(int channel, TVLBytes& buffer)
{
    return block(fOffsetSenAI + qint64(SEN_BLOCK) * channel, SEN_BLOCK, buffer);
}

int TVLFileDEV_WDLV2::GetSenPBBuffer(int channel, TVLBytes& buffer)
{
    return block(fOffsetSenPB + qint64(SEN_BLOCK) * channel, SEN_BLOCK, buffer);
}

int TVLFileDEV_WDLV2::GetPBBuffer(int port, TVLBytes& buffer)
{
    return block(fOffsetPB + qint64(PB_BLOCK) * port, PB_BLOCK, buffer);
}
