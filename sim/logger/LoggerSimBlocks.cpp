// Block replies of the simulated logger.
#include "LoggerSimBlocks.h"

#include <algorithm>

#include "LoggerSimBytes.h"
#include "LoggerSimChannels.h"
#include "LoggerSimRecording.h"
#include "LoggerSimStatus.h"

namespace LoggerSim {

namespace {

// Packs many channels, or the whole recording summary, into one reply by placing the layouts of
// the single requests at computed offsets. HandleBlocks picks the layout function by command and
// wraps its bytes in a packet. The layout functions only read the model; the one change made here
// is the flag that WDCB_XL_REC clears. Nothing here locks the model.
constexpr int XL_AI_ENTRY = 58;
constexpr int XL_DI_ENTRY = 38;
constexpr int XL_PORT_BLOCK = 38;
constexpr int XL_SENSOR_ENTRY = 40;
constexpr int XL_MAX_SENSORS = 8;

// Caps the count instead of letting it wrap: 300 gives 255, not 44. The callers loop up to the
// capped number, so count byte and entries agree.
uint8_t Count8(size_t ACount)
{
    return uint8_t(std::min<size_t>(ACount, 255));
}

// An entry is 18 bytes of data, 36 of options and 4 of value, 58 in all. With two inputs the
// second starts at 60 and the reply has 118 bytes.
QByteArray LayoutXLAI(const TModel& AModel)
{
    const int n = Count8(AModel.AI.size());
    TWriter w(2 + XL_AI_ENTRY * n);
    w.PutU8(0, n);
    for (int i = 0; i < n; ++i) {
        const int at = 2 + XL_AI_ENTRY * i;
        w.PutBytes(at, LayoutSenDataAI(AModel, i));
        w.PutBytes(at + 18, LayoutSenOptionAI(AModel, i));
        w.PutU32(at + 54, AModel.AI[i].Value);
    }
    return w.Data();
}

// An entry joins the first 6 data bytes and the 32 text bytes of the options, leaving out the
// repeated input number. The states of all inputs follow once at the end: with two inputs at 78,
// in a reply of 82 bytes.
QByteArray LayoutXLDI(const TModel& AModel)
{
    const int n = Count8(AModel.DI.size());
    TWriter w(2 + XL_DI_ENTRY * n + 4);
    w.PutU8(0, n);
    for (int i = 0; i < n; ++i) {
        const int at = 2 + XL_DI_ENTRY * i;
        w.PutBytes(at, LayoutSenDataDI(AModel, i).left(6));
        w.PutBytes(at + 6, LayoutSenOptionDI(AModel, i).mid(4, 32));
    }
    w.PutU32(2 + XL_DI_ENTRY * n, AModel.DIStates());
    return w.Data();
}

// Blocks vary in length, so the position is carried along. A port without a probe takes 38 bytes;
// one with two sensors takes 38 + 2 * 40 = 118.
QByteArray LayoutXLPB(const TModel& AModel)
{
    const int n = Count8(AModel.PB.size());
    TWriter w(2);
    w.PutU8(0, n);
    int at = 2;
    for (int p = 0; p < n; ++p) {
        const TProbe& probe = AModel.PB[p].Probe;
        const int sensors = probe.Present() ? int(probe.Sensors.size()) : 0;
        w.PutBytes(at, LayoutPrbOption(AModel, p));
        // Written even when it exceeds XL_MAX_SENSORS, in which case no sensor entries follow.
        w.PutU8(at + 32, sensors);
        w.PutU8(at + 33, probe.TypeID);
        w.PutU16(at + 34, probe.SerialID);
        w.PutU8(at + 36, probe.BatteryVolt);
        w.PutU8(at + 37, probe.Battery);
        at += XL_PORT_BLOCK;
        // Sensor entries follow only for a probe of 1 to 8 sensors.
        for (int k = 0; k < (sensors <= XL_MAX_SENSORS ? sensors : 0); ++k) {
            w.PutU8(at, p);
            w.PutU8(at + 1, k);
            w.PutBytes(at + 2, LayoutSenDataPBEntry(AModel, p, k));
            w.PutBytes(at + 20, LayoutSenOptionPBEntry(AModel, p, k));
            w.PutU32(at + 36, probe.Sensors[k].Value);
            at += XL_SENSOR_ENTRY;
        }
    }
    return w.Data();
}

QByteArray LayoutXLRec(const TModel& AModel)
{
    TWriter w(124);
    w.PutBytes(0, LayoutStatusRec(AModel));
    w.PutBytes(16, LayoutRecData(AModel));
    w.PutBytes(60, LayoutRecInfo(AModel));
    int at = 124;
    for (const TControlProgram& c : AModel.Rec.Ctrl) {
        w.PutBytes(at, LayoutCtrl(c));
        at += CTRL_RECORD_SIZE;
    }
    return w.Data();
}

// Values are packed without gaps or channel numbers, so a position depends on the inputs and
// probes present. With 8 digital and 2 analog inputs, the analog values lie at 2 and 4 and the
// first probe value at 6.
QByteArray LayoutValuesAll(const TModel& AModel)
{
    TWriter w;
    int at = 0;
    if (!AModel.DI.empty()) {
        if (AModel.DI.size() <= 16) {
            w.PutU16(0, AModel.DIStates() & 0xFFFF);
            at = 2;
        } else {
            w.PutU32(0, AModel.DIStates());
            at = 4;
        }
    }
    for (const TAnalogInput& a : AModel.AI) {
        // Capped to fit 16 bits: 70000 is sent as 65535 instead of wrapping to 4464.
        w.PutU16(at, std::min<uint32_t>(a.Value, 65535));
        at += 2;
    }
    for (const TProbePort& port : AModel.PB) {
        if (!port.Probe.Present())
            continue;
        for (const TProbeSensor& s : port.Probe.Sensors) {
            w.PutU16(at, std::min<uint32_t>(s.Value, 65535));
            at += 2;
        }
    }
    return w.Data();
}

}  // namespace

bool HandleBlocks(TModel& AModel, uint8_t ACommand, const QByteArray& APayload, TAnswer& AAnswer)
{
    Q_UNUSED(APayload);
    switch (ACommand) {
    case WDCB_XL_AI:
        AAnswer = TAnswer::Packet(ACommand, LayoutXLAI(AModel));
        return true;
    case WDCB_XL_DI:
        AAnswer = TAnswer::Packet(ACommand, LayoutXLDI(AModel));
        return true;
    case WDCB_XL_PB:
        AAnswer = TAnswer::Packet(ACommand, LayoutXLPB(AModel));
        return true;
    case WDCB_XL_REC:
        if (!AModel.RecordingExists()) {
            AAnswer = TAnswer::Nak();
            return true;
        }
        AAnswer = TAnswer::Packet(ACommand, LayoutXLRec(AModel));
        // Cleared only after the reply is laid out from the state before; a refused request leaves
        // the flag as it was.
        AModel.SetCtrlChanged(false);
        return true;
    case WDCB_SENVALUE_ALL:
        AAnswer = TAnswer::Packet(ACommand, LayoutValuesAll(AModel));
        return true;
    // AAnswer stays untouched here, while a refusal above still counts as handled.
    default:
        return false;
    }
}

}  // namespace LoggerSim
