// Third-generation content-block requests of the simulated logger.
#include "LoggerSimKrv.h"

#include <cmath>

#include "LoggerSimBytes.h"
#include "LoggerSimChannels.h"
#include "LoggerSimStatus.h"
#include "VLNumConv.h"

namespace LoggerSim {

namespace {

// Answers the requests that move channel data as content blocks: HandleKrv picks the handler by
// command, and the handler checks the payload length before it uses the fields. Replies grow in a
// TWriter behind a running offset; each Put helper writes at that offset and advances it, so the
// order of calls is the order of bytes. The write handlers walk the content bits from the lowest
// up and step by block size. They finish their checks before the first change, so a refused write
// leaves the model as it was.
constexpr uint8_t AI_BLOCKS = WDBB_SENSOR_ALL;
constexpr uint8_t DI_BLOCKS = WDBB_SENSOR_BASIC | WDBB_SENSOR_ALIAS | WDBB_SENSOR_VALUE;
constexpr uint8_t PB_BLOCKS = WDBB_SENSOR_ALL;
// The alias bits fill the first byte of an alias block in a reply; in a write the same bits choose
// the fields to change.
constexpr uint8_t AI_ALIAS_BITS = WDBB_ALIAS_NAME | WDBB_ALIAS_UNIT | WDBB_ALIAS_RANGE;
constexpr uint8_t DI_ALIAS_BITS = WDBB_ALIAS_NAME | WDBB_ALIAS_OFF | WDBB_ALIAS_ON;
constexpr uint8_t PB_ALIAS_BITS = WDBB_ALIAS_NAME | WDBB_ALIAS_ROK | WDBB_ALIAS_GOK | WDBB_ALIAS_DENSITY;

// Size of each content block in bit order, for analog and probe channels and for
// digital inputs.
int BlockSize(uint8_t ABit, bool ADigital)
{
    // Expects exactly one content bit. The alias block of a probe port has its own size,
    // KRV_PB_ALIAS_SIZE, so the port code must not ask for that bit here.
    switch (ABit) {
    case WDBB_SENSOR_BASIC: return ADigital ? KRV_DI_BASIC_SIZE : KRV_AI_BASIC_SIZE;
    case WDBB_SENSOR_ALIAS: return ADigital ? KRV_DI_ALIAS_SIZE : KRV_AI_ALIAS_SIZE;
    case WDBB_SENSOR_MEDIAN: return KRV_MEDIAN_SIZE;
    case WDBB_SENSOR_VIEW: return KRV_VIEW_SIZE;
    case WDBB_SENSOR_LIMIT: return KRV_LIMIT_SIZE;
    case WDBB_SENSOR_PARAM: return KRV_PARAM_SIZE;
    case WDBB_SENSOR_VALUE: return KRV_VALUE_SIZE;
    default: return 0;
    }
}

// Scales raw digits linearly into the sensor's range: 5000 of 20000 digits over 0 to 20 gives 5.0.
// The range is subtracted as double, so wide limits cannot overflow an int32_t, and 0 digits gives
// 0.0 instead of a division by zero.
double SensorValue(uint32_t ARaw, int32_t ADigits, int32_t AMin, int32_t AMax)
{
    return ADigits == 0 ? 0.0 : AMin + double(ARaw) * (double(AMax) - AMin) / ADigits;
}

// ---- analog inputs -------------------------------------------------------------

void PutAIBlocks(const TModel& AModel, int AInput, uint8_t AContent, TWriter& AOut, int& AAt)
{
    const TAnalogInput& a = AModel.AI[AInput];
    // Visits the seven bits 1 to 64. The bound also keeps the loop finite: one step past 128 the
    // uint8_t would become 0 and stay there.
    for (uint8_t bit = 1; bit < 128; bit <<= 1) {
        if (!(AContent & bit))
            continue;
        // Each block is built with offsets counted from its own start and then copied to AAt, so
        // its layout does not depend on the blocks before it.
        TWriter b(BlockSize(bit, false));
        switch (bit) {
        case WDBB_SENSOR_BASIC:
            b.PutU8(0, a.TypeID);
            b.PutU8(1, a.SensorID);
            b.PutU8(2, a.UnitID);
            b.PutU8(3, a.UserRights);
            b.PutU16(4, ByteOffsetAI(AModel, AInput));
            b.PutI32(8, a.Digits);
            b.PutSingle(12, float(a.RangeMin));
            b.PutSingle(16, float(a.RangeMax));
            break;
        case WDBB_SENSOR_ALIAS:
            b.PutU8(0, AI_ALIAS_BITS);
            b.PutText(4, 16, a.Alias);
            b.PutText(20, 8, a.AliasUnit);
            b.PutSingle(28, float(a.AliasMin));
            b.PutSingle(32, float(a.AliasMax));
            break;
        case WDBB_SENSOR_MEDIAN: b.PutU8(0, a.Median); break;
        case WDBB_SENSOR_VIEW:
            b.PutU8(0, a.Len);
            b.PutU8(1, a.Prec);
            break;
        case WDBB_SENSOR_VALUE: b.PutU32(0, a.Value); break;
        default: break;  // limits and parameter: none kept
        }
        // Blocks with nothing kept are appended at full size too, because the content byte of the
        // reply announces them and the offsets of later blocks count on them.
        AOut.PutBytes(AAt, b.Data());
        AAt += b.Size();
    }
}

// ---- digital inputs ------------------------------------------------------------

void PutDIBlocks(const TModel& AModel, int AInput, uint8_t AContent, TWriter& AOut, int& AAt)
{
    // Only the basic and alias blocks are written per input; the value is missing here because
    // ReadChannels has already sent the states of all inputs in one word.
    const TDigitalInput& d = AModel.DI[AInput];
    if (AContent & WDBB_SENSOR_BASIC) {
        TWriter b(KRV_DI_BASIC_SIZE);
        b.PutU8(0, d.TypeID);
        b.PutU8(1, d.SensorID);
        // Byte 2 is skipped: it carries the unit in the analog block, and a digital input has
        // none.
        b.PutU8(3, d.UserRights);
        b.PutU16(4, ByteOffsetDI(AModel, AInput));
        AOut.PutBytes(AAt, b.Data());
        AAt += b.Size();
    }
    if (AContent & WDBB_SENSOR_ALIAS) {
        TWriter b(KRV_DI_ALIAS_SIZE);
        b.PutU8(0, DI_ALIAS_BITS);
        b.PutText(4, 16, d.Alias);
        b.PutText(20, 8, d.AliasOff);
        b.PutText(28, 8, d.AliasOn);
        AOut.PutBytes(AAt, b.Data());
        AAt += b.Size();
    }
}

// A channel read: a mask request answers every selected channel, an index request one.
TAnswer ReadChannels(const TModel& AModel, uint8_t ACommand, const QByteArray& APayload)
{
    TReader r(APayload);
    // Four bytes of channel field and one of demanded content are the least a read needs.
    if (r.Size() < 5)
        return TAnswer::Nak();
    const bool digital = ACommand == WDCB_KRV_READ_DI;
    const int count = digital ? int(AModel.DI.size()) : int(AModel.AI.size());
    const uint32_t field = r.U32(0);
    const uint8_t content = uint8_t(r.U8(4) & (digital ? DI_BLOCKS : AI_BLOCKS));
    // The same field is read in two ways: with the basic bit set, 5 selects channels 0 and 2;
    // without it, 5 means channel 5 alone, which is refused when there are only 4.
    const bool maskRequest = r.U8(4) & WDBB_SENSOR_BASIC;
    TWriter w;
    int at;
    if (maskRequest) {
        w.PutU32(0, field);
        w.PutU8(4, content);
        at = 8;
    } else {
        // Only an index can be refused. Mask bits beyond the last channel are ignored, because the
        // loop below ends at count.
        if (field >= uint32_t(count))
            return TAnswer::Nak();
        w.PutU8(0, field);
        w.PutU8(1, content);
        at = 4;
    }
    // Brings the header to its full 8 or 4 bytes, so the reply has the right length even when no
    // block follows.
    w.Resize(at);
    // The state word goes out once, ahead of the channel blocks, and covers the inputs whether
    // they were selected or not.
    if (digital && (content & WDBB_SENSOR_VALUE)) {
        w.PutU32(at, AModel.DIStates());
        at += 4;
    }
    for (int i = 0; i < count; ++i) {
        // The test for 32 comes first because shifting a 32-bit field by 32 or more is undefined;
        // channels from 32 on can only be reached by index.
        const bool selected = maskRequest ? i < 32 && ((field >> i) & 1) : uint32_t(i) == field;
        if (!selected)
            continue;
        if (digital)
            PutDIBlocks(AModel, i, content, w, at);
        else
            PutAIBlocks(AModel, i, content, w, at);
    }
    return TAnswer::Packet(ACommand, w.Data());
}

// The header of a channel write and where its blocks start; false when too short.
bool WriteHeader(const TReader& AIn, int& AAt)
{
    // The callers read bytes 0 to 3 relying on this check.
    if (AIn.Size() < 4)
        return false;
    // A 1 in byte 2 announces 8 more bytes ahead of the blocks. They are stepped over, so the
    // blocks start at 12 instead of 4.
    AAt = 4 + (AIn.U8(2) == 1 ? 8 : 0);
    return true;
}

// Goes over the content bits twice: first to add up the sizes, then to apply the blocks. An analog
// input takes alias, median and view, a digital input the alias only; other blocks are accepted
// and stepped over without a change. Returns false for a short payload or a channel that does not
// exist.
bool WriteChannel(TModel& AModel, uint8_t ACommand, const QByteArray& APayload)
{
    TReader r(APayload);
    int at = 0;
    if (!WriteHeader(r, at))
        return false;
    const bool digital = ACommand == WDCB_KRV_WRITE_DI;
    const int chn = r.U8(0);
    const uint8_t content = r.U8(1);
    if (chn >= (digital ? int(AModel.DI.size()) : int(AModel.AI.size())))
        return false;
    // Counting starts at the block offset, so the header and its optional 8 bytes are part of the
    // length check.
    int need = at;
    for (uint8_t bit = 1; bit < 128; bit <<= 1)
        if (content & bit)
            need += BlockSize(bit, digital);
    if (r.Size() < need)
        return false;
    for (uint8_t bit = 1; bit < 128; bit <<= 1) {
        if (!(content & bit))
            continue;
        if (bit == WDBB_SENSOR_ALIAS) {
            // A field whose bit is clear keeps its stored value, although its bytes still take
            // their place in the block.
            const uint8_t fields = r.U8(at);
            if (digital) {
                TDigitalInput& d = AModel.DI[chn];
                if (fields & WDBB_ALIAS_NAME)
                    d.Alias = r.Text(at + 4, 16);
                if (fields & WDBB_ALIAS_OFF)
                    d.AliasOff = r.Text(at + 20, 8);
                if (fields & WDBB_ALIAS_ON)
                    d.AliasOn = r.Text(at + 28, 8);
            } else {
                TAnalogInput& a = AModel.AI[chn];
                if (fields & WDBB_ALIAS_NAME)
                    a.Alias = r.Text(at + 4, 16);
                if (fields & WDBB_ALIAS_UNIT)
                    a.AliasUnit = r.Text(at + 20, 8);
                if (fields & WDBB_ALIAS_RANGE) {
                    a.AliasMin = r.Single(at + 28);
                    a.AliasMax = r.Single(at + 32);
                }
            }
        } else if (!digital && bit == WDBB_SENSOR_MEDIAN) {
            AModel.AI[chn].Median = r.U8(at);
        } else if (!digital && bit == WDBB_SENSOR_VIEW) {
            AModel.AI[chn].Len = r.U8(at);
            AModel.AI[chn].Prec = r.U8(at + 1);
        }
        // Must run for the ignored blocks as well, or the next block would be read from the wrong
        // offset.
        at += BlockSize(bit, digital);
    }
    return true;
}

// ---- probe ports ---------------------------------------------------------------

void PutPortAlias(const TProbePort& APort, TWriter& AOut, int& AAt)
{
    TWriter b(KRV_PB_ALIAS_SIZE);
    b.PutU8(0, PB_ALIAS_BITS);
    b.PutText(4, 16, APort.Name);
    // Whatever unit the reference is stored in, it leaves in metres; a reference with no defined
    // unit is sent as 0.
    b.PutSingle(20, float(ReferenceInMetres(APort.ROK, APort.ROKUnit)));
    b.PutSingle(24, float(ReferenceInMetres(APort.GOK, APort.GOKUnit)));
    // The model keeps the density times 1000, so the default 999800 is sent as 999.8.
    b.PutSingle(28, float(APort.MediaDensity / 1000.0));
    AOut.PutBytes(AAt, b.Data());
    AAt += b.Size();
}

// The basic block has the same fields and offsets as in PutAIBlocks, while the view block adds
// unit and mode and the parameter block is filled. Port and sensor must exist, since both are used
// directly as indexes; the loops in ReadPorts see to that.
void PutSensorBlocks(const TModel& AModel, int APort, int ASensor, uint8_t AContent, TWriter& AOut, int& AAt)
{
    const TProbeSensor& s = AModel.PB[APort].Probe.Sensors[ASensor];
    for (uint8_t bit = 1; bit < 128; bit <<= 1) {
        if (!(AContent & bit) || bit == WDBB_SENSOR_ALIAS)  // the alias block belongs to the port
            continue;
        TWriter b(BlockSize(bit, false));
        switch (bit) {
        case WDBB_SENSOR_BASIC:
            b.PutU8(0, s.TypeID);
            b.PutU8(1, s.SensorID);
            b.PutU8(2, s.UnitID);
            b.PutU8(3, s.UserRights);
            b.PutU16(4, ByteOffsetPB(AModel, APort, ASensor));
            b.PutI32(8, s.Digits);
            b.PutSingle(12, float(s.RangeMin));
            b.PutSingle(16, float(s.RangeMax));
            break;
        case WDBB_SENSOR_MEDIAN: b.PutU8(0, s.Median); break;
        case WDBB_SENSOR_VIEW:
            b.PutU8(0, s.ViewLen);
            b.PutU8(1, s.ViewPrec);
            b.PutU8(2, s.ViewUnitID);
            b.PutU8(3, s.ViewMode);
            break;
        case WDBB_SENSOR_PARAM:
            b.PutU8(2, s.ParamUnitID);
            b.PutSingle(4, float(s.Param1));
            b.PutSingle(8, float(s.Param2));
            break;
        case WDBB_SENSOR_VALUE: b.PutU32(0, s.Value); break;
        default: break;  // limits: none kept
        }
        AOut.PutBytes(AAt, b.Data());
        AAt += b.Size();
    }
}

// The request holds one content byte for each of 8 ports. The reply starts with the masked content
// bytes and continues with a head and blocks for each port that asked for something.
TAnswer ReadPorts(const TModel& AModel, const QByteArray& APayload)
{
    TReader r(APayload);
    if (r.Size() < 8)
        return TAnswer::Nak();
    TWriter w(8);
    int at = 8;
    const int ports = qMin<int>(int(AModel.PB.size()), 8);
    for (int p = 0; p < ports; ++p) {
        const uint8_t content = uint8_t(r.U8(p) & PB_BLOCKS);
        w.PutU8(p, content);
        // A port with no demanded content gets no head either; its 0 in the first 8 bytes tells
        // that nothing follows for it.
        if (content == 0)
            continue;
        const TProbePort& port = AModel.PB[p];
        // An empty port counts 0 sensors but still gets its head and, on demand, its alias block,
        // because name and references belong to the port and not to the probe.
        const int n = port.Probe.Present() ? int(port.Probe.Sensors.size()) : 0;
        TWriter head(KRV_PORT_HEAD_SIZE);
        head.PutU8(0, p);
        // The real count is sent even when it exceeds KRV_MAX_PORT_SENSORS and the sensor blocks
        // are left out.
        head.PutU8(1, n);
        head.PutU8(2, port.Probe.TypeID);
        head.PutU16(4, port.Probe.SerialID);
        head.PutU8(6, port.Probe.BatteryVolt);
        head.PutU8(7, port.Probe.Battery);
        w.PutBytes(at, head.Data());
        at += KRV_PORT_HEAD_SIZE;
        if (content & WDBB_SENSOR_ALIAS)
            PutPortAlias(port, w, at);
        // Sensor blocks follow only for a probe of 1 to 8 sensors.
        for (int k = 0; k < (n <= KRV_MAX_PORT_SENSORS ? n : 0); ++k)
            PutSensorBlocks(AModel, p, k, content, w, at);
    }
    return TAnswer::Packet(WDCB_KRV_READ_PB, w.Data());
}

// Byte 0 names the port, byte 1 the content and byte 3 the sensor. The alias block changes the
// port itself, while median, view and parameter change that one sensor.
bool WritePort(TModel& AModel, const QByteArray& APayload)
{
    TReader r(APayload);
    int at = 0;
    if (!WriteHeader(r, at))
        return false;
    const int p = r.U8(0);
    const uint8_t content = r.U8(1);
    const int k = r.U8(3);
    if (p >= int(AModel.PB.size()))
        return false;
    TProbePort& port = AModel.PB[p];
    const bool sensorOk = port.Probe.Present() && k < int(port.Probe.Sensors.size());
    const uint8_t sensorBlocks = WDBB_SENSOR_MEDIAN | WDBB_SENSOR_VIEW | WDBB_SENSOR_PARAM;
    // A write of the alias alone passes without a probe and whatever the sensor index is. For the
    // other three blocks this check is what makes Sensors[k] below valid.
    if ((content & sensorBlocks) && !sensorOk)
        return false;
    int need = at;
    for (uint8_t bit = 1; bit < 128; bit <<= 1)
        if (content & bit)
            need += bit == WDBB_SENSOR_ALIAS ? KRV_PB_ALIAS_SIZE : BlockSize(bit, false);
    if (r.Size() < need)
        return false;
    for (uint8_t bit = 1; bit < 128; bit <<= 1) {
        if (!(content & bit))
            continue;
        switch (bit) {
        case WDBB_SENSOR_ALIAS: {
            const uint8_t fields = r.U8(at);
            if (fields & WDBB_ALIAS_NAME)
                port.Name = r.Text(at + 4, 16);
            // The third generation keeps references in millimetres.
            if (fields & WDBB_ALIAS_ROK) {
                // Unit and value must change together, because ReferenceInMetres scales the value
                // by the unit at the next read: -2.5 m is kept as -2500 in millimetres.
                port.ROKUnit = UNIT_ID_LVL_MM;
                port.ROK = VL_RoundToInt<int32_t>(double(r.Single(at + 20)) * 1000.0);
            }
            if (fields & WDBB_ALIAS_GOK) {
                port.GOKUnit = UNIT_ID_LVL_MM;
                port.GOK = VL_RoundToInt<int32_t>(double(r.Single(at + 24)) * 1000.0);
            }
            // Reverses the division in PutPortAlias: 999.8 is kept as 999800.
            if (fields & WDBB_ALIAS_DENSITY)
                port.MediaDensity = VL_RoundToInt<int32_t>(double(r.Single(at + 28)) * 1000.0, 999800);
            at += KRV_PB_ALIAS_SIZE;
            // Continues the loop over the bits and so skips the common step at its end, which
            // would add the size of an analog alias block instead.
            continue;
        }
        case WDBB_SENSOR_MEDIAN: port.Probe.Sensors[k].Median = r.U8(at); break;
        case WDBB_SENSOR_VIEW: {
            TProbeSensor& s = port.Probe.Sensors[k];
            s.ViewLen = r.U8(at);
            s.ViewPrec = r.U8(at + 1);
            s.ViewUnitID = r.U8(at + 2);
            s.ViewMode = r.U8(at + 3);
            break;
        }
        case WDBB_SENSOR_PARAM: {
            TProbeSensor& s = port.Probe.Sensors[k];
            s.ParamUnitID = r.U8(at + 2);
            s.Param1 = r.Single(at + 4);
            s.Param2 = r.Single(at + 8);
            break;
        }
        default: break;  // identity, limits and value are not written
        }
        at += BlockSize(bit, false);
    }
    return true;
}

// ---- status and values ---------------------------------------------------------

TAnswer Status(const TModel& AModel, const QByteArray& APayload)
{
    TReader r(APayload);
    if (r.Size() < 2)
        return TAnswer::Nak();
    // Unknown bits are dropped, so the content byte of the reply names just the blocks that
    // follow.
    const uint8_t content = uint8_t(r.U8(0) & (WDBB_STATUS_MAIN | WDBB_STATUS_REC));
    TWriter w(4);
    w.PutU8(0, content);
    // The second request byte is handed back as it came.
    w.PutU8(1, r.U8(1));
    int at = 4;
    if (content & WDBB_STATUS_MAIN) {
        TWriter b(KRV_STATUS_MAIN_SIZE);
        b.PutU8(0, AModel.RecStatus);
        b.PutU8(1, AModel.ErrStatus);
        b.PutU8(2, AModel.Flags);
        b.PutU8(3, AModel.Rec.Options);
        b.PutU32(4, AModel.LoggerTime());
        w.PutBytes(at, b.Data());
        at += b.Size();
    }
    if (content & WDBB_STATUS_REC) {
        TWriter b(KRV_STATUS_REC_SIZE);
        b.PutBytes(0, LayoutStatusRec(AModel));
        // Written after the copied bytes, so the event count stands at offset 16 whatever they
        // hold there.
        b.PutU32(16, uint32_t(AModel.EventLogCount()));
        w.PutBytes(at, b.Data());
        at += b.Size();
    }
    return TAnswer::Packet(WDCB_KRV_STATUS, w.Data());
}

// Writes a head of 4 bytes with index and kinds, then 4 bytes for each kind bit, lowest first. Two
// kinds make an entry of 12 bytes; no kinds leave the head alone.
void PutValueEntry(uint8_t AIndex, uint8_t AKinds, uint32_t ARaw, double AValue, TWriter& AOut, int& AAt)
{
    AOut.PutU8(AAt, AIndex);
    AOut.PutU8(AAt + 1, AKinds);
    AAt += 4;
    for (uint8_t bit = 1; bit < 128; bit <<= 1) {
        if (!(AKinds & bit))
            continue;
        if (bit == WDBB_VALUE_DIGITAL)
            AOut.PutU32(AAt, ARaw);
        else
            AOut.PutSingle(AAt, float(AValue));  // every other kind: the sensor value
        AAt += 4;
    }
}

TAnswer Values(const TModel& AModel, const QByteArray& APayload)
{
    TReader r(APayload);
    // Byte 6 is the last one read below, hence the minimum of 7.
    if (r.Size() < 7)
        return TAnswer::Nak();
    // A group without any channel is cleared from the mask, so the reply does not announce data
    // that is not there.
    uint8_t groups = uint8_t(r.U8(0) & (WDBB_VALUES_AI | WDBB_VALUES_DI | WDBB_VALUES_PB));
    if (AModel.AI.empty())
        groups &= ~WDBB_VALUES_AI;
    if (AModel.DI.empty())
        groups &= ~WDBB_VALUES_DI;
    if (AModel.PB.empty())
        groups &= ~WDBB_VALUES_PB;
    const uint8_t kindAI = uint8_t(r.U8(2) & WDBB_VALUE_ALL);
    const uint8_t kindPB = uint8_t(r.U8(4) & WDBB_VALUE_ALL);
    TWriter w(16);
    w.PutU8(0, groups);
    // Bytes 2 to 6 go back masked, but only byte 2 (analog inputs) and byte 4 (probe sensors)
    // shape the entries; digital states travel as one plain word.
    for (int i = 2; i <= 6; ++i)
        w.PutU8(i, r.U8(i) & WDBB_VALUE_ALL);
    int at = 16;
    if (groups & WDBB_VALUES_AI)
        for (int i = 0; i < int(AModel.AI.size()); ++i) {
            const TAnalogInput& a = AModel.AI[i];
            PutValueEntry(uint8_t(i), kindAI, a.Value, SensorValue(a.Value, a.Digits, a.RangeMin, a.RangeMax), w, at);
        }
    if (groups & WDBB_VALUES_DI) {
        w.PutU32(at, AModel.DIStates());
        at += 4;
    }
    if (groups & WDBB_VALUES_PB)
        for (int p = 0; p < int(AModel.PB.size()); ++p) {
            const TProbe& probe = AModel.PB[p].Probe;
            // An empty port still gets its head, with 0 sensors, so the ports in the reply stay
            // complete and in order.
            const int n = probe.Present() ? int(probe.Sensors.size()) : 0;
            w.PutU8(at, p);
            w.PutU8(at + 1, n);
            w.PutU8(at + 2, probe.TypeID);
            w.PutU16(at + 4, probe.SerialID);
            at += KRV_PORT_HEAD_SIZE;
            for (int k = 0; k < n; ++k) {
                const TProbeSensor& s = probe.Sensors[k];
                PutValueEntry(uint8_t(k), kindPB, s.Value, SensorValue(s.Value, s.Digits, s.RangeMin, s.RangeMax), w,
                              at);
            }
        }
    // The end may lie beyond the last byte written, for example after a final entry without kinds
    // or the head of an empty port; the resize gives the payload its full length.
    w.Resize(at);
    return TAnswer::Packet(WDCB_KRV_VALUE, w.Data());
}

}  // namespace

double ReferenceInMetres(int32_t AValue, uint8_t AUnit)
{
    if (AUnit < 32 || AUnit > 39)
        return 0.0;
    // Each unit step is a power of ten around 36, the metre: 1500 in unit 33 is 1500 * 10^-3 =
    // 1.5, and unit 32 counts tenths of a millimetre.
    return AValue * std::pow(10.0, int(AUnit) - 36);
}

// True means that the command belongs here, not that it succeeded: a refused request returns true
// with a NAK in AAnswer. On false AAnswer is untouched.
bool HandleKrv(TModel& AModel, uint8_t ACommand, const QByteArray& APayload, TAnswer& AAnswer)
{
    switch (ACommand) {
    case WDCB_KRV_READ_AI:
    case WDCB_KRV_READ_DI:
        AAnswer = ReadChannels(AModel, ACommand, APayload);
        return true;
    case WDCB_KRV_WRITE_AI:
    case WDCB_KRV_WRITE_DI:
        AAnswer = TAnswer::AckOrNak(WriteChannel(AModel, ACommand, APayload));
        return true;
    case WDCB_KRV_READ_PB:
        AAnswer = ReadPorts(AModel, APayload);
        return true;
    case WDCB_KRV_WRITE_PB:
        AAnswer = TAnswer::AckOrNak(WritePort(AModel, APayload));
        return true;
    case WDCB_KRV_STATUS:
        AAnswer = Status(AModel, APayload);
        return true;
    case WDCB_KRV_VALUE:
        AAnswer = Values(AModel, APayload);
        return true;
    default:
        return false;
    }
}

}  // namespace LoggerSim
