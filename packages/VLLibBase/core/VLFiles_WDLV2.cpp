/*
 * Maps a logger's setup between the in-memory model and a binary file with a 32-byte header
 * followed by fixed-size blocks. The class handles the file side: it checks the counts and
 * offsets, loads the header and fetches raw blocks by offset. The free functions below it turn one
 * block into model fields or back and touch no file. For reading, Init must run before the block
 * getters, because they compute positions from the offsets it loads. For writing, MakeNewFile puts
 * down the header, the caller appends the filled blocks at the offsets it announced, and
 * CommitNewFile makes the result current.
 */
#include "VLFiles_WDLV2.h"

#include <algorithm>
#include <cstring>

#include "VLBytes.h"
#include "VLFormat.h"
#include "VLNumConv.h"
#include "VLTarget_WDLV2.h"
#include "VLTrace.h"
#include "VLValue.h"

namespace {

// Bytes 32 to 34 of the main block: numbers of digital inputs, analog inputs and ports.
constexpr int MAIN_NUM_OF_DI = 32;
constexpr int SEN_BLOCK = WDLFILE_BUFSIZE_SN_V6;
constexpr int PB_BLOCK = WDLFILE_BUFSIZE_PB_V6;

// Tells whether count blocks starting at offset lie between the header and the end of the file.
// With no blocks any offset passes, since nothing will be read there. Two 48-byte port blocks at
// 160 need 160 + 96 = 256 bytes. The 64-bit arithmetic keeps the product from overflowing.
bool inside(qint64 offset, qint64 count, qint64 blockSize, qint64 size)
{
    return count == 0 || (offset >= VLX_DEV_HEADER_SIZE_WDL && offset + count * blockSize <= size);
}

}  // namespace

TVLFileDEV_WDLV2::TVLFileDEV_WDLV2(QObject* owner) : TVLCustomFile(owner) {}

// Works on a local copy of the header and the start of the main block, so of the fields only those
// ReadHeader sets change; the offsets used by the block getters come from Init.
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
    // These three bytes belong to the main block, not the header, which is why this check reads
    // more bytes than Init does.
    const int numOfDI = h[MAIN_NUM_OF_DI], numOfAI = h[MAIN_NUM_OF_DI + 1], numOfPB = h[MAIN_NUM_OF_DI + 2];
    // The last condition also keeps the probe-channel count passed to inside below from going
    // negative: 10 channels with 4 digital and 3 analog inputs leave 3 probe channels.
    if (numOfSen > VLX_MAX_SEN_WDL || numOfDI > VLX_MAX_WDL_DI || numOfAI > VLX_MAX_WDL_AI ||
        numOfPB > VLX_MAX_WDL_PB || numOfDI + numOfAI > numOfSen)
        return false;
    return inside(FRMT_BytesToUInt16(h + 20), numOfPB, PB_BLOCK, size) &&
           inside(FRMT_BytesToUInt16(h + 24), numOfDI, SEN_BLOCK, size) &&
           inside(FRMT_BytesToUInt16(h + 26), numOfAI, SEN_BLOCK, size) &&
           inside(FRMT_BytesToUInt16(h + 28), numOfSen - numOfDI - numOfAI, SEN_BLOCK, size);
}

// Checks only the total channel count; the magic, the input and port counts and the block
// positions are checked by IsValid alone.
bool TVLFileDEV_WDLV2::Init()
{
    // Cleared first, so that a failed second Init does not leave the object marked as ready from
    // an earlier file.
    fIsInitDone = false;
    uchar h[VLX_DEV_HEADER_SIZE_WDL];
    if (!ReadHeader(h, sizeof h))
        return false;
    fVersion = HeaderVersion(h);
    fNumOfSen = FRMT_BytesToUInt16(h + 10);
    fOptions = h[6];
    fRecSizeWithT = FRMT_BytesToUInt16(h + 8);
    // The stored record size includes the 4-byte time, so 20 in the header means 16 bytes of
    // values. The lower bound keeps a stored size below 4 from giving a negative number.
    fRecSize = std::max(0, fRecSizeWithT - 4);
    fOffsetPB = FRMT_BytesToUInt16(h + 20);
    fOffsetSenDI = FRMT_BytesToUInt16(h + 24);
    fOffsetSenAI = FRMT_BytesToUInt16(h + 26);
    fOffsetSenPB = FRMT_BytesToUInt16(h + 28);
    // The fields are already overwritten at this point, so after a refusal callers must go by the
    // result or IsInitDone and not by the getters.
    if (fNumOfSen > VLX_MAX_SEN_WDL) {
        if (fTrace)
            fTrace->TraceIt(1, svERROR,
                            QStringLiteral("Device file announces %1 channels: %2").arg(fNumOfSen).arg(fPath));
        return false;
    }
    fIsInitDone = true;
    return true;
}

// Takes over the layout into the fields as well as the header. Only the header is written here, so
// the caller must append the blocks in the order and at the positions these offsets announce.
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
    // The digits give version 100, the lowest IsValid accepts according to its declaration. Bytes
    // not named here or set below are zero, including the option byte at 6, which agrees with
    // fOptions.
    uchar h[VLX_DEV_HEADER_SIZE_WDL] = {'W', 'D', 'L', '1', '0', '0'};
    FRMT_UInt16ToBytes(uint16_t(fRecSizeWithT), h + 8);
    FRMT_UInt16ToBytes(uint16_t(numOfSen), h + 10);
    h[16] = uchar(typeID);
    FRMT_UInt16ToBytes(uint16_t(serialID), h + 18);
    // Header offsets are 16-bit words, so a block group can only start within the first 65536
    // bytes; a larger value would lose its upper bits.
    FRMT_UInt16ToBytes(uint16_t(offsetPB), h + 20);
    FRMT_UInt16ToBytes(uint16_t(offsetSenDI), h + 24);
    FRMT_UInt16ToBytes(uint16_t(offsetSenAI), h + 26);
    FRMT_UInt16ToBytes(uint16_t(offsetSenPB), h + 28);
    return BeginNewFile(h, sizeof h, QStringLiteral("Datei-E/A-Fehler "));
}

// Passes on the result of ReadBuffer (0 complete, -1 short, -2 error) and drops the byte count.
// ReadBuffer fills at most the size the buffer already has, so the caller must size it for the
// block beforehand.
int TVLFileDEV_WDLV2::block(qint64 offset, int size, TVLBytes& buffer)
{
    int got = 0;
    return ReadBuffer(offset, size, buffer, got);
}

// The channel counts from 0 and is not checked against the number of inputs. With the group at
// 256, channel 2 is read from 256 + 2 * 64 = 384.
int TVLFileDEV_WDLV2::GetSenDIBuffer(int channel, TVLBytes& buffer)
{
    return block(fOffsetSenDI + qint64(SEN_BLOCK) * channel, SEN_BLOCK, buffer);
}

int TVLFileDEV_WDLV2::GetSenAIBuffer(int channel, TVLBytes& buffer)
{
    return block(fOffsetSenAI + qint64(SEN_BLOCK) * channel, SEN_BLOCK, buffer);
}

// The channel counts through the probe channels of all ports in one run, not from 0 again at each
// port.
int TVLFileDEV_WDLV2::GetSenPBBuffer(int channel, TVLBytes& buffer)
{
    return block(fOffsetSenPB + qint64(SEN_BLOCK) * channel, SEN_BLOCK, buffer);
}

int TVLFileDEV_WDLV2::GetPBBuffer(int port, TVLBytes& buffer)
{
    return block(fOffsetPB + qint64(PB_BLOCK) * port, PB_BLOCK, buffer);
}

// ---- The logger's blocks ----

namespace {

// Offsets within the MAIN block (file offset 32).
constexpr uint16_t MAIN_NUM_DI = 0;
// The same byte is file offset 33 in IsValid, which counts from the start of the file; the offsets
// here count from the start of the block.
constexpr uint16_t MAIN_NUM_AI = 1;
constexpr uint16_t MAIN_NUM_PB = 2;
constexpr uint16_t MAIN_NAME_ID = 16;
constexpr uint16_t MAIN_NAME_ID_LEN = 16;
constexpr uint16_t MAIN_MASK_DI = 32;
constexpr uint16_t MAIN_MASK_AI = 36;
constexpr uint16_t MAIN_MASK_PB = 40;
constexpr uint16_t MAIN_TS_NAME = 48;
constexpr uint16_t MAIN_MP_NAME = 80;
constexpr uint16_t MAIN_SITE_NAME_LEN = 28;
constexpr uint16_t MAIN_NAME = 112;
// The last field: 112 + 16 = 128 fills the block exactly, so it cannot grow without moving what
// follows in the file.
constexpr uint16_t MAIN_NAME_LEN = 16;

// Offsets within a probe-port block.
constexpr uint16_t PB_INDEX = 0;
constexpr uint16_t PB_TYPE = 1;
constexpr uint16_t PB_SERIAL = 2;
constexpr uint16_t PB_NUM_SEN = 4;
// File position of the port's first channel block. It is written for the file's sake;
// WDL_BlockToPort does not read it.
constexpr uint16_t PB_FIRST_SEN = 6;
constexpr uint16_t PB_NAME = 16;
constexpr uint16_t PB_NAME_LEN = 16;
constexpr uint16_t PB_GOK = 32;
constexpr uint16_t PB_ROK = 36;
constexpr uint16_t PB_GOK_UNIT = 40;
constexpr uint16_t PB_ROK_UNIT = 41;
constexpr uint16_t PB_DENSITY = 44;

// Offsets within a channel block.
constexpr uint16_t SEN_INDEX = 0;
constexpr uint16_t SEN_KIND = 1;
constexpr uint16_t SEN_UNIT = 2;
constexpr uint16_t SEN_TYPE = 3;
constexpr uint16_t SEN_RUNNING = 4;
constexpr uint16_t SEN_BYTE_OFFSET = 6;
constexpr uint16_t SEN_DIGITS = 12;
constexpr uint16_t SEN_RANGE_MIN = 16;
constexpr uint16_t SEN_RANGE_MAX = 20;
constexpr uint16_t SEN_PARAM1 = 24;
// From here the meaning of the bytes depends on the kind of channel: offset 28 is the lower alias
// range of an analog input but the second parameter of a probe channel. A block must be read with
// the function matching its group.
constexpr uint16_t SEN_AI_ALIAS_MIN = 28;
constexpr uint16_t SEN_AI_ALIAS_MAX = 32;
constexpr uint16_t SEN_PB_PARAM2 = 28;
constexpr uint16_t SEN_PB_PARAM_UNIT = 32;
constexpr uint16_t SEN_PB_PARAM_UNIT_AGAIN = 33;
constexpr uint16_t SEN_PB_VIEW_UNIT = 34;
constexpr uint16_t SEN_LEN = 36;
constexpr uint16_t SEN_PREC = 37;
constexpr uint16_t SEN_AI_ALIAS_UNIT = 40;
// The two texts of a digital input take bytes 16 to 31, where the other kinds keep their range and
// first parameter.
constexpr uint16_t SEN_DI_OFF_TEXT = 16;
constexpr uint16_t SEN_DI_ON_TEXT = 24;
constexpr uint16_t SEN_SHORT_TEXT_LEN = 8;
constexpr uint16_t SEN_ALIAS = 48;
constexpr uint16_t SEN_ALIAS_LEN = 16;

// No byte offset is stored as the word FFFF.
constexpr uint16_t NO_BYTE_OFFSET = 0xFFFF;

// Texts of fixed fields end at the first zero byte.
AnsiString textAt(const TVLBytes& b, uint16_t offset, uint16_t len)
{
    // A field reaching past the buffer gives the empty text instead of reading foreign memory: the
    // logger name at 112 needs a block of at least 128 bytes.
    if (int(offset) + len > b.GetBufferSize())
        return AnsiString();
    return FRMT_BytesToAnsiString(b.GetBufferData().constData() + offset, len);
}

// Real numbers are stored as whole thousandths, so 12.345 becomes 12345 and the readers divide by
// 1000.0. Values beyond about 2147483 in either direction are held at the limit, and finer
// decimals are lost.
int32_t thousandths(double v)
{
    return VL_RoundSaturate<int32_t>(v * 1000.0, INT32_MIN, INT32_MAX);
}

// Negative offsets and those above FFFE share the one marker, so 65534 is the largest offset that
// survives and 65535 comes back as -1.
uint16_t byteOffsetWord(int byteOffset)
{
    return byteOffset < 0 || byteOffset > 0xFFFE ? NO_BYTE_OFFSET : uint16_t(byteOffset);
}

int byteOffsetOfWord(uint16_t w)
{
    return w == NO_BYTE_OFFSET ? -1 : int(w);
}

// A unit field outside a byte names no unit.
uint8_t baseUnitOf(int unitID)
{
    // The range test has to come before the cast, which would otherwise turn 257 into unit 1.
    return unitID < 0 || unitID > 255 ? 0 : VALUE_GetBaseUnit(quint8(unitID));
}

// The common head of the three channel blocks.
void senHeadToBlock(int index, int running, int unit, const TSenWDL& s, TVLBytes& b)
{
    // The block must already be sized and cleared. Index and running number are only written;
    // blockToSenHead does not bring them back.
    b.InsertUInt8(SEN_INDEX, uint8_t(index));
    b.InsertUInt8(SEN_KIND, uint8_t(s.SensorID));
    b.InsertUInt8(SEN_UNIT, uint8_t(unit));
    b.InsertUInt8(SEN_TYPE, uint8_t(s.iTypeID));
    b.InsertUInt16(SEN_RUNNING, uint16_t(running));
    b.InsertUInt16(SEN_BYTE_OFFSET, byteOffsetWord(s.ByteOffset));
}

// Leaves the unit to the callers, because a digital input stores 0 there and its reader does not
// take it over.
void blockToSenHead(const TVLBytes& b, TSenWDL& s)
{
    s.SensorID = b.GetUInt8(SEN_KIND);
    s.iTypeID = b.GetUInt8(SEN_TYPE);
    s.ByteOffset = byteOffsetOfWord(b.GetUInt16(SEN_BYTE_OFFSET));
}

}  // namespace

void WDL_MainToBlock(const TVLTarget_WDLV2& w, TVLBytes& b)
{
    b.SetBufferSize(WDL_DEV_MAIN_SIZE);
    // Clearing after sizing makes the gaps between the fields zero, so no earlier content of a
    // reused buffer reaches the file.
    b.Clear();
    b.InsertUInt8(MAIN_NUM_DI, uint8_t(w.NumOfDI()));
    b.InsertUInt8(MAIN_NUM_AI, uint8_t(w.NumOfAI()));
    b.InsertUInt8(MAIN_NUM_PB, uint8_t(w.NumOfPB()));
    b.InsertAnsiString(MAIN_NAME_ID, MAIN_NAME_ID_LEN, w.MAIN.sNameID);
    b.InsertUInt32(MAIN_MASK_DI, w.READ.iMaskDI);
    b.InsertUInt32(MAIN_MASK_AI, w.READ.iMaskAI);
    b.InsertUInt32(MAIN_MASK_PB, w.READ.iMaskPB);
    b.InsertAnsiString(MAIN_TS_NAME, MAIN_SITE_NAME_LEN, w.READ.TS_Name);
    b.InsertAnsiString(MAIN_MP_NAME, MAIN_SITE_NAME_LEN, w.READ.MP_Name);
    b.InsertAnsiString(MAIN_NAME, MAIN_NAME_LEN, w.READ.Name);
}

TWDLDevCounts WDL_CountsOfMainBlock(const TVLBytes& b)
{
    TWDLDevCounts c;
    c.iNumOfDI = b.GetUInt8(MAIN_NUM_DI);
    c.iNumOfAI = b.GetUInt8(MAIN_NUM_AI);
    c.iNumOfPB = b.GetUInt8(MAIN_NUM_PB);
    return c;
}

void WDL_BlockToMain(const TVLBytes& b, TVLTarget_WDLV2& w)
{
    const TWDLDevCounts c = WDL_CountsOfMainBlock(b);
    w.MAIN.iNumOfDI = c.iNumOfDI;
    w.MAIN.iNumOfAI = c.iNumOfAI;
    w.MAIN.iNumOfPB = c.iNumOfPB;
    w.MAIN.sNameID = textAt(b, MAIN_NAME_ID, MAIN_NAME_ID_LEN);
    w.READ.iMaskDI = b.GetUInt32(MAIN_MASK_DI);
    w.READ.iMaskAI = b.GetUInt32(MAIN_MASK_AI);
    w.READ.iMaskPB = b.GetUInt32(MAIN_MASK_PB);
    // The site and logger names are raised to upper case on reading although they are written as
    // they stand, so a name in small letters changes on its first round trip. The name id is kept
    // as stored.
    w.READ.TS_Name = CP_UpperCase(textAt(b, MAIN_TS_NAME, MAIN_SITE_NAME_LEN));
    w.READ.MP_Name = CP_UpperCase(textAt(b, MAIN_MP_NAME, MAIN_SITE_NAME_LEN));
    w.READ.Name = CP_UpperCase(textAt(b, MAIN_NAME, MAIN_NAME_LEN));
}

void WDL_PortToBlock(int port, const TPbWDL& pb, int firstChannel, TVLBytes& b)
{
    b.SetBufferSize(PB_BLOCK);
    b.Clear();
    // The return follows the clearing, so an unused port still yields a full block and the ports
    // after it keep their positions.
    if (pb.UsedSen() == 0)
        return;
    b.InsertUInt8(PB_INDEX, uint8_t(port));
    b.InsertUInt8(PB_TYPE, pb.iTypeID);
    b.InsertUInt16(PB_SERIAL, pb.iSerialID);
    b.InsertUInt16(PB_NUM_SEN, uint16_t(pb.UsedSen()));
    b.InsertUInt16(PB_FIRST_SEN, uint16_t(firstChannel));
    b.InsertAnsiString(PB_NAME, PB_NAME_LEN, pb.READ.Name);
    // Whole base units are stored; a fraction does not survive the file.
    b.InsertInt32(PB_GOK, VL_TruncToInt<int32_t>(pb.READ.GOKInBaseUnit));
    b.InsertInt32(PB_ROK, VL_TruncToInt<int32_t>(pb.READ.ROKInBaseUnit));
    // The values above are in the base unit, so the base unit is stored with them. A different
    // unit chosen for display is not restored on reading.
    b.InsertUInt8(PB_GOK_UNIT, baseUnitOf(pb.READ.GOKUnit));
    b.InsertUInt8(PB_ROK_UNIT, baseUnitOf(pb.READ.ROKUnit));
    // The density of the recording: the read side, so that a file read and saved
    // again keeps it.
    b.InsertInt32(PB_DENSITY, pb.READ.MediaDensity);
}

// Must run before the port's channels are read, since WDL_BlockToSenPB copies values from the
// port's read side. An all-zero block gives a port with no channels.
void WDL_BlockToPort(const TVLBytes& b, TPbWDL& pb)
{
    pb.iTypeID = b.GetUInt8(PB_TYPE);
    pb.iSerialID = b.GetUInt16(PB_SERIAL);
    pb.NumOfSen = b.GetUInt16(PB_NUM_SEN);
    pb.READ.Name = textAt(b, PB_NAME, PB_NAME_LEN);
    pb.READ.GOKInBaseUnit = b.GetInt32(PB_GOK);
    pb.READ.ROKInBaseUnit = b.GetInt32(PB_ROK);
    pb.READ.GOKUnit = b.GetUInt8(PB_GOK_UNIT);
    pb.READ.ROKUnit = b.GetUInt8(PB_ROK_UNIT);
    pb.READ.MediaDensity = b.GetInt32(PB_DENSITY);
}

void WDL_SenDIToBlock(int input, int running, const TSenWDL& s, TVLBytes& b)
{
    b.SetBufferSize(SEN_BLOCK);
    b.Clear();
    senHeadToBlock(input, running, 0, s, b);
    // Fixed at 1 for a digital input; the reader sets the same value without looking at the block.
    b.InsertInt32(SEN_DIGITS, 1);
    b.InsertAnsiString(SEN_DI_OFF_TEXT, SEN_SHORT_TEXT_LEN, s.READ.sAliasOFF);
    b.InsertAnsiString(SEN_DI_ON_TEXT, SEN_SHORT_TEXT_LEN, s.READ.sAliasON);
    b.InsertAnsiString(SEN_ALIAS, SEN_ALIAS_LEN, s.READ.sAlias);
}

void WDL_SenAIToBlock(int input, int running, const TSenWDL& s, TVLBytes& b)
{
    b.SetBufferSize(SEN_BLOCK);
    b.Clear();
    senHeadToBlock(input, running, s.UnitID, s, b);
    b.InsertInt32(SEN_DIGITS, s.Digits);
    // The range goes in as plain integers, while the alias range below is in thousandths: an alias
    // minimum of -12.5 is stored as -12500.
    b.InsertInt32(SEN_RANGE_MIN, s.RangeMin);
    b.InsertInt32(SEN_RANGE_MAX, s.RangeMax);
    b.InsertInt32(SEN_PARAM1, thousandths(s.READ.dParam1));
    b.InsertInt32(SEN_AI_ALIAS_MIN, thousandths(s.READ.dRangeMin));
    b.InsertInt32(SEN_AI_ALIAS_MAX, thousandths(s.READ.dRangeMax));
    b.InsertUInt8(SEN_LEN, uint8_t(s.READ.iLen));
    b.InsertUInt8(SEN_PREC, uint8_t(s.READ.iPrec));
    b.InsertAnsiString(SEN_AI_ALIAS_UNIT, SEN_SHORT_TEXT_LEN, s.READ.sAliasUnit);
    b.InsertAnsiString(SEN_ALIAS, SEN_ALIAS_LEN, s.READ.sAlias);
}

void WDL_SenPBToBlock(int channel, int running, const TSenWDL& s, TVLBytes& b)
{
    b.SetBufferSize(SEN_BLOCK);
    b.Clear();
    senHeadToBlock(channel, running, s.UnitID, s, b);
    b.InsertInt32(SEN_DIGITS, s.Digits);
    b.InsertInt32(SEN_RANGE_MIN, s.RangeMin);
    b.InsertInt32(SEN_RANGE_MAX, s.RangeMax);
    b.InsertInt32(SEN_PARAM1, thousandths(s.READ.dParam1));
    b.InsertInt32(SEN_PB_PARAM2, thousandths(s.READ.dParam2));
    b.InsertUInt8(SEN_PB_PARAM_UNIT, uint8_t(s.READ.iParamUnitID));
    // The parameter unit is stored twice; WDL_BlockToSenPB uses the first copy only.
    b.InsertUInt8(SEN_PB_PARAM_UNIT_AGAIN, uint8_t(s.READ.iParamUnitID));
    b.InsertUInt8(SEN_PB_VIEW_UNIT, uint8_t(s.READ.iUnitID));
    b.InsertUInt8(SEN_LEN, uint8_t(s.READ.iLen));
    b.InsertUInt8(SEN_PREC, uint8_t(s.READ.iPrec));
    b.InsertAnsiString(SEN_ALIAS, SEN_ALIAS_LEN, s.READ.sAlias);
}

void WDL_BlockToSenDI(const TVLBytes& b, int input, TSenWDL& s)
{
    blockToSenHead(b, s);
    s.Group = WDL_GROUP_DI;
    s.GroupIdx = input;
    s.Digits = 1;
    s.READ.sAliasOFF = textAt(b, SEN_DI_OFF_TEXT, SEN_SHORT_TEXT_LEN);
    s.READ.sAliasON = textAt(b, SEN_DI_ON_TEXT, SEN_SHORT_TEXT_LEN);
    s.READ.sAlias = textAt(b, SEN_ALIAS, SEN_ALIAS_LEN);
}

void WDL_BlockToSenAI(const TVLBytes& b, int input, TSenWDL& s)
{
    blockToSenHead(b, s);
    s.UnitID = b.GetUInt8(SEN_UNIT);
    s.Digits = b.GetInt32(SEN_DIGITS);
    s.RangeMin = b.GetInt32(SEN_RANGE_MIN);
    s.RangeMax = b.GetInt32(SEN_RANGE_MAX);
    s.READ.dParam1 = b.GetInt32(SEN_PARAM1) / 1000.0;
    s.READ.dRangeMin = b.GetInt32(SEN_AI_ALIAS_MIN) / 1000.0;
    s.READ.dRangeMax = b.GetInt32(SEN_AI_ALIAS_MAX) / 1000.0;
    s.READ.iLen = b.GetUInt8(SEN_LEN);
    s.READ.iPrec = b.GetUInt8(SEN_PREC);
    s.READ.sAliasUnit = textAt(b, SEN_AI_ALIAS_UNIT, SEN_SHORT_TEXT_LEN);
    s.READ.sAlias = textAt(b, SEN_ALIAS, SEN_ALIAS_LEN);
    s.Group = WDL_GROUP_AI;
    s.GroupIdx = input;
    // Called last, when unit, digits and range from the block are in place.
    s.CalcFactor();
}

void WDL_BlockToSenPB(const TVLBytes& b, int port, int channel, const TPbWDL& pb, TSenWDL& s)
{
    blockToSenHead(b, s);
    s.UnitID = b.GetUInt8(SEN_UNIT);
    s.Digits = b.GetInt32(SEN_DIGITS);
    s.RangeMin = b.GetInt32(SEN_RANGE_MIN);
    s.RangeMax = b.GetInt32(SEN_RANGE_MAX);
    s.READ.dParam1 = b.GetInt32(SEN_PARAM1) / 1000.0;
    s.READ.dParam2 = b.GetInt32(SEN_PB_PARAM2) / 1000.0;
    s.READ.iParamUnitID = b.GetUInt8(SEN_PB_PARAM_UNIT);
    // Not stored on its own: a parameter unit of 0 stands for no parameter, so a parameter written
    // with unit 0 reads back as absent.
    s.READ.bParamExist = s.READ.iParamUnitID != 0;
    s.READ.iUnitID = b.GetUInt8(SEN_PB_VIEW_UNIT);
    s.READ.iLen = b.GetUInt8(SEN_LEN);
    s.READ.iPrec = b.GetUInt8(SEN_PREC);
    s.READ.sAlias = textAt(b, SEN_ALIAS, SEN_ALIAS_LEN);
    s.Group = WDL_GROUP_PB;
    // For a probe channel the group index is the port and the channel goes into the sub-index,
    // unlike the inputs, where the group index is the input itself.
    s.GroupIdx = port;
    s.GroupSubIdx = channel;
    // When the port does not define the value, the channel keeps what it held before, so the
    // caller should pass a fresh channel.
    if (pb.IsROKDefined())
        s.READ.dROK = pb.READ.ROKInBaseUnit;
    if (pb.IsGOKDefined())
        s.READ.dGOK = pb.READ.GOKInBaseUnit;
    s.CalcFactor();
}
