/*
 * Holds a data logger's state in memory: digital and analog inputs, probe ports with their
 * channels, and control programs. It converts between that state, the device file and the stored
 * data records. The masks in READ, the counts in MAIN and the ports' channel counts together
 * decide what a record contains, and the size, offset, packing and unpacking methods walk them in
 * one order: digital words, analog inputs, port channels. ReadFromFile therefore sets counts and
 * ports first and derives record flags and value positions last. The minimum and maximum scans
 * fill the channels' ranges and keep the last complete result for reuse.
 */
#include "VLTarget_WDLV2.h"

#include <algorithm>
#include <vector>

#include "VLBytes.h"
#include "VLDecl.h"
#include "VLFileTools.h"
#include "VLFileIO.h"
#include "VLFiles_WDLV2.h"
#include "VLString.h"
#include "VLPieces.h"
#include "VLWordExtremes.h"

namespace {

// Counts may exceed the fixed slot arrays or be negative, so they pass through here before they
// serve as loop bounds: with 8 slots, 12 gives 8 and -1 gives 0.
int bounded(int count, int max)
{
    return std::clamp(count, 0, max);
}

// The range test comes before the shift because shifting a 32-bit value by 32 or more, or by a
// negative count, is undefined in C++.
bool bit(uint32_t mask, int i)
{
    return i >= 0 && i < 32 && ((mask >> i) & 1u) != 0;
}

// Saturates instead of wrapping: -5 becomes 0 and 70000 becomes 65535, where a plain cast would
// give 4464 for the latter.
uint16_t asWord(int value)
{
    return uint16_t(std::clamp(value, 0, 0xFFFF));
}

// Little-endian, whatever the host's byte order: bytes 34 12 (hex) give 0x1234. The cast to
// uint8_t keeps a byte of 0x80 or more from being sign-extended where char is signed.
uint16_t u16At(const char* p)
{
    return uint16_t(uint8_t(p[0]) | uint16_t(uint8_t(p[1])) << 8);
}

// Each byte is widened to 32 bits before its shift, so a top byte of 0x80 or more does not shift
// into the sign bit of an int.
uint32_t u32At(const char* p)
{
    return uint32_t(uint8_t(p[0])) | uint32_t(uint8_t(p[1])) << 8 | uint32_t(uint8_t(p[2])) << 16 |
           uint32_t(uint8_t(p[3])) << 24;
}

}  // namespace

TVLTarget_WDLV2::TVLTarget_WDLV2(QObject* owner) : QObject(owner)
{
    InitWDL();
}

TVLTarget_WDLV2::~TVLTarget_WDLV2() = default;

// Resets identity, paths, times, status and the control programs. The DI, AI and PB channels, the
// recording masks and READ.iNumOfCtrl are not touched here; ReadFromFile clears the channels
// separately, after its checks.
void TVLTarget_WDLV2::InitWDL()
{
    MAIN.iTypeID = 0;
    MAIN.iSerialID = 0;
    MAIN.sVersion.clear();
    MAIN.sOSVersion.clear();
    MAIN.sNameID.clear();
    MAIN.i64WinConID = 0;
    MAIN.iNumOfAI = 0;
    MAIN.iNumOfDI = 0;
    MAIN.iNumOfPB = 0;
    MAIN.iNumOfAO = 0;
    MAIN.iNumOfDO = 0;
    MAIN.bCanDoXL = false;
    MAIN.bCanDoFSP = false;
    MAIN.bV3xx = false;
    MAIN.bCanDoAO = false;
    MAIN.bCanDoDO = false;
    MAIN.iMaxPCtoWDLPktSize = WDL_DEFAULT_PKT_SIZE;
    MAIN.iMaxWDLtoPCPktSize = WDL_DEFAULT_PKT_SIZE;
    // Each path part ends in a backslash, so the parts can be joined by plain concatenation; keep
    // that when changing one.
    MAIN.sFLASH = "\\CompactFlash\\";
    MAIN.sROOT = "wdl\\";
    MAIN.sBIN = "bin\\";
    MAIN.sREC = "rec\\";
    MAIN.sLOG = "log\\";
    MAIN.sUSR = "usr\\";
    MODEM.sPIN.Clear();
    MODEM.bUseModem = false;
    MODEM.bUsePIN = false;
    TIME = TTimesWDL();
    STATUS = TStatusWDL();
    for (TControlWDL& c : READ.CTRL) {
        c.iOptions = 0;
        c.Name.clear();
        c.Start = 0;
        c.Stop = 0;
        c.DELTA = 0;
    }
    PB_BAK.fill(false);
}

// ---- Names of the probe ports ----

namespace {

// The pieces from which the three port name methods below build their texts; they differ only in
// how they join them and in what they say when a piece is empty.
struct TPortNameParts {
    QString n;      // "[1]"
    QString name;   // empty when the port has none
    QString probe;  // "TYPE #SERIAL", empty without a probe
};

// Returns false and leaves parts as it was for a port outside the slots. Ports count from 0 in the
// code but from 1 on display, so port 0 becomes "[1]".
bool portNameParts(const std::array<TPbWDL, WDL_MAX_PB>& pb, int port, TPortNameParts& parts)
{
    if (port < 0 || port >= WDL_MAX_PB)
        return false;
    const TPbWDL& p = pb[size_t(port)];
    parts.n = QStringLiteral("[%1]").arg(port + 1);
    parts.name = CP_ToUnicode(p.READ.Name);
    // Type ID 0 means that no probe is known at the port, so probe stays empty and the callers
    // choose their wording for a port without contact.
    if (p.iTypeID != 0)
        parts.probe = STR_Type(p.iTypeID) + QStringLiteral(" #") + QString::number(p.iSerialID);
    return true;
}

}  // namespace

// Short form: a port with its own name shows that name and leaves the probe out, as in "[1] Name";
// without a name the probe stands in its place. Only a missing probe adds the contact note.
QString TVLTarget_WDLV2::GetNameOfPBi8144(int port) const
{
    TPortNameParts p;
    if (!portNameParts(PB, port, p))
        return QString();
    if (!p.name.isEmpty())
        return p.n + u' ' + p.name + (p.probe.isEmpty() ? QStringLiteral(" kein Kontakt") : QString());
    return p.n + u' ' + (p.probe.isEmpty() ? QStringLiteral("kein Kontakt") : p.probe);
}

// Long form: shows the name and the probe together, "[1] Name (TYPE #SERIAL)", and puts "Sonde"
// before the probe only when there is no name.
QString TVLTarget_WDLV2::GetFullNameOfPBi8144(int port) const
{
    TPortNameParts p;
    if (!portNameParts(PB, port, p))
        return QString();
    if (!p.name.isEmpty())
        return p.n + u' ' + p.name +
               (p.probe.isEmpty() ? QStringLiteral(" (kein Kontakt)") : QStringLiteral(" (") + p.probe + u')');
    return p.n + (p.probe.isEmpty() ? QStringLiteral(" (kein Kontakt)") : QStringLiteral(" (Sonde ") + p.probe + u')');
}

// Two-line form: the probe goes on a second line after a CR LF. Unlike the other two forms it says
// nothing about a missing probe, so the text is then just the number and any name.
QString TVLTarget_WDLV2::GetMainPageNameOfPBi8144(int port) const
{
    TPortNameParts p;
    if (!portNameParts(PB, port, p))
        return QString();
    QString s = p.n;
    if (!p.name.isEmpty())
        s += u' ' + p.name;
    if (!p.probe.isEmpty())
        s += QStringLiteral("\r\nSonde ") + p.probe;
    return s;
}

// ---- Channels ----

TSenWDL* TVLTarget_WDLV2::GetSensorByGroup(int group, int groupIdx, int groupSubIdx)
{
    // The limits are those of the slot arrays, not of the channels present, so a valid pointer may
    // belong to an unused slot. The pointer leads into this object's own arrays: the caller must
    // not delete it or keep it beyond the model's life. groupSubIdx matters only for probe ports.
    switch (group) {
    case WDL_GROUP_AI: return groupIdx >= 0 && groupIdx < WDL_MAX_AI ? &AI[size_t(groupIdx)] : nullptr;
    case WDL_GROUP_DI: return groupIdx >= 0 && groupIdx < WDL_MAX_DI ? &DI[size_t(groupIdx)] : nullptr;
    case WDL_GROUP_PB:
        if (groupIdx < 0 || groupIdx >= WDL_MAX_PB || groupSubIdx < 0 || groupSubIdx >= WDL_MAX_SEN_PB)
            return nullptr;
        return &PB[size_t(groupIdx)].SEN[size_t(groupSubIdx)];
    default: return nullptr;
    }
}

// Derives the effective times from the programmed ones, which stay unchanged. TIME.First must be
// set before the call, since the first program may take its start from it.
void TVLTarget_WDLV2::CalculateCtrlTimes()
{
    const int n = bounded(READ.iNumOfCtrl, MAX_CONTROL_WDL);
    for (int i = 0; i < n; ++i) {
        TControlWDL& c = READ.CTRL[size_t(i)];
        c.StopIs = c.Stop;
        if (i >= 1) {
            TControlWDL& prev = READ.CTRL[size_t(i - 1)];
            // An open-ended program ends just before its successor begins: with the next Start at
            // 5000, StopIs becomes 4999. A successor with Start 0 gives no such limit, so the open
            // end stays. The last program has no successor and keeps its Stop.
            if (prev.Stop == WDL_CTRL_OPEN_END && c.Start != 0)
                prev.StopIs = c.Start - 1;
        }
        c.StartIs = c.Start;
    }
    // A first program without a start time of its own counts as running from the first recorded
    // time.
    if (READ.CTRL[0].StartIs == 0)
        READ.CTRL[0].StartIs = TIME.First;
}

int TVLTarget_WDLV2::NumOfAI() const
{
    return bounded(MAIN.iNumOfAI, WDL_MAX_AI);
}

int TVLTarget_WDLV2::NumOfDI() const
{
    return bounded(MAIN.iNumOfDI, WDL_MAX_DI);
}

int TVLTarget_WDLV2::NumOfPB() const
{
    return bounded(MAIN.iNumOfPB, WDL_MAX_PB);
}

int TVLTarget_WDLV2::NumOfDIWords() const
{
    // The logger stores the input bits only when it has inputs and records any; the
    // whole mask counts, inputs 16-31 included.
    if (NumOfDI() == 0 || READ.iMaskDI == 0)
        return 0;
    // The number of inputs present decides the width, not which of them are recorded: 16 inputs
    // take one word and 17 take two, even if only input 0 is in the mask.
    return NumOfDI() <= 16 ? 1 : 2;
}

bool TVLTarget_WDLV2::IsRecAI(int i) const
{
    return i >= 0 && i < NumOfAI() && bit(READ.iMaskAI, i);
}

bool TVLTarget_WDLV2::IsRecDI(int i) const
{
    return i >= 0 && i < NumOfDI() && bit(READ.iMaskDI, i);
}

// A port whose mask bit is set but which has no channels counts as not recorded, because it adds
// nothing to the record. The port range is tested first, as it guards the array access at the end.
bool TVLTarget_WDLV2::IsRecPB(int port) const
{
    return port >= 0 && port < NumOfPB() && bit(READ.iMaskPB, port) && PB[size_t(port)].UsedSen() > 0;
}

// Bytes of one record without its 4-byte time. Example: 20 inputs with some recorded take 4 bytes,
// 2 recorded analog inputs 4, and a recorded port with 3 channels 6, together 14.
int TVLTarget_WDLV2::CalcRecSize() const
{
    int size = 2 * NumOfDIWords();
    for (int i = 0; i < NumOfAI(); ++i)
        if (IsRecAI(i))
            size += 2;
    for (int p = 0; p < NumOfPB(); ++p)
        if (IsRecPB(p))
            size += 2 * PB[size_t(p)].UsedSen();
    return size;
}

// Counts the channels present, recorded or not; SaveToFile writes a block for each of them and
// passes this number on for the new file.
int TVLTarget_WDLV2::CalcNumOfSen() const
{
    return NumOfDI() + NumOfAI() + CalcNumOfSenPB();
}

int TVLTarget_WDLV2::CalcNumOfUsedPB() const
{
    int n = 0;
    for (int p = 0; p < NumOfPB(); ++p)
        if (PB[size_t(p)].UsedSen() > 0)
            ++n;
    return n;
}

int TVLTarget_WDLV2::CalcNumOfSenPB() const
{
    int n = 0;
    for (int p = 0; p < NumOfPB(); ++p)
        n += PB[size_t(p)].UsedSen();
    return n;
}

// Turns the version into a number that can be compared by size: "V3.04.12" gives 3 * 10000 + 4 *
// 100 + 12 = 30412. Text of another form gives 0, which sorts below every other result.
int TVLTarget_WDLV2::GetVersionInt(const AnsiString& version)
{
    // Exactly "V" digit "." digit digit "." digit digit.
    const AnsiString v = version.trimmed();
    if (v.size() != 8 || (v[0] != 'V' && v[0] != 'v') || v[2] != '.' || v[5] != '.')
        return 0;
    auto digit = [&v](int i, int& d) {
        if (v[i] < '0' || v[i] > '9')
            return false;
        d = v[i] - '0';
        return true;
    };
    int x = 0, y1 = 0, y2 = 0, z1 = 0, z2 = 0;
    if (!digit(1, x) || !digit(3, y1) || !digit(4, y2) || !digit(6, z1) || !digit(7, z2))
        return 0;
    return x * 10000 + (y1 * 10 + y2) * 100 + z1 * 10 + z2;
}

// Bit i belongs to input i. Inputs that are present get their value whether they are recorded or
// not.
void TVLTarget_WDLV2::AssignValueDI(uint32_t bits)
{
    for (int i = 0; i < NumOfDI(); ++i)
        DI[size_t(i)].ValueDig = bit(bits, i) ? 1 : 0;
}

// ---- Records ----

void TVLTarget_WDLV2::AssignRecStatusToSen()
{
    // The loop covers all slots, not just those present, so that a slot beyond the current count
    // loses a flag left from an earlier set-up; IsRecDI is false there.
    for (int i = 0; i < WDL_MAX_DI; ++i)
        DI[size_t(i)].IsRec = IsRecDI(i);
    for (int i = 0; i < WDL_MAX_AI; ++i)
        AI[size_t(i)].IsRec = IsRecAI(i);
    for (int p = 0; p < NumOfPB(); ++p) {
        TPbWDL& pb = PB[size_t(p)];
        if (pb.UsedSen() == 0)
            continue;
        pb.IsRec = IsRecPB(p);
        // A port is recorded whole or not at all, so its channels share its flag.
        for (int c = 0; c < pb.UsedSen(); ++c)
            pb.SEN[size_t(c)].IsRec = pb.IsRec;
    }
}

// Gives each recorded channel the index of its 16-bit word in the packed record. Example: with 20
// inputs, analog inputs 0 and 3 and one port of 3 channels recorded, the digital words take 0 and
// 1, the analog inputs 2 and 3, the port 4 to 6. ActualToValueRecPacked must count in the same
// way.
void TVLTarget_WDLV2::AssignValueOfsToSen()
{
    // Inputs share words, so several have the same index: recorded inputs 0-15 point to word 0,
    // the others to word 1.
    for (int i = 0; i < WDL_MAX_DI; ++i)
        DI[size_t(i)].ValueOffset = IsRecDI(i) ? TPackedValueIdx(i < 16 ? 0 : 1) : TPackedValueIdx();
    int k = NumOfDIWords();
    for (int i = 0; i < WDL_MAX_AI; ++i)
        AI[size_t(i)].ValueOffset = IsRecAI(i) ? TPackedValueIdx(k++) : TPackedValueIdx();
    for (int p = 0; p < NumOfPB(); ++p) {
        TPbWDL& pb = PB[size_t(p)];
        if (pb.UsedSen() == 0)
            continue;
        if (IsRecPB(p)) {
            pb.ValueOffset = TPackedValueIdx(k);
            for (int c = 0; c < pb.UsedSen(); ++c)
                pb.SEN[size_t(c)].ValueOffset = TPackedValueIdx(k++);
        } else {
            pb.ValueOffset = TPackedValueIdx();
            for (int c = 0; c < pb.UsedSen(); ++c)
                pb.SEN[size_t(c)].ValueOffset = TPackedValueIdx();
        }
    }
}

// Unpacks one record into single values in the order DI, AI, PB. False means that the record ended
// early; rec then holds the values read up to that point. Bytes behind the last expected value are
// ignored.
bool TVLTarget_WDLV2::ByteArrToValueRec(QByteArrayView record, TValueRecWDL& rec) const
{
    rec = TValueRecWDL();
    const char* d = record.data();
    const qsizetype len = record.size();
    if (len < 4)
        return false;
    rec.Time = u32At(d);
    qsizetype pos = 4;
    auto append = [&rec](int32_t v) {
        // 32 + 32 + 64 values at most; the array holds 128.
        if (rec.NumOfValues < WDL_MAX_VALUES)
            rec.Value[size_t(rec.NumOfValues++)] = v;
    };
    // The counts and masks are taken once: the exports unpack every record of a file.
    const int words = NumOfDIWords();
    if (words > 0) {
        if (pos + 2 * words > len)
            return false;
        const uint32_t bits = words == 1 ? u16At(d + pos) : u32At(d + pos);
        pos += 2 * words;
        const int numDI = NumOfDI();
        // Each recorded input becomes a value of its own, 0 or 1, so positions in Value differ
        // from the word indexes of AssignValueOfsToSen. Inputs that are not recorded are skipped,
        // though their bits are in the word.
        for (int i = 0; i < numDI; ++i)
            if (bit(READ.iMaskDI, i))
                append(bit(bits, i) ? 1 : 0);
    }
    const int numAI = NumOfAI();
    for (int i = 0; i < numAI; ++i) {
        if (!bit(READ.iMaskAI, i))
            continue;
        if (pos + 2 > len)
            return false;
        append(u16At(d + pos));
        pos += 2;
    }
    const int numPB = NumOfPB();
    for (int p = 0; p < numPB; ++p) {
        if (!bit(READ.iMaskPB, p))
            continue;
        const int channels = PB[size_t(p)].UsedSen();
        for (int c = 0; c < channels; ++c) {
            if (pos + 2 > len)
                return false;
            append(u16At(d + pos));
            pos += 2;
        }
    }
    return true;
}

// Builds a record from the current values as if it had just been stored. The digital words carry
// the status bits unmasked, unrecorded inputs included, while analog and port values are limited
// to 16 bits by asWord.
void TVLTarget_WDLV2::ActualToValueRecPacked(TValueRecWDLPacked& rec) const
{
    rec = TValueRecWDLPacked();
    rec.Time = uint32_t(TIME.Actual);
    // The same layout as AssignValueOfsToSen gives the channels.
    int k = 0;
    const int words = NumOfDIWords();
    if (words >= 1)
        rec.Set(TPackedValueIdx(k++), uint16_t(STATUS.iValueDI & 0xFFFF));
    if (words >= 2)
        rec.Set(TPackedValueIdx(k++), uint16_t(STATUS.iValueDI >> 16));
    for (int i = 0; i < NumOfAI(); ++i)
        if (IsRecAI(i))
            rec.Set(TPackedValueIdx(k++), asWord(AI[size_t(i)].ValueDig));
    for (int p = 0; p < NumOfPB(); ++p)
        if (IsRecPB(p))
            for (int c = 0; c < PB[size_t(p)].UsedSen(); ++c)
                rec.Set(TPackedValueIdx(k++), asWord(PB[size_t(p)].SEN[size_t(c)].ValueDig));
}

// Resets the ranges of all slots and returns the channels that a scan has to fill. Digital inputs
// have the fixed range 0 to 1 and are not scanned. The pointers lead into AI and PB and serve only
// the running scan.
std::vector<TSenWDL*> TVLTarget_WDLV2::clearRanges()
{
    for (TSenWDL& s : DI) {
        s.READ.iMin = 0;
        s.READ.iMax = 1;
    }
    for (TSenWDL& s : AI) {
        // The minimum starts at ERR_VALUE and the maximum at 0; a channel that is not added to the
        // list below keeps this pair.
        s.READ.iMin = ERR_VALUE;
        s.READ.iMax = 0;
    }
    for (TPbWDL& pb : PB)
        for (TSenWDL& s : pb.SEN) {
            s.READ.iMin = ERR_VALUE;
            s.READ.iMax = 0;
        }

    std::vector<TSenWDL*> sensors;
    // A record of 4 bytes or fewer has room for no more than the time, so there is nothing to
    // scan.
    const int recSize = READ.iRecSizeWithT;
    if (recSize <= 4)
        return sensors;
    // A value is taken only when it lies wholly inside the record behind the time: the
    // offsets come from the device file, the record size from its header.
    auto add = [&](TSenWDL& s) {
        // With a record of 10 bytes, offset 8 is the last that fits, since 8 + 2 = 10; offset 9
        // would reach into the next record.
        if (s.ByteOffset >= 4 && s.ByteOffset + 2 <= recSize)
            sensors.push_back(&s);
    };
    for (int i = 0; i < NumOfAI(); ++i)
        add(AI[size_t(i)]);
    for (int p = 0; p < NumOfPB(); ++p) {
        if (!IsRecPB(p))
            continue;
        TPbWDL& pb = PB[size_t(p)];
        for (int c = 0; c < pb.UsedSen(); ++c)
            add(pb.SEN[size_t(c)]);
    }
    return sensors;
}

// Entry k of lo and hi belongs to sensors[k], so both must be at least as long as the list and in
// the same order.
void TVLTarget_WDLV2::setRanges(const std::vector<TSenWDL*>& sensors, const std::vector<int>& lo,
                                const std::vector<int>& hi)
{
    for (size_t k = 0; k < sensors.size(); ++k) {
        sensors[k]->READ.iMin = lo[k];
        sensors[k]->READ.iMax = hi[k];
    }
}

namespace {

// Keeps the order of the list, which is what lets setRanges match results to channels by position.
std::vector<int> offsetsOf(const std::vector<TSenWDL*>& sensors)
{
    std::vector<int> offsets;
    for (const TSenWDL* s : sensors)
        offsets.push_back(s->ByteOffset);
    return offsets;
}

}  // namespace

// Fills the ranges from the data file, or from the kept result when path, stamp, record size and
// offsets all match. The offsets are part of the key because a changed selection of channels reads
// other bytes from the same file.
void TVLTarget_WDLV2::FindMinAndMaxValues(const QString& path)
{
    const std::vector<TSenWDL*> sensors = clearRanges();
    if (sensors.empty())
        return;
    const std::vector<int> offsets = offsetsOf(sensors);
    const QString file = VL_ResolvePath(path);
    const int recSize = READ.iRecSizeWithT;
    // The graph's build and the viewer's load and refresh ask for the ranges of the same
    // file. The stamp is taken before the file is read, so that a file written during
    // the scan is read again next time.
    const TVLFileStamp stamp = VL_FileStamp(file);
    TRangesFound& f = fRangesFound;
    // A stamp with a negative size is neither matched here nor kept below, so such a file is
    // scanned on every call.
    if (stamp.Size >= 0 && !f.Path.isEmpty() && f.Path == file && f.Stamp == stamp && f.RecSize == recSize &&
        f.Offsets == offsets) {
        setRanges(sensors, f.Lo, f.Hi);
        return;
    }
    // Dropped before the scan, so that an incomplete scan leaves nothing behind that a later call
    // could match.
    f = TRangesFound();
    std::vector<int> lo, hi;
    const bool whole = VLScanWordExtremes(file, recSize, offsets, ERR_VALUE, lo, hi);
    setRanges(sensors, lo, hi);
    // What an incomplete scan found is shown in the channels but not kept, so the next call scans
    // again.
    if (whole && stamp.Size >= 0)
        f = {file, stamp, recSize, offsets, lo, hi};
}

// Example: values of 14 bytes need a stored size of 18. If nothing is recorded there is nothing to
// compare, and any size passes.
bool TVLTarget_WDLV2::RecSizeFits() const
{
    const int values = CalcRecSize();
    return values == 0 || READ.iRecSizeWithT == 4 + values;
}

// Validates the file and finds the ranges in the same pass: the callback receives the runs of
// records while ValidateFileV6 goes through them. The result is what ValidateFileV6 returns, or 0
// when validation was skipped.
qint32 TVLTarget_WDLV2::ValidateAndFindMinAndMaxValues(const QString& path)
{
    const QString file = VL_ResolvePath(path);
    const int recSize = READ.iRecSizeWithT;
    // Validation works in steps of the record size and may change the file, so a size that does
    // not agree with the channels leads to a scan only.
    if (!RecSizeFits()) {
        FindMinAndMaxValues(file);
        return 0;
    }
    const std::vector<TSenWDL*> sensors = clearRanges();
    // Without channels to scan the file is still validated; only the ranges are left out.
    if (sensors.empty())
        return ValidateFileV6(file, recSize);
    const std::vector<int> offsets = offsetsOf(sensors);
    fRangesFound = TRangesFound();
    const TVLFileStamp stamp = VL_FileStamp(file);
    TVLWordExtremes scan(recSize, offsets, ERR_VALUE);
    // One accumulator per piece, each a copy of the empty scan, so that runs of different pieces
    // do not share state. They are joined once validation has returned.
    std::vector<TVLWordExtremes> pieces(size_t(VL_MAX_PIECES), scan);
    bool whole = false;
    const qint32 rejected = ValidateFileV6(
        file, recSize, [&](int piece, const uchar* run, int count) { pieces[size_t(piece)].Fold(run, count); },
        whole);
    for (const TVLWordExtremes& piece : pieces)
        scan.Join(piece);
    // A file that was cleaned is scanned as it is now.
    if (!whole || stamp.Size < 0) {
        // The kept result was dropped above, so this call reads the file again instead of
        // returning older ranges.
        FindMinAndMaxValues(file);
        return rejected;
    }
    std::vector<int> lo, hi;
    scan.Finish(file, lo, hi);
    setRanges(sensors, lo, hi);
    fRangesFound = {file, stamp, recSize, offsets, lo, hi};
    return rejected;
}

// Finds the n-th recorded analog input, counting from 0: with inputs 1 and 4 recorded, n = 1 gives
// 4 and n = 2 gives -1. n drops only at recorded inputs, because the decrement stands behind the
// && and is skipped for the others.
int TVLTarget_WDLV2::FindNextRecAI(int n) const
{
    if (n < 0)
        return -1;
    for (int i = 0; i < NumOfAI(); ++i)
        if (IsRecAI(i) && n-- == 0)
            return i;
    return -1;
}

int TVLTarget_WDLV2::FindNextRecDI(int n) const
{
    if (n < 0)
        return -1;
    for (int i = 0; i < NumOfDI(); ++i)
        if (IsRecDI(i) && n-- == 0)
            return i;
    return -1;
}

// ---- Device file ----

int TVLTarget_WDLV2::CalcDEVOffsetSenDI() const
{
    return CalcDEVOffsetPB() + WDLFILE_BUFSIZE_PB_V6 * NumOfPB();
}

int TVLTarget_WDLV2::CalcOffsetSenAI() const
{
    return CalcDEVOffsetSenDI() + WDLFILE_BUFSIZE_SN_V6 * NumOfDI();
}

int TVLTarget_WDLV2::CalcOffsetSenPB() const
{
    return CalcOffsetSenAI() + WDLFILE_BUFSIZE_SN_V6 * NumOfAI();
}

// Ports may have different numbers of channels, so the blocks of the ports before this one are
// added up. A port number above the count gives the end of the last block.
int TVLTarget_WDLV2::CalcOffsetOfSenOfPB(int port) const
{
    int offset = CalcOffsetSenPB();
    for (int p = 0; p < std::min(port, NumOfPB()); ++p)
        offset += WDLFILE_BUFSIZE_SN_V6 * PB[size_t(p)].UsedSen();
    return offset;
}

// Writes the blocks in exactly the order in which the offset methods lay them out; a block added
// or moved here needs the same change there, or the offsets passed to MakeNewFile no longer match
// the content.
bool TVLTarget_WDLV2::SaveToFile()
{
    if (!fFileDEV)
        return false;
    // Written whole beside the old file and put in its place only when every block was
    // written, so a failed save leaves the old device file as it was.
    if (!fFileDEV->MakeNewFile(MAIN.iTypeID, MAIN.iSerialID, CalcNumOfSen(), CalcRecSize(), CalcDEVOffsetPB(),
                               CalcDEVOffsetSenDI(), CalcOffsetSenAI(), CalcOffsetSenPB()))
        return false;
    TVLBytes b;
    bool ok = true;
    // After the first failure ok stays false and the && skips further writes, so the loops can run
    // on and the result is tested once at the end.
    auto append = [this, &b, &ok]() {
        ok = ok && fFileDEV->AddBufferByPointer(b.GetBufferSize(), b.GetBufferData().constData());
    };
    WDL_MainToBlock(*this, b);
    append();
    for (int p = 0; p < NumOfPB(); ++p) {
        WDL_PortToBlock(p, PB[size_t(p)], CalcOffsetOfSenOfPB(p), b);
        append();
    }
    // The running number continues across digital inputs, analog inputs and port channels, while
    // the first argument of each call restarts within its group or port.
    int running = 0;
    for (int i = 0; i < NumOfDI(); ++i) {
        WDL_SenDIToBlock(i, running++, DI[size_t(i)], b);
        append();
    }
    for (int i = 0; i < NumOfAI(); ++i) {
        WDL_SenAIToBlock(i, running++, AI[size_t(i)], b);
        append();
    }
    for (int p = 0; p < NumOfPB(); ++p)
        for (int c = 0; c < PB[size_t(p)].UsedSen(); ++c) {
            WDL_SenPBToBlock(c, running++, PB[size_t(p)].SEN[size_t(c)], b);
            append();
        }
    if (!ok) {
        fFileDEV->CancelNewFile();
        return false;
    }
    return fFileDEV->CommitNewFile();
}

namespace {

// What a file read replaces: the channel, its read side and the port's read side; the
// operator's write side stays. The read side goes whole, well heights included: a channel
// keeps them through Clear, and a port whose new file defines none must not show the
// heights of the recording read before it.
void clearForRead(TSenWDL& s)
{
    const TSenWDLParam w = s.WRITE;
    s.Clear();
    s.READ = TSenWDLParam();
    s.WRITE = w;
}

void clearForRead(TPbWDL& pb)
{
    const TPbWDLParam w = pb.WRITE;
    pb.Clear();
    pb.WRITE = w;
    for (TSenWDL& s : pb.SEN)
        clearForRead(s);
}

// Header fields the model reads itself.
constexpr uint16_t HEADER_TYPE = 16;
// Byte positions in the file header: the type is read as one byte, the serial number as two.
constexpr uint16_t HEADER_SERIAL = 18;

}  // namespace

// Works in two stages: counts and port blocks are checked first, and only then are the channels
// cleared and filled. False means that the file was refused; the return value does not tell of
// single port or channel blocks that could not be read, which are skipped.
bool TVLTarget_WDLV2::ReadFromFile(const QString& path)
{
    if (!fFileDEV)
        return false;
    fFileDEV->SetPath(path);
    if (!fFileDEV->IsValid())
        return false;
    InitWDL();
    if (!fFileDEV->Init())
        return false;

    int got = 0;
    TVLBytes head(WDL_DEV_MAIN_OFFSET + WDL_DEV_MAIN_SIZE);
    if (fFileDEV->ReadBuffer(0, head.GetBufferSize(), head, got) == -2)
        return false;
    TVLBytes mainBlock(WDL_DEV_MAIN_SIZE);
    mainBlock.FromBytes(head, WDL_DEV_MAIN_OFFSET, WDL_DEV_MAIN_SIZE);

    // The counts become loop bounds over fixed slots: a file that claims more than the
    // family has is refused, not read in part.
    const TWDLDevCounts counts = WDL_CountsOfMainBlock(mainBlock);
    if (counts.iNumOfDI > WDL_MAX_DI || counts.iNumOfAI > WDL_MAX_AI || counts.iNumOfPB > WDL_MAX_PB)
        return false;
    std::array<TVLBytes, WDL_MAX_PB> portBlocks;
    std::array<bool, WDL_MAX_PB> portRead{};
    for (int p = 0; p < counts.iNumOfPB; ++p) {
        TVLBytes& pb = portBlocks[size_t(p)];
        pb.SetBufferSize(WDLFILE_BUFSIZE_PB_V6);
        portRead[size_t(p)] = fFileDEV->GetPBBuffer(p, pb) == 0;
        if (!portRead[size_t(p)])
            continue;
        // The block is decoded into a temporary port first, so that a channel count beyond the
        // slots refuses the file before any channel of the model has been cleared.
        TPbWDL probe;
        WDL_BlockToPort(pb, probe);
        if (probe.NumOfSen > WDL_MAX_SEN_PB)
            return false;
    }

    for (TSenWDL& s : DI)
        clearForRead(s);
    for (TSenWDL& s : AI)
        clearForRead(s);
    for (TPbWDL& pb : PB)
        clearForRead(pb);

    quint16 serial = 0, recNo = 0, accessNo = 0;
    SplitFileNameOfDTA(path, serial, recNo, accessNo);
    // The recording counter is taken from the file name, so a renamed file gives a different one.
    READ.iRecCounter = recNo;
    // The serial number from the header, which holds all 16 bits; the name has the low 12.
    MAIN.iTypeID = head.GetUInt8(HEADER_TYPE);
    MAIN.iSerialID = head.GetUInt16(HEADER_SERIAL);
    READ.iRecSizeWithT = fFileDEV->RecSizeWithT();
    READ.iOptions = fFileDEV->Options();
    // InitWDL has set the counts to 0, and the loops below run over NumOfPB, NumOfDI and NumOfAI,
    // so the main block must be decoded before them.
    WDL_BlockToMain(mainBlock, *this);

    TVLBytes b;
    b.SetBufferSize(WDLFILE_BUFSIZE_SN_V6);
    // Ports come before their channels because the port block sets how many channel blocks belong
    // to each port, which the next loop needs.
    for (int p = 0; p < NumOfPB(); ++p)
        if (portRead[size_t(p)])
            WDL_BlockToPort(portBlocks[size_t(p)], PB[size_t(p)]);
    // The channel blocks of the ports follow one another, port by port.
    int k = 0;
    for (int p = 0; p < NumOfPB(); ++p) {
        TPbWDL& pb = PB[size_t(p)];
        // k advances even when a block cannot be read, so the blocks that follow still reach the
        // right channels. With ports of 2 and 3 channels, the second port starts at block 2.
        for (int c = 0; c < pb.UsedSen(); ++c)
            if (fFileDEV->GetSenPBBuffer(k++, b) == 0)
                WDL_BlockToSenPB(b, p, c, pb, pb.SEN[size_t(c)]);
    }
    for (int i = 0; i < NumOfDI(); ++i)
        if (fFileDEV->GetSenDIBuffer(i, b) == 0)
            WDL_BlockToSenDI(b, i, DI[size_t(i)]);
    for (int i = 0; i < NumOfAI(); ++i)
        if (fFileDEV->GetSenAIBuffer(i, b) == 0)
            WDL_BlockToSenAI(b, i, AI[size_t(i)]);

    // Both calls depend on the counts, the masks and the channels of each port, so they come after
    // everything has been decoded.
    AssignRecStatusToSen();
    AssignValueOfsToSen();
    return true;
}
