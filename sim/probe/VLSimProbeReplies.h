// The payloads of the simulated probe's read replies, laid out from its state. Each
// builder gives the payload only (the device frames it with its type and serial id).
// Offsets are those the product's parsers read; bytes they skip are 0 unless noted.
#pragma once

#include <QByteArray>
#include <optional>

#include "VLSimProbeConfig.h"
#include "VLSimProbeMemory.h"
#include "VLSimProbeRecorder.h"
#include "VLSimProbeState.h"

namespace VLSimProbe {

// 0 identity: u16 bus id, u8 additional type id, u8 0 (2 bytes without the additional type).
QByteArray ReplyGetID(const TVLSimProbeState& s);
// 12 version: u8 type id, u8 channels possible, u16 version, u16 date, u8 option
// bytes 1 and 2, u32 memory size, u32 sector size (16 bytes).
QByteArray ReplyVersion(const TVLSimProbeState& s);
// 16 status: recording, error, flag and sensor status, u32 clock, battery voltage and
// charge, u16 recording counter, u16 access counter (14 bytes).
QByteArray ReplyStatus(const TVLSimProbeState& s, const TVLSimProbeMemory& m);
// The 24-byte sensor record of a channel.
QByteArray SensorRecord(const TVLSimChannel& c);
// 32 channel list: u8 number of channels, u8 0, a 24-byte record per channel.
QByteArray ReplySensorAll(const TVLSimProbeState& s);
// 61 display settings: u8 channel, u8 0, u8 unit, u8 format, 16-byte name (20 bytes).
QByteArray ReplyViewRead(const TVLSimProbeState& s, int ch);
// 59 analog display settings: u8 channel, u8 0, u8 unit, u8 format, 15-byte name, u8 0,
// i32 range minimum, i32 range maximum (thousandths), 5-byte unit text, u8 0 (34 bytes).
QByteArray ReplyViewReadAdc(const TVLSimProbeState& s, int ch);
// 57 calculation: u8 channel, u8 0, u8 unit 1, u8 unit 2, i32 parameter 1, i32 parameter 2 (12 bytes).
QByteArray ReplyCalcRead(const TVLSimProbeState& s, int ch);
// 96 recording set-up: u16 user, u8 options, u8 record size, u8 programs, u8 active
// program, u16 channel mask word 0, 16-byte name (24 bytes).
QByteArray ReplyRecRead(const TVLSimProbeState& s, const TVLSimProbeRecorder& r);
// 98 program i, as it is written: u8 type, u8 priority, u16 user, u32 start, u32 stop,
// 16-byte name, then by type: interval u16 packed (u32 seconds on devices with 32-bit
// intervals); table u8 options, u8 items, per item u16 count and u16 packed interval;
// event u8 reference channel, u8 unit, u16 packed minimum and maximum spacing, i32 change.
QByteArray ReplyControlRead(const TVLSimProbeState& s, int i);
// 112 site information, the layout of its write: u16 user, u8 ground-level unit, u8
// top-of-casing unit, i32 ground level, i32 top of casing, u32 density, 28-byte site
// name, u16 0, u16 angle, 28-byte measuring-point name, 4 bytes 0 (80 bytes).
QByteArray ReplyRecInfo(const TVLSimProbeState& s);
// 128 memory state: i32 free records, i32 stored records, u32 first, last, access and
// (24-byte form) next time.
QByteArray ReplyDataInfo(const TVLSimProbeState& s, const TVLSimProbeMemory& m, const TVLSimProbeRecorder& r,
                         const TVLSimProbeConfig& c);
// 182 alarm presets: u8 mode, 3 bytes 0, u32 pulse width (8 bytes).
QByteArray ReplyAlarmPreset(const TVLSimProbeState& s);
// 176 alarm of one channel: u8 channel, u8 unit, u8 mode, u8 options, i32 low, i32 high,
// u8 repetition mode and options, i32 repetition time and value (22 bytes).
QByteArray ReplyAlarmRead(const TVLSimProbeState& s, int ch);
// 178 alarm state of one channel: u8 channel, u8 status, u32 time of the last alarm (6 bytes).
QByteArray ReplyAlarmStatus(const TVLSimProbeState& s, int ch);
// 48 live raw values: u32 per channel.
QByteArray ReplyValueDig(const TVLSimProbeState& s);
// 50 live base values: i32 per channel. 52 live values in the sensor unit: IEEE single per channel.
QByteArray ReplyValueBase(const TVLSimProbeState& s);
QByteArray ReplyValueReal(const TVLSimProbeState& s);
// 160 log counts: u16 action entries, u16 control points, u16 texts (6 bytes).
QByteArray ReplyRepInfo(const TVLSimProbeMemory& m);

// 132 data read from time `from`, at most `count` records: the first entry at or after
// `from` decides. A log entry is answered alone with its own command (138..142); records
// are answered up to the next log entry as 136 (u32 time and the values each) or 137
// (u32 first time, u16 interval in seconds (u32 on devices with 32-bit intervals), then
// the values each). Nothing at or after `from`: no reply (the caller sends NAK).
struct TVLSimDataReply
{
    uint8_t iCommand = 0;
    QByteArray Payload;
    int iRecords = 0;
};
std::optional<TVLSimDataReply> ReplyDataRead(const TVLSimProbeState& s, const TVLSimProbeMemory& m, uint32_t from,
                                             int count, const TVLSimProbeConfig& c);

}  // namespace VLSimProbe
