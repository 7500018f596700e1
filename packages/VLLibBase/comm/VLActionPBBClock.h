// The clock correction of a probe: reads out its data and event log, compares its
// clock with the computer's and, when they differ, erases the probe, programs the
// recording again with the same settings (setting the probe's clock, and the next
// measurement in the future), starts it and writes back the channels' display
// settings, the depth reference of the pressure channel and the alarms of the first
// two channels. Every stage reports a German progress text.
//
// Nothing is erased unless the read-out reached the end of the probe's memory (the
// probe, asked again, holds no record from the time the read stopped at), what was read
// is that memory by the probe's own count with every record time inside it, its files
// are on the disk, and the recording program can be written again as it was.
// From the erase on, a failed request is repeated by itself (never the whole
// sequence), and a run that fails says whether the recording was restarted.
#pragma once

#include <QString>

#include "VLActionPBBRead.h"

// Texts of the clock correction beside the progress texts: why the probe was not
// erased, and in what state a run that failed after the erase left it.
extern const char* const PBB_RTC_TEXT_NOT_ALL_READ;
extern const char* const PBB_RTC_TEXT_NOT_THE_MEMORY;
extern const char* const PBB_RTC_TEXT_PROGRAM;
extern const char* const PBB_RTC_TEXT_NOT_SAVED;
extern const char* const PBB_RTC_TEXT_ERASED;
extern const char* const PBB_RTC_TEXT_SETTINGS;

// The clock action waits this long for every data request after the first.
constexpr int PBB_RTC_NEXT_TIMEOUT = 3000;

class TVLRtcPBB : public TVLReadPBB {
public:
    using TVLReadPBB::TVLReadPBB;

    // The probe's record counter, kept across the erase.
    uint16_t RecCount() const { return fRecCount; }
    // The computer's time minus the probe's, in seconds.
    int32_t TimeDiff() const { return fTimeDiff; }
    // The erase was sent in this run; the recording was started again.
    bool Erased() const { return fErased; }
    bool Restarted() const { return fRestarted; }

    // The data file of the records read out of this recording before StartTime (the
    // project's main data file): they count towards the probe's memory. Without one,
    // a read that starts after the probe's first record cannot be counted, and the
    // records before StartTime are taken as the caller's.
    void SetHeldDTA(const QString& APath) { fHeldDTA = APath; }
    QString HeldDTA() const { return fHeldDTA; }
    // Why the last run did not erase the probe (empty when it did or ended otherwise).
    QString Refusal() const { return fRefusal; }

    int ExeHandler(int AWhat) override;

protected:
    int NextRequestTimeout() const override { return PBB_RTC_NEXT_TIMEOUT; }
    void IdentityAccepted() override;
    void DoActionError(int AAction, int AInfo) override;

private:
    void ClockStep(int AWhat);
    void OnStatus(int AWhat);
    // Why the probe must not be erased; empty when it may.
    QString EraseRefusal();
    // The same once the probe's memory state is in hand.
    QString MemoryRefusal(uint32_t AFirst, uint32_t ALast, int32_t ANumOfRec);
    // The probe may not be erased: the text goes to the operator, the run ends.
    void Refuse(const QString& AText);
    void SaveSettings();
    // The next measurement from now on, on the grid of the program's interval.
    void AdvanceNextTime();
    void DepthStep(bool AFresh);
    // Steps ABase (write), ABase + 1, + 2 (switch on), + 3 of the alarm of AChannel,
    // ending at AAfter.
    void AlarmStep(int AWhat, int AChannel, int ABase, int AAfter, const QString& AText);

    // A step entered from its wait, or by a retry; anything else repeats ARetry.
    bool Entered(int AWhat, int ARetry);
    // The request was answered: the next one has its full attempts.
    void Next(int AWait, int AStep);
    void Message(const QString& AText);

    uint16_t fRecCount = 0;
    int32_t fTimeDiff = 0;
    bool fIsFirst = true;
    // The channel of the settings loop.
    int32_t fChannel = 0;
    bool fErased = false;
    bool fRestarted = false;
    QString fHeldDTA;
    QString fRefusal;
};
