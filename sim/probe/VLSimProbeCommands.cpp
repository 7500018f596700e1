/*
 * Carries out one decoded request on the simulated probe and returns the reply to send. A
 * short-lived handler binds the request to the device's context, and its Run method picks the
 * action by command code: reads are mostly laid out by the reply functions, while writes check the
 * payload, change the state and often add a log entry. Recording commands depend on iRecStatus: a
 * set-up must come first, then at least one program, and only then is a start accepted. An unknown
 * command or a payload that is too short gets a Nak.
 */
#include "VLSimProbeCommands.h"

#include "VLSimFrame.h"
#include "VLSimProbeReplies.h"

namespace VLSimProbe {

using namespace VLSim;
using R = TVLSimReply;

namespace {

// Lives for one request. It keeps references to the context and payload, so it must not outlast
// them, and what it changes through S() is the device's own state.
struct THandler
{
    TVLSimProbeContext& x;
    uint8_t cmd;
    const QByteArray& p;

    TVLSimProbeState& S() { return x.S; }
    // A minimum, not an exact length: longer payloads are accepted and the extra bytes are not
    // looked at unless a method tests for them.
    bool Has(int n) const { return p.size() >= n; }
    bool Overwrite() const { return x.S.iRecOptions & 1; }
    // A channel index of the request, or -1 when it names no channel of this probe.
    int Channel(int pos) const
    {
        const int ch = GetU8(p, pos);
        return ch < int(x.S.SEN.size()) ? ch : -1;
    }
    R Frame(const QByteArray& payload) const { return R::Frame(cmd, payload); }

    R Run();
    R BaudRate();
    R CalcWrite();
    R ViewWrite(bool adc);
    R RecWrite();
    R ControlWrite();
    R ControlClear();
    R RecStart();
    R RecErase();
    R InfoWrite();
    R SetID();
    R DataRead();
    R UserText();
    R ControlPoint();
    R AlarmRead(bool status);
    R AlarmWrite();
    R AlarmOnOff();
    R AlarmReset();
    R AlarmPresetWrite();
    R RtcWrite();
};

// Checks that the request's length and state allow the action come before any change, so a refused
// request leaves the state as it was.
R THandler::Run()
{
    TVLSimProbeState& s = S();
    switch (cmd) {
    case PBCB_GET_ID: return Frame(ReplyGetID(s));
    case PBCB_TEST:
    case PBCB_FIXSTRUCT:
    case PBCB_ADMIN_ON:
    case PBCB_ADMIN_OFF: return R::Ack();
    case PBCB_RESET: {
        R r = R::Ack();
        // Only marks the reply; this code puts nothing to sleep and leaves the recording alone.
        r.bSleepAfter = true;
        return r;
    }
    case PBCB_BAUDRATE: return BaudRate();
    case PBCB_VERSION: return Frame(ReplyVersion(s));
    case PBCB_STATUS: return Frame(ReplyStatus(s, x.M));
    case PBCB_SENSOR_ALL: return Frame(ReplySensorAll(s));
    case PBCB_SENSOR: {
        const int ch = Channel(0);
        if (!Has(1) || ch < 0)
            return R::Nak();
        QByteArray q;
        // The channel number and a zero byte go before the sensor record.
        PutU8(q, 0, uint32_t(ch));
        PutU8(q, 1, 0);
        q.append(SensorRecord(s.SEN[size_t(ch)]));
        return Frame(q);
    }
    case PBCB_VALUE_DIG: return Frame(ReplyValueDig(s));
    case PBCB_VALUE_BASE: return Frame(ReplyValueBase(s));
    case PBCB_VALUE_REAL: return Frame(ReplyValueReal(s));
    case PBCB_VALUE_CALC_READ_ALL: {
        // The channels follow one another in index order with no count in front; a probe without
        // channels gives an empty frame.
        QByteArray q;
        for (int i = 0; i < int(s.SEN.size()); ++i)
            q.append(ReplyCalcRead(s, i));
        return Frame(q);
    }
    case PBCB_VALUE_VIEW_READ_ALL: {
        QByteArray q;
        for (int i = 0; i < int(s.SEN.size()); ++i)
            q.append(ReplyViewRead(s, i));
        return Frame(q);
    }
    case PBCB_VALUE_CALC_READ:
    case PBCB_VALUE_VIEW_READ:
    case PBCB_VALUE_VIEW_READ_ADC: {
        const int ch = Channel(0);
        if (!Has(1) || ch < 0)
            return R::Nak();
        if (cmd == PBCB_VALUE_CALC_READ)
            return Frame(ReplyCalcRead(s, ch));
        return Frame(cmd == PBCB_VALUE_VIEW_READ ? ReplyViewRead(s, ch) : ReplyViewReadAdc(s, ch));
    }
    case PBCB_VALUE_CALC_WRITE: return CalcWrite();
    case PBCB_VALUE_VIEW_WRITE: return ViewWrite(false);
    case PBCB_VALUE_VIEW_WRITE_ADC: return ViewWrite(true);
    case PBCB_REC_READ: {
        // The reply is laid out before the flag is cleared. The flag then stays clear until a
        // set-up, erase or program change sets it again.
        const QByteArray q = ReplyRecRead(s, x.R);
        s.bCtrlChanged = false;
        return Frame(q);
    }
    case PBCB_REC_WRITE: return RecWrite();
    case PBCB_REC_CONTROL_READ: {
        if (!Has(1) || GetU8(p, 0) >= s.CTRL.size())
            return R::Nak();
        return Frame(ReplyControlRead(s, GetU8(p, 0)));
    }
    case PBCB_REC_CONTROL_WRITE: return ControlWrite();
    case PBCB_REC_CONTROL_CLEAR: return ControlClear();
    case PBCB_REC_SET_COUNTER:
        if (!Has(2))
            return R::Nak();
        // RecWrite adds one to this, so after setting 7 the next set-up is number 8.
        s.iRecCount = GetU16(p, 0);
        return R::Ack();
    case PBCB_REC_START: return RecStart();
    case PBCB_REC_SUSPEND:
        if (s.iRecStatus != PBDB_REC_RUNNING && s.iRecStatus != PBDB_REC_WAITING)
            return R::Nak();
        x.R.Suspend(s, x.M);
        return R::Ack();
    case PBCB_REC_ERASE: return RecErase();
    case PBCB_REC_TRIGGER: return x.R.Trigger(s, x.M) ? R::Ack() : R::Nak();
    case PBCB_REC_INFO_READ: return Frame(ReplyRecInfo(s));
    case PBCB_REC_INFO_WRITE: return InfoWrite();
    case PBCB_REC_INFO_EXT1_READ: return Frame(s.EXT1);
    case PBCB_REC_INFO_EXT2_READ: return Frame(s.EXT2);
    case PBCB_REC_INFO_EXT1_WRITE:
    case PBCB_REC_INFO_EXT2_WRITE:
        // The first two bytes are required but not stored. The rest replaces the whole block, so a
        // payload of exactly two bytes empties it.
        if (!Has(2))
            return R::Nak();
        (cmd == PBCB_REC_INFO_EXT1_WRITE ? s.EXT1 : s.EXT2) = p.mid(2);
        return R::Ack();
    case PBCB_DATA_INFO: return Frame(ReplyDataInfo(s, x.M, x.R, x.C));
    case PBCB_DATA_SET_ID: return SetID();
    case PBCB_DATA_READ: return DataRead();
    case PBCB_DATA_ERASE:
        // Set-up, programs and status stay, unlike with PBCB_REC_ERASE.
        x.M.Clear();
        return R::Ack();
    case PBCB_REP_INFO: return Frame(ReplyRepInfo(x.M));
    case PBCB_REP_USRTXT_WRITE: return UserText();
    case PBCB_REP_CPOINT_WRITE: return ControlPoint();
    case PBCB_ALARM_READ: return AlarmRead(false);
    case PBCB_ALARM_STATUS: return AlarmRead(true);
    case PBCB_ALARM_WRITE: return AlarmWrite();
    case PBCB_ALARM_ONOFF: return AlarmOnOff();
    case PBCB_ALARM_RESET: return AlarmReset();
    case PBCB_ALARM_PRESET_READ: return s.HasAlarmOption() ? Frame(ReplyAlarmPreset(s)) : R::Nak();
    case PBCB_ALARM_PRESET_WRITE: return AlarmPresetWrite();
    case PBCB_RTC_READ: {
        QByteArray q;
        PutU32(q, 0, s.iClock);
        return Frame(q);
    }
    case PBCB_RTC_WRITE: return RtcWrite();
    default: return R::Nak();
    }
}

R THandler::BaudRate()
{
    // The configuration decides first: 1 allows the switch, a negative value leaves it to the
    // probe's own ability, and other values refuse it.
    const bool allowed = x.C.iBaudSwitch == 1 || (x.C.iBaudSwitch < 0 && S().CanDoBaudSwitch());
    if (!Has(1) || !allowed || GetU8(p, 0) > 4)
        return R::Nak();
    R r = R::Ack();
    // The new speed is only noted in the reply and not applied here, so this handler leaves the
    // line as it is.
    r.iNewBaudIndex = GetU8(p, 0);
    return r;
}

R THandler::CalcWrite()
{
    const int ch = Channel(2);
    if (!Has(14) || ch < 0)
        return R::Nak();
    TVLSimChannel& c = S().SEN[size_t(ch)];
    c.iCalcUnit[0] = GetU8(p, 4);
    c.iCalcUnit[1] = GetU8(p, 5);
    c.iCalcParam[0] = GetI32(p, 6);
    c.iCalcParam[1] = GetI32(p, 10);
    const uint16_t user = GetU16(p, 0);
    // This pair of units is logged even when byte 3 is not 0; for other units a non-zero byte 3
    // suppresses the log entry.
    if (c.iCalcUnit[0] == 33 && c.iCalcUnit[1] == 16) {
        // Depth reference: the log keeps the pressure (Pa) and the reference in cm.
        const int32_t cm = c.iCalcParam[0] / 10;
        VLSimLog139(x.M, S(), S().iClock, user, ACTION_ID_VALUE_ABSTICH_EX, c.iCalcParam[1],
                    uint32_t(cm < 0 ? -cm : cm));
    } else if (GetU8(p, 3) == 0) {
        VLSimLog138(x.M, S(), S().iClock, user, ACTION_ID_VALUE_CALC);
    }
    return R::Ack();
}

R THandler::ViewWrite(bool adc)
{
    const int ch = Channel(2);
    // The lengths are the ends of the last fields: 30 + 5 = 35 with the alias range and unit, 6 +
    // 16 = 22 without. The long form has one byte less for the alias.
    if (!Has(adc ? 35 : 22) || ch < 0)
        return R::Nak();
    TVLSimChannel& c = S().SEN[size_t(ch)];
    c.iViewUnitID = GetU8(p, 4);
    c.iViewFormat = GetU8(p, 5);
    if (adc) {
        c.sAlias = GetText(p, 6, 15);
        c.iAliasMin = GetI32(p, 22);
        c.iAliasMax = GetI32(p, 26);
        c.sAliasUnit = GetText(p, 30, 5);
    } else {
        c.sAlias = GetText(p, 6, 16);
    }
    if (GetU8(p, 3) == 0)
        VLSimLog138(x.M, S(), S().iClock, GetU16(p, 0), ACTION_ID_VALUE_VIEW);
    return R::Ack();
}

R THandler::RecWrite()
{
    TVLSimProbeState& s = S();
    if (!Has(26))
        return R::Nak();
    const uint16_t mask = GetU16(p, 8);
    int selected = 0;
    // Only bits of existing channels count: on a probe with 4 channels, mask 0x0005 selects two,
    // while 0x0010 selects none and is refused.
    for (int i = 0; i < int(s.SEN.size()); ++i)
        selected += (mask >> i) & 1;
    if (selected == 0)
        return R::Nak();
    // From here on the old recording is given up, so all refusals must stay above this line.
    x.R.Reset();
    if (x.C.bRecWriteClearsData)
        x.M.Clear();
    const uint32_t start = GetU32(p, 2);
    if (x.C.bRecWriteSetsClock)
        s.iClock = start;
    s.iRecUser = GetU16(p, 0);
    // The time sent is kept as the set-up time even when the configuration leaves the clock alone.
    s.iSetupTime = start;
    // Sent as 16 bits, but only the low byte is kept.
    s.iRecOptions = uint8_t(GetU16(p, 6));
    s.iMask = mask;
    s.sRecName = GetText(p, 10, 16);
    // The old programs go with the old set-up, so RecStart refuses until ControlWrite has added a
    // new one.
    s.CTRL.clear();
    s.iStartAt = 0;
    s.iRecStart = 0;
    s.iRecStatus = PBDB_REC_PROGRAMMED;
    // The cast makes the counter wrap from 65535 to 0.
    s.iRecCount = uint16_t(s.iRecCount + 1);
    s.bCtrlChanged = true;
    return R::Ack();
}

// Builds the program in a local and appends it only when the checks for its type have passed, so a
// bad request leaves no half-filled entry. The first 28 bytes are common to all types.
R THandler::ControlWrite()
{
    TVLSimProbeState& s = S();
    if (!Has(28) || s.iRecStatus < PBDB_REC_PROGRAMMED || s.CTRL.size() >= size_t(MAX_CTRL))
        return R::Nak();
    TVLSimProgram g;
    g.iType = GetU8(p, 0);
    g.iPriority = GetU8(p, 1);
    g.iUser = GetU16(p, 2);
    g.Start = GetU32(p, 4);
    g.Stop = GetU32(p, 8);
    g.sName = GetText(p, 12, 16);
    switch (g.iType) {
    case PBDB_OPT_DELTA:
        // The longer form is tested first: 32 bytes carry the interval as a full 32-bit number, 30
        // or 31 bytes as a packed 16-bit one. An interval of 0 is refused in either form.
        if (Has(32))
            g.DELTA = GetU32(p, 28);
        else if (Has(30))
            g.DELTA = UnpackDelta(GetU16(p, 28));
        else
            return R::Nak();
        if (g.DELTA == 0)
            return R::Nak();
        break;
    case PBDB_OPT_TABLE: {
        const int n = GetU8(p, 29);
        // Each item takes 4 bytes after the 30-byte head, so 3 items need 42 bytes; item 2 has its
        // first value at 38 and its packed interval at 40.
        if (n == 0 || n > MAX_TABLE_ITEMS || !Has(30 + 4 * n))
            return R::Nak();
        g.iTableOptions = GetU8(p, 28);
        for (int j = 0; j < n; ++j)
            g.TABLE.emplace_back(GetU16(p, 30 + 4 * j), UnpackDelta(GetU16(p, 32 + 4 * j)));
        break;
    }
    case PBDB_OPT_EVENT:
        if (!Has(38))
            return R::Nak();
        g.iRefChn = GetU8(p, 28);
        g.iEventUnitID = GetU8(p, 29);
        g.DeltaMin = UnpackDelta(GetU16(p, 30));
        g.DeltaMax = UnpackDelta(GetU16(p, 32));
        g.DeltaVal = GetI32(p, 34);
        break;
    case PBDB_OPT_TRIGGER: break;
    default: return R::Nak();
    }
    s.CTRL.push_back(g);
    // Only the first program after a set-up moves the status on; one added in a later state, such
    // as while running, leaves it alone.
    if (s.iRecStatus == PBDB_REC_PROGRAMMED)
        s.iRecStatus = PBDB_REC_CONTROLLED;
    s.bCtrlChanged = true;
    x.R.ProgramsChanged(s);
    return R::Ack();
}

R THandler::ControlClear()
{
    TVLSimProbeState& s = S();
    s.CTRL.clear();
    // Without programs a recording that was ready to start falls back to programmed; running,
    // waiting and suspended keep their status.
    if (s.iRecStatus == PBDB_REC_CONTROLLED)
        s.iRecStatus = PBDB_REC_PROGRAMMED;
    s.bCtrlChanged = true;
    x.R.ProgramsChanged(s);
    return R::Ack();
}

R THandler::RecStart()
{
    TVLSimProbeState& s = S();
    if (!Has(2))
        return R::Nak();
    switch (s.iRecStatus) {
    case PBDB_REC_RUNNING:
    // A repeated start is acknowledged and changes nothing, so the host may send it again.
    case PBDB_REC_WAITING: return R::Ack();
    case PBDB_REC_CONTROLLED:
    case PBDB_REC_SUSPENDED: break;
    default: return R::Nak();
    }
    // Needed for a suspended recording, whose programs ControlClear can remove without changing
    // the status.
    if (s.CTRL.empty())
        return R::Nak();
    // Bytes 2 to 5 are optional; a shorter request passes 0.
    x.R.Start(s, x.M, Has(6) ? GetU32(p, 2) : 0);
    return R::Ack();
}

// Drops the stored data, the programs and most of the set-up, but leaves the recording counter,
// the channel settings and the site information.
R THandler::RecErase()
{
    TVLSimProbeState& s = S();
    x.R.Reset();
    x.M.Clear();
    s.CTRL.clear();
    s.iMask = 0;
    s.iRecOptions = 0;
    s.iRecUser = 0;
    s.sRecName.clear();
    s.iStartAt = 0;
    s.iRecStart = 0;
    s.iRecStatus = PBDB_REC_ERASED;
    s.bCtrlChanged = true;
    R r = R::Ack();
    // The configured erase time is handed over in the reply, so this call does not block.
    r.iExtraDelayMs = x.C.iEraseDelayMs;
    return r;
}

R THandler::InfoWrite()
{
    TVLSimProbeState& s = S();
    // The last name starts at 48 and takes 28 bytes, which makes 76.
    if (!Has(76))
        return R::Nak();
    TVLSimSite& i = s.INFO;
    i.iUser = GetU16(p, 0);
    i.iGOKUnit = GetU8(p, 2);
    i.iROKUnit = GetU8(p, 3);
    i.iGOK = GetI32(p, 4);
    i.iROK = GetI32(p, 8);
    i.iMediaDensity = GetU32(p, 12);
    i.sTSName = GetText(p, 16, 28);
    i.iAngle = GetU16(p, 46);
    i.sMPName = GetText(p, 48, 28);
    VLSimLog138(x.M, s, s.iClock, i.iUser, ACTION_ID_INFO);
    return R::Ack();
}

R THandler::SetID()
{
    TVLSimProbeState& s = S();
    if (!Has(2))
        return R::Nak();
    s.iAccessUser = GetU16(p, 0);
    // Counts each accepted request and wraps from 65535 to 0; the access time comes from the
    // probe's clock, not the computer's.
    s.iAccCount = uint16_t(s.iAccCount + 1);
    s.iAccessTime = s.iClock;
    if (x.C.bLogAccess)
        VLSimLog138(x.M, s, s.iClock, s.iAccessUser, ACTION_ID_DATA_READ);
    return R::Ack();
}

R THandler::DataRead()
{
    if (!Has(6))
        return R::Nak();
    const auto reply = ReplyDataRead(S(), x.M, GetU32(p, 0), GetU16(p, 4), x.C);
    if (!reply)
        return R::Nak();
    // The frame carries the command code chosen by ReplyDataRead, which need not be that of the
    // request.
    return R::Frame(reply->iCommand, reply->Payload);
}

R THandler::UserText()
{
    if (!Has(2))
        return R::Nak();
    QByteArray b;
    PutU16(b, 0, GetU16(p, 0));
    // The text field has 26 bytes and longer text is cut. A request with only the two user bytes
    // is still logged, with empty text.
    PutText(b, 2, 26, p.mid(2, 26));
    x.M.AppendLog(S().iClock, PBCB_DATA_READ_TEXT, b, Overwrite());
    return R::Ack();
}

R THandler::ControlPoint()
{
    const int ch = Channel(2);
    if (!Has(10) || ch < 0)
        return R::Nak();
    QByteArray b;
    PutU16(b, 0, GetU16(p, 0));
    PutU8(b, 2, uint32_t(ch));
    // The log entry has a zero byte here that the request lacks, so request bytes 3 and 4 move to
    // 4 and 5; the 32-bit value stays at 6.
    PutU8(b, 3, 0);
    PutU8(b, 4, GetU8(p, 3));
    PutU8(b, 5, GetU8(p, 4));
    PutU32(b, 6, GetU32(p, 6));
    x.M.AppendLog(S().iClock, PBCB_DATA_READ_CPOINT, b, Overwrite());
    return R::Ack();
}

R THandler::AlarmRead(bool status)
{
    TVLSimProbeState& s = S();
    if (!Has(1) || !s.HasAlarmOption())
        return R::Nak();
    auto one = [&](int ch) { return status ? ReplyAlarmStatus(s, ch) : ReplyAlarmRead(s, ch); };
    // 255 asks for all channels and must be tested before Channel, which would reject it as an
    // unknown index.
    if (GetU8(p, 0) == 255) {
        QByteArray q;
        for (int i = 0; i < int(s.SEN.size()); ++i)
            q.append(one(i));
        return Frame(q);
    }
    const int ch = Channel(0);
    return ch < 0 ? R::Nak() : Frame(one(ch));
}

R THandler::AlarmWrite()
{
    TVLSimProbeState& s = S();
    const int ch = Channel(2);
    if (!Has(24) || ch < 0 || !s.HasAlarmOption())
        return R::Nak();
    TVLSimAlarm& a = s.SEN[size_t(ch)].ALARM;
    a.iUnitID = GetU8(p, 3);
    a.iModeID = GetU8(p, 4);
    a.iOptions = GetU8(p, 5);
    a.iLow = GetI32(p, 6);
    a.iHigh = GetI32(p, 10);
    a.iRepMode = GetU8(p, 14);
    a.iRepOptions = GetU8(p, 15);
    a.iRepTime = GetI32(p, 16);
    a.iRepValue = GetI32(p, 20);
    // Thresholds entry: channel, 1 for the upper limit, mode, 0, threshold.
    const bool high = !(a.iOptions & 1) && (a.iOptions & 2);
    QByteArray b;
    PutU16(b, 0, GetU16(p, 0));
    PutU16(b, 2, ACTION_ID_ALARM_SET);
    PutU8(b, 4, uint32_t(ch));
    PutU8(b, 5, high ? 1 : 0);
    PutU8(b, 6, a.iModeID);
    PutU32(b, 8, uint32_t(high ? a.iHigh : a.iLow));
    // These four bytes end at 20, the length of the entry cut out below.
    PutU32(b, 16, 0);
    x.M.AppendLog(s.iClock, PBCB_DATA_READ_ACTION_ARR, b.left(20), Overwrite());
    return R::Ack();
}

R THandler::AlarmOnOff()
{
    TVLSimProbeState& s = S();
    const int ch = Channel(2);
    if (!Has(4) || ch < 0 || !s.HasAlarmOption())
        return R::Nak();
    TVLSimAlarm& a = s.SEN[size_t(ch)].ALARM;
    const uint8_t on = GetU8(p, 3) & 0x0C;
    // Only the two bits of 0x0C are replaced: options 0x03 with a request byte of 0x04 become
    // 0x07, and a byte without these bits logs the alarm as off.
    a.iOptions = uint8_t((a.iOptions & ~0x0C) | on);
    VLSimLog139(x.M, s, s.iClock, GetU16(p, 0), on ? ACTION_ID_ALARM_ON : ACTION_ID_ALARM_OFF, ch, on);
    return R::Ack();
}

R THandler::AlarmReset()
{
    TVLSimProbeState& s = S();
    if (!Has(3) || !s.HasAlarmOption())
        return R::Nak();
    // Kept apart from the channel test, since Channel gives -1 for 255 on a probe with fewer
    // channels, just as for a wrong index.
    const bool all = GetU8(p, 2) == 255;
    const int ch = Channel(2);
    if (!all && ch < 0)
        return R::Nak();
    for (int i = 0; i < int(s.SEN.size()); ++i)
        if (all || i == ch)
            s.SEN[size_t(i)].ALARM.iActive = 0;
    // Logged even when no alarm was active; 255 stands for all channels here too.
    VLSimLog139(x.M, s, s.iClock, GetU16(p, 0), ACTION_ID_ALARM_RESET_MANUAL, all ? 255 : ch, 0);
    return R::Ack();
}

R THandler::AlarmPresetWrite()
{
    TVLSimProbeState& s = S();
    if (!Has(10) || !s.HasAlarmOption())
        return R::Nak();
    s.iAlarmMode = GetU8(p, 2);
    // The width is stored in every mode, but logged only when the mode is not 1.
    s.iPulseWidth = GetU32(p, 6);
    if (s.iAlarmMode == 1)
        VLSimLog138(x.M, s, s.iClock, GetU16(p, 0), ACTION_ID_ALARM_PERMANENT);
    else
        VLSimLog139(x.M, s, s.iClock, GetU16(p, 0), ACTION_ID_ALARM_PULSE, int32_t(s.iPulseWidth), 0);
    return R::Ack();
}

R THandler::RtcWrite()
{
    if (!Has(4))
        return R::Nak();
    // Two forms are accepted: from 6 bytes on the time starts at byte 2, while 4 or 5 bytes hold
    // it at the start. It goes through AdvanceTo, whereas RecWrite sets iClock directly.
    x.R.AdvanceTo(S(), x.M, Has(6) ? GetU32(p, 2) : GetU32(p, 0));
    return R::Ack();
}

}  // namespace

TVLSimReply VLSimProbe_HandleRequest(TVLSimProbeContext& x, uint8_t cmd, const QByteArray& payload)
{
    THandler h{x, cmd, payload};
    return h.Run();
}

}  // namespace VLSimProbe
