// The actions that write the operator's settings into a probe and read parts of them
// back: programming and starting a recording, replacing its program, the channels'
// calculation and display settings, and the alarms. The write actions take their
// values from the WRITE side of the probe model; the read actions fill the READ side.
// Each write action checks what it is to write before the first request, so that a
// setting it cannot write never leaves the probe half changed.
#pragma once

#include <cstdint>

#include "VLActionPBBReply.h"

// The computer's clock as Limn time, in UTC (local time minus the zone's offset from
// UTC at that moment) when AUTC, else local time.
uint32_t PBB_LimnNow(bool AUTC);

// Whether a recording program can be written: an interval program with an interval,
// or a table program with 1 to 16 items.
bool PBB_CanWriteCtrl(const TCtrl& ACtrl);
// The program request of ACtrl (interval: 16-bit packed or 32-bit by the device;
// table); false, with nothing built, for a program PBB_CanWriteCtrl refuses.
bool PBB_MakeCtrl(TVLPktOUT& APkt, const TVLTarget& ATarget, const TCtrl& ACtrl, quint16 AUser);
// The site information of a recording set-up (its user, ground level, top of casing,
// density, angle and names).
void PBB_MakeInfoWrite(TVLPktOUT& APkt, const TTargetData& AData);
// The alarm set-up of channel AChannel.
void PBB_MakeAlarmWrite(TVLPktOUT& APkt, quint16 AUser, quint8 AChannel, const TSensorAlarmSet& AAlarm);
// The display settings of a channel from its WRITE side; AAsAI: the analog-input form
// with alias range and unit for an analog input.
void PBB_MakeViewWrite(TVLPktOUT& APkt, bool AFirst, quint16 AUser, quint8 AChannel, const TSensor& ASensor,
                       bool AAsAI);
// The channel's last raw value in the base unit of its quantity.
double PBB_ReadingInBase(TSensor& ASensor);

// Programs and starts a recording from WRITE: set-up, first program, site
// information, start.
class TVLRecordPBB : public TVLProbeAction {
public:
    using TVLProbeAction::TVLProbeAction;

    int32_t User() const { return fUser; }
    void SetUser(int32_t AUser) { fUser = AUser; }
    // Erase the probe first (the Kestro program does).
    bool DoReset() const { return fDoReset; }
    void SetDoReset(bool AValue) { fDoReset = AValue; }
    // Seconds added to the start time.
    int32_t StartDelayForTest() const { return fStartDelay; }
    void SetStartDelayForTest(int32_t ASeconds) { fStartDelay = ASeconds; }

    int ExeHandler(int AWhat) override;

private:
    // ACK leads on to ANext after a short wait; anything else retries from the wake-up.
    void AckTo(int AWhat, int ANext);

    int32_t fUser = 0;
    bool fDoReset = false;
    int32_t fStartDelay = 0;
};

// Replaces the recording program by the first WRITE program (cleared first unless the
// program keeps the existing ones).
class TVLControlPBB : public TVLProbeAction {
public:
    using TVLProbeAction::TVLProbeAction;

    int32_t User() const { return fUser; }
    void SetUser(int32_t AUser) { fUser = AUser; }

    int ExeHandler(int AWhat) override;

private:
    int32_t fUser = 0;
};

// Writes the calculation and then the display settings of every channel marked
// changed; only the first accepted write of each loop is sent as the first of a run.
class TVLWriteSenOptPBB : public TVLProbeAction {
public:
    using TVLProbeAction::TVLProbeAction;

    int32_t User() const { return fUser; }
    void SetUser(int32_t AUser) { fUser = AUser; }

    int32_t Count = 0;
    bool IsFirst = true;

    int ExeHandler(int AWhat) override;

private:
    // The next channel of the loop at AStep, or AAfter after the last.
    void NextChannel(int AStep, int AAfter);
    // The answer to one channel's write: ACK clears the flag AChanged picks, then ANext.
    void ChannelWritten(int AWhat, int ANext, bool& (*AChanged)(TSensor&));

    int32_t fUser = 0;
};

// Reads the display and calculation settings of every channel into READ.
class TVLReadSenOptPBB : public TVLProbeAction {
public:
    using TVLProbeAction::TVLProbeAction;

    int32_t Count = 0;

    int ExeHandler(int AWhat) override;

private:
    void NextChannel(int AStep, int AAfter);
};

// Writes the alarm of one channel from its WRITE settings and, with EnableNow,
// switches it on.
class TVLWriteAlarmPBB : public TVLProbeAction {
public:
    using TVLProbeAction::TVLProbeAction;

    int32_t User() const { return fUser; }
    void SetUser(int32_t AUser) { fUser = AUser; }
    TVLTarget* LimnTarget() const { return fTarget; }
    void SetLimnTarget(TVLTarget* ATarget) { fTarget = ATarget; }
    int32_t SenIndex() const { return fSenIndex; }
    void SetSenIndex(int32_t AIndex) { fSenIndex = AIndex; }
    bool EnableNow() const { return fEnableNow; }
    void SetEnableNow(bool AValue) { fEnableNow = AValue; }

    int ExeHandler(int AWhat) override;

private:
    int32_t fUser = 0;
    int32_t fSenIndex = 0;
    bool fEnableNow = false;
};

// Reads the alarm presets and the alarms of every channel into READ.
class TVLReadAlarmPBB : public TVLProbeAction {
public:
    using TVLProbeAction::TVLProbeAction;

    TVLTarget* LimnTarget() const { return fTarget; }
    void SetLimnTarget(TVLTarget* ATarget) { fTarget = ATarget; }
    // Read the alarms of all channels in one request where the device can.
    bool GetMultiSN() const { return fGetMultiSN; }
    void SetGetMultiSN(bool AValue) { fGetMultiSN = AValue; }

    int32_t Count = 0;

    int ExeHandler(int AWhat) override;

private:
    bool fGetMultiSN = false;
};
