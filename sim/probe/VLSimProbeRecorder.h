// The recording of the simulated probe: as its clock moves on, it takes the records the
// programs call for (interval, table, event and trigger programs, one after the other as
// their start and stop times say), writes the event-log entries a probe writes (start,
// suspension, end, program changes, alarms) and moves the recording state along
// (waiting, running, done).
//
// Rules worth knowing when a test predicts the memory:
// - Program i runs from Begin (its Start, or the recording start when Start is 0 or
//   earlier) to End (its Stop; an open Stop ends the second before the next program's
//   Start). An interval program's grid is anchored at its Start (the recording start
//   when Start is 0): records at Start + k x DELTA inside the window. A table program
//   takes count records at each item's interval, from Begin on, and repeats the table
//   when bit 0 of its options is set.
// - Starting writes "started" at the start time, and each program writes its entry in
//   the second before its window (or at the first free second after that); a grid point
//   whose second is already taken by an entry is skipped. So a recording whose first
//   program starts with the recording has its first record one interval later.
// - A full memory ends the recording, unless the recording options ask for circular
//   memory (bit 0): then the oldest entries make room.
#pragma once

#include <cstdint>

#include "VLSimProbeMemory.h"
#include "VLSimProbeState.h"

namespace VLSimProbe {

class TVLSimProbeRecorder
{
public:
    // No recording: forget the schedule (erase, new set-up).
    void Reset();
    // Starts the recording (start request): running at once when at <= the clock,
    // waiting until at otherwise. A suspended recording resumes.
    void Start(TVLSimProbeState& s, TVLSimProbeMemory& m, uint32_t at);
    void Suspend(TVLSimProbeState& s, TVLSimProbeMemory& m);
    // The programs changed while recording: the schedule goes on from the clock with the
    // new programs, never filling in the past.
    void ProgramsChanged(const TVLSimProbeState& s);
    // One record now (trigger request); false when not recording.
    bool Trigger(TVLSimProbeState& s, TVLSimProbeMemory& m);
    // Moves the clock to t, generating everything due up to t. A clock set back
    // generates nothing until it passes the last evaluated time again.
    void AdvanceTo(TVLSimProbeState& s, TVLSimProbeMemory& m, uint32_t t);

    // Time of the next record the schedule will take (0: none).
    uint32_t NextSampleTime(const TVLSimProbeState& s) const;
    // Index of the program the recording is in (0 when none).
    int ActiveProgram() const { return fProg < 0 ? 0 : fProg; }

private:
    struct TNext
    {
        enum EKind { Sample, Idle, Done } Kind = Done;
        int iProg = -1;
        uint32_t iTime = 0;   // Sample: its time; Done: when the last program ended
    };
    TNext FindNext(const TVLSimProbeState& s, uint32_t after) const;
    // Window of program i; false when it is empty.
    bool Window(const TVLSimProbeState& s, int i, uint32_t& begin, uint32_t& end) const;
    void Begin(TVLSimProbeState& s, TVLSimProbeMemory& m, uint32_t at);
    void Finish(TVLSimProbeState& s, TVLSimProbeMemory& m, uint32_t at);
    void TakeSample(TVLSimProbeState& s, TVLSimProbeMemory& m, const TNext& n);
    void CheckAlarms(TVLSimProbeState& s, TVLSimProbeMemory& m, uint32_t t);

    uint32_t fLast = 0;        // last evaluated sample time
    int fProg = -1;            // program of the last sample
    int fLoggedProg = -1;      // last program whose entry was written
    uint32_t fEvLastTime = 0;  // event program: time and reference digits of its last record
    int64_t fEvLastDigits = -1;
};

// Writes the event-log entries of the probe (the reply payload after its time, user first).
uint32_t VLSimLog138(TVLSimProbeMemory& m, const TVLSimProbeState& s, uint32_t now, uint16_t user, uint16_t action);
uint32_t VLSimLog139(TVLSimProbeMemory& m, const TVLSimProbeState& s, uint32_t now, uint16_t user, uint16_t action,
                     int32_t param1, uint32_t param2);

}  // namespace VLSimProbe
