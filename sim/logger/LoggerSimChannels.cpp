// Per-channel reads and option writes of the simulated logger.
#include "LoggerSimChannels.h"

#include "LoggerSimBytes.h"
#include "VLNumConv.h"

namespace LoggerSim {

namespace {

// Answers requests about single channels from the model and writes their options back into it.
// HandleChannels takes the channel from the first payload byte, checks it, and then either sends
// what a Layout function returns or turns the result of a Write function into ACK or NAK. Write
// functions check length and channel before they assign, so a refused request changes nothing.
// Layout functions index the model unchecked, except LayoutStatusPB, so their callers must check
// first. Alias limits travel in thousandths: Milli makes 2500 of 2.5.
int32_t Milli(double AValue)
{
    return VL_RoundToInt<int32_t>(AValue * 1000.0);
}

bool ValidAI(const TModel& AModel, int AInput)
{
    return AInput >= 0 && AInput < int(AModel.AI.size());
}

bool ValidDI(const TModel& AModel, int AInput)
{
    return AInput >= 0 && AInput < int(AModel.DI.size());
}

bool ValidPort(const TModel& AModel, int APort)
{
    return APort >= 0 && APort < int(AModel.PB.size());
}

// The port is checked first, so the probe list is never indexed out of range.
bool ProbeOn(const TModel& AModel, int APort)
{
    return ValidPort(AModel, APort) && AModel.PB[APort].Probe.Present();
}

// The channel byte of a channel request; -1 when the request is too short.
int ChannelOf(const QByteArray& APayload)
{
    // The cast keeps channel 200 from turning into -56. The -1 of an empty request fails the range
    // checks, which leads to a NAK wherever a channel is needed.
    return APayload.size() >= 1 ? uint8_t(APayload[0]) : -1;
}

// The request has the layout of LayoutSenOptionAI, so the options can be read back from the same
// offsets.
bool WriteOptionAI(TModel& AModel, const QByteArray& APayload)
{
    TReader r(APayload);
    const int i = r.U8(0);
    // The size test is needed besides the range check: an empty request reads as channel 0, which
    // may well exist.
    if (r.Size() < 36 || !ValidAI(AModel, i))
        return false;
    TAnalogInput& a = AModel.AI[i];
    a.Median = r.U8(1);
    a.Len = r.U8(2);
    a.Prec = r.U8(3);
    a.Alias = r.Text(4, 16);
    a.AliasUnit = r.Text(20, 8);
    // Undoes the scaling of Milli: -12500 becomes -12.5.
    a.AliasMin = r.I32(28) / 1000.0;
    a.AliasMax = r.I32(32) / 1000.0;
    return true;
}

// Same field offsets as LayoutSenOptionDI; bytes 1 to 3 of the request are not looked at.
bool WriteOptionDI(TModel& AModel, const QByteArray& APayload)
{
    TReader r(APayload);
    const int i = r.U8(0);
    if (r.Size() < 36 || !ValidDI(AModel, i))
        return false;
    TDigitalInput& d = AModel.DI[i];
    d.Alias = r.Text(4, 16);
    d.AliasOff = r.Text(20, 8);
    d.AliasOn = r.Text(28, 8);
    return true;
}

// Updates one sensor. Byte 4 tells which parts the request carries, and a part that is not flagged
// keeps its values.
bool WriteOptionPBSensor(TModel& AModel, const QByteArray& APayload)
{
    TReader r(APayload);
    const int p = r.U8(0);
    const int k = r.U8(1);
    // The order matters: only after ProbeOn has passed may the sensor list of the port be read.
    if (r.Size() < 16 || !ProbeOn(AModel, p) || k >= int(AModel.PB[p].Probe.Sensors.size()))
        return false;
    const uint8_t kind = r.U8(4);
    // A request that flags neither part is refused rather than acknowledged without effect.
    if ((kind & (WDBB_PARAM_NORM_DEFINED | WDBB_PARAM_ABSTICH_DEFINED)) == 0)
        return false;
    TProbeSensor& s = AModel.PB[p].Probe.Sensors[k];
    if (kind & WDBB_PARAM_NORM_DEFINED) {
        // The write carries one parameter: the reference reading (ONE). A parameter
        // without unit clears the level parameter altogether.
        s.ParamUnitID = r.U8(6);
        // Param2 is not part of the request and keeps its value as long as the unit is not 0.
        s.Param1 = r.I32(8);
        if (s.ParamUnitID == 0)
            s.Param1 = s.Param2 = 0.0;
    }
    if (kind & WDBB_PARAM_ABSTICH_DEFINED) {
        s.ViewUnitID = r.U8(12);
        s.ViewLen = r.U8(14);
        s.ViewPrec = r.U8(15);
    }
    return true;
}

// Each field lies two bytes further on than in LayoutPrbOption: the name is at 18 here and at 16
// there. The port needs no probe, as these values belong to the port itself.
bool WritePrbOption(TModel& AModel, const QByteArray& APayload)
{
    TReader r(APayload);
    const int p = r.U8(0);
    if (r.Size() < 34 || !ValidPort(AModel, p))
        return false;
    TProbePort& port = AModel.PB[p];
    port.GOKUnit = r.U8(4);
    port.ROKUnit = r.U8(5);
    port.GOK = r.I32(6);
    port.ROK = r.I32(10);
    port.MediaDensity = r.I32(14);
    port.Name = r.Text(18, 16);
    return true;
}

}  // namespace

// The offset comes from the record layout, not from the input list. An input that the layout does
// not cover gets NO_BYTE_OFFSET.
uint16_t ByteOffsetAI(const TModel& AModel, int AInput)
{
    const auto& o = AModel.Layout.OffsetAI;
    return AInput >= 0 && AInput < int(o.size()) ? o[AInput] : NO_BYTE_OFFSET;
}

uint16_t ByteOffsetDI(const TModel& AModel, int AInput)
{
    const auto& o = AModel.Layout.OffsetDI;
    return AInput >= 0 && AInput < int(o.size()) ? o[AInput] : NO_BYTE_OFFSET;
}

uint16_t ByteOffsetPB(const TModel& AModel, int APort, int ASensor)
{
    // The bounds are those of the layout, because a probe exchanged later can have more sensors
    // than it. With 3 sensors in the layout and 5 on the probe, sensors 3 and 4 get
    // NO_BYTE_OFFSET.
    const auto& o = AModel.Layout.OffsetPB;
    if (APort < 0 || APort >= int(o.size()) || ASensor < 0 || ASensor >= int(o[APort].size()))
        return NO_BYTE_OFFSET;
    return o[APort][ASensor];
}

QByteArray LayoutSenDataAI(const TModel& AModel, int AInput)
{
    const TAnalogInput& a = AModel.AI[AInput];
    TWriter w(18);
    w.PutU8(0, AInput);
    w.PutU8(1, a.SensorID);
    w.PutU8(2, a.UnitID);
    w.PutU8(3, a.TypeID);
    w.PutU16(4, ByteOffsetAI(AModel, AInput));
    w.PutI32(6, a.Digits);
    w.PutI32(10, a.RangeMin);
    w.PutI32(14, a.RangeMax);
    return w.Data();
}

QByteArray LayoutSenOptionAI(const TModel& AModel, int AInput)
{
    const TAnalogInput& a = AModel.AI[AInput];
    TWriter w(36);
    w.PutU8(0, AInput);
    w.PutU8(1, a.Median);
    w.PutU8(2, a.Len);
    w.PutU8(3, a.Prec);
    w.PutText(4, 16, a.Alias);
    w.PutText(20, 8, a.AliasUnit);
    w.PutI32(28, Milli(a.AliasMin));
    w.PutI32(32, Milli(a.AliasMax));
    return w.Data();
}

// Follows the analog layout up to the byte offset, but byte 2, the unit there, stays 0, as do the
// last two bytes.
QByteArray LayoutSenDataDI(const TModel& AModel, int AInput)
{
    const TDigitalInput& d = AModel.DI[AInput];
    TWriter w(8);
    w.PutU8(0, AInput);
    w.PutU8(1, d.SensorID);
    w.PutU8(3, d.TypeID);
    w.PutU16(4, ByteOffsetDI(AModel, AInput));
    return w.Data();
}

QByteArray LayoutSenOptionDI(const TModel& AModel, int AInput)
{
    const TDigitalInput& d = AModel.DI[AInput];
    TWriter w(36);
    w.PutU8(0, AInput);
    w.PutText(4, 16, d.Alias);
    w.PutText(20, 8, d.AliasOff);
    w.PutText(28, 8, d.AliasOn);
    return w.Data();
}

QByteArray LayoutPrbOption(const TModel& AModel, int APort)
{
    const TProbePort& port = AModel.PB[APort];
    TWriter w(32);
    w.PutU8(0, APort);
    w.PutU8(2, port.GOKUnit);
    w.PutU8(3, port.ROKUnit);
    w.PutI32(4, port.GOK);
    w.PutI32(8, port.ROK);
    w.PutI32(12, port.MediaDensity);
    w.PutText(16, 16, port.Name);
    return w.Data();
}

// Also takes ports the logger does not have: port 3 of a logger with two ports gives the byte 3
// and seven zeros. WDCB_STATUS_PB_ALL relies on this.
QByteArray LayoutStatusPB(const TModel& AModel, int APort)
{
    TWriter w(8);
    w.PutU8(0, APort);
    if (ValidPort(AModel, APort)) {
        const TProbe& probe = AModel.PB[APort].Probe;
        w.PutU8(1, probe.Present() ? uint8_t(probe.Sensors.size()) : 0);
        w.PutU8(2, probe.TypeID);
        w.PutU16(4, probe.SerialID);
        w.PutU8(6, probe.BatteryVolt);
        w.PutU8(7, probe.Battery);
    }
    return w.Data();
}

// Holds neither port nor sensor number, since the replies using it state these in front or imply
// them by position.
QByteArray LayoutSenDataPBEntry(const TModel& AModel, int APort, int ASensor)
{
    const TProbeSensor& s = AModel.PB[APort].Probe.Sensors[ASensor];
    TWriter w(18);
    w.PutU8(0, s.TypeID);
    w.PutU8(1, s.SensorID);
    w.PutU8(2, s.UnitID);
    w.PutU8(3, s.UserRights);
    w.PutU16(4, ByteOffsetPB(AModel, APort, ASensor));
    w.PutI32(6, s.Digits);
    w.PutI32(10, s.RangeMin);
    w.PutI32(14, s.RangeMax);
    return w.Data();
}

// The fields lie 4 bytes earlier than in the write request, which begins with port and sensor: the
// flags are at 0 here and at 4 there.
QByteArray LayoutSenOptionPBEntry(const TModel& AModel, int APort, int ASensor)
{
    const TProbeSensor& s = AModel.PB[APort].Probe.Sensors[ASensor];
    TWriter w(16);
    // Both parts are always present; an undefined parameter has unit 0.
    w.PutU8(0, WDBB_PARAM_NORM_DEFINED | WDBB_PARAM_ABSTICH_DEFINED);
    w.PutU8(2, s.ParamUnitID);
    // Rounded to whole numbers without the factor of 1000 that alias limits have: 12.6 is sent as
    // 13.
    w.PutI32(4, VL_RoundToInt<int32_t>(s.Param1));
    w.PutI32(8, VL_RoundToInt<int32_t>(s.Param2));
    w.PutU8(12, s.ViewUnitID);
    w.PutU8(14, s.ViewLen);
    w.PutU8(15, s.ViewPrec);
    return w.Data();
}

bool HandleChannels(TModel& AModel, uint8_t ACommand, const QByteArray& APayload, TAnswer& AAnswer)
{
    const int ch = ChannelOf(APayload);
    switch (ACommand) {
    case WDCB_SENDATA_AI:
        AAnswer = ValidAI(AModel, ch) ? TAnswer::Packet(ACommand, LayoutSenDataAI(AModel, ch)) : TAnswer::Nak();
        return true;
    case WDCB_SENOPTION_READ_AI:
        AAnswer = ValidAI(AModel, ch) ? TAnswer::Packet(ACommand, LayoutSenOptionAI(AModel, ch)) : TAnswer::Nak();
        return true;
    case WDCB_SENOPTION_WRITE_AI:
        AAnswer = TAnswer::AckOrNak(WriteOptionAI(AModel, APayload));
        return true;
    // Ignores the channel byte and sends every input as 4 bytes, so 8 inputs give 32 bytes and a
    // logger without analog inputs an empty packet.
    case WDCB_SENVALUE_AI: {
        TWriter w(int(AModel.AI.size()) * 4);
        for (int i = 0; i < int(AModel.AI.size()); ++i)
            w.PutU32(4 * i, AModel.AI[i].Value);
        AAnswer = TAnswer::Packet(ACommand, w.Data());
        return true;
    }
    case WDCB_SENDATA_DI:
        AAnswer = ValidDI(AModel, ch) ? TAnswer::Packet(ACommand, LayoutSenDataDI(AModel, ch)) : TAnswer::Nak();
        return true;
    case WDCB_SENOPTION_READ_DI:
        AAnswer = ValidDI(AModel, ch) ? TAnswer::Packet(ACommand, LayoutSenOptionDI(AModel, ch)) : TAnswer::Nak();
        return true;
    case WDCB_SENOPTION_WRITE_DI:
        AAnswer = TAnswer::AckOrNak(WriteOptionDI(AModel, APayload));
        return true;
    case WDCB_SENVALUE_DI: {
        // Always 4 bytes, however few inputs there are, unlike the reply with all values, which
        // uses 2 for up to 16 inputs.
        TWriter w(4);
        w.PutU32(0, AModel.DIStates());
        AAnswer = TAnswer::Packet(ACommand, w.Data());
        return true;
    }
    case WDCB_PRBOPTION_READ_PB:
        AAnswer = ValidPort(AModel, ch) ? TAnswer::Packet(ACommand, LayoutPrbOption(AModel, ch)) : TAnswer::Nak();
        return true;
    case WDCB_PRBOPTION_WRITE_PB:
        AAnswer = TAnswer::AckOrNak(WritePrbOption(AModel, APayload));
        return true;
    case WDCB_STATUS_PB:
        // No probe on the port: the logger refuses, and the PC skips the port.
        AAnswer = ProbeOn(AModel, ch) ? TAnswer::Packet(ACommand, LayoutStatusPB(AModel, ch)) : TAnswer::Nak();
        return true;
    case WDCB_STATUS_PB_ALL: {
        // The size is fixed by MAX_WDL_PB, so port p is always found at 8 * p, whether or not it
        // exists or has a probe.
        TWriter w(8 * MAX_WDL_PB);
        for (int p = 0; p < MAX_WDL_PB; ++p)
            w.PutBytes(8 * p, LayoutStatusPB(AModel, p));
        AAnswer = TAnswer::Packet(ACommand, w.Data());
        return true;
    }
    case WDCB_SENDATA_PB: {
        if (!ProbeOn(AModel, ch)) {
            AAnswer = TAnswer::Nak();
            return true;
        }
        const int n = int(AModel.PB[ch].Probe.Sensors.size());
        // Port and sensor count come first, then 18 bytes per sensor: three sensors make 56 bytes.
        TWriter w(2 + 18 * n);
        w.PutU8(0, ch);
        w.PutU8(1, n);
        for (int k = 0; k < n; ++k)
            w.PutBytes(2 + 18 * k, LayoutSenDataPBEntry(AModel, ch, k));
        AAnswer = TAnswer::Packet(ACommand, w.Data());
        return true;
    }
    case WDCB_SENOPTION_READ_PB: {
        if (!ProbeOn(AModel, ch)) {
            AAnswer = TAnswer::Nak();
            return true;
        }
        const int n = int(AModel.PB[ch].Probe.Sensors.size());
        // There is no header here; the position alone tells the sensor, so three sensors make 48
        // bytes.
        TWriter w(16 * n);
        for (int k = 0; k < n; ++k)
            w.PutBytes(16 * k, LayoutSenOptionPBEntry(AModel, ch, k));
        AAnswer = TAnswer::Packet(ACommand, w.Data());
        return true;
    }
    case WDCB_SENOPTION_WRITE_PB:
        AAnswer = TAnswer::AckOrNak(WriteOptionPBSensor(AModel, APayload));
        return true;
    case WDCB_SENVALUE_PB: {
        if (!ProbeOn(AModel, ch)) {
            AAnswer = TAnswer::Nak();
            return true;
        }
        const auto& sensors = AModel.PB[ch].Probe.Sensors;
        // Values go out with their full 32 bits, sensor k at 4 * k; only the reply with all values
        // caps them at 16 bits.
        TWriter w(4 * int(sensors.size()));
        for (int k = 0; k < int(sensors.size()); ++k)
            w.PutU32(4 * k, sensors[k].Value);
        AAnswer = TAnswer::Packet(ACommand, w.Data());
        return true;
    }
    // Leaves AAnswer untouched; every command handled above returns true, even when the answer is
    // a NAK.
    default:
        return false;
    }
}

}  // namespace LoggerSim
