// The simulated logger's recording on its virtual clock: programming, control
// programs (fixed interval or measurement table), start, suspend and erase, and the
// stored records and event-log items that appear as the clock advances.
//
// Control programs run one after the other. Program i runs from its start (0: when
// the recording first ran, or right after program i-1 ends) to its stop (0 or
// OPEN_END: open; an open program ends one second before the next program's start).
// A fixed-interval program samples at start + k * interval, k = 0, 1, ...; a table
// program takes each item's count of samples at the item's interval, the first one an
// interval after its start, and repeats the table when its option bit 0 is set.
// The recording is done when the last program has ended.
#pragma once

#include <QByteArray>
#include <cstdint>
#include <optional>

#include "LoggerSimModel.h"

namespace LoggerSim {

// Event-log items, 32 bytes each, as the logger stores and sends them.
QByteArray LogItemWDL(uint32_t ATime, uint16_t AUser, uint8_t AAction, int32_t ATimeParam, uint16_t AParam1,
                      uint16_t AParam2, const QByteArray& AText);
QByteArray LogItemText(uint32_t ATime, uint16_t AUser, const QByteArray& AText);

// The next sample of the model's recording after the last stored one, if any.
std::optional<uint32_t> NextSampleTime(const TModel& AModel);

class TRecorder {
public:
    explicit TRecorder(TModel& AModel) : fModel(AModel) {}

    // A new recording: the clock is set to ASysTime (when not 0), data, event log and
    // control programs are cleared, the recording counter counts on, the record layout
    // is fixed from the masks and the probes present now.
    void Program(uint16_t AUser, uint8_t AOptions, uint32_t ASysTime, uint32_t AMaskDI, uint32_t AMaskAI,
                 uint32_t AMaskPB, const QByteArray& AName);
    // False when no recording exists or the logger's list is full.
    bool AddControl(const TControlProgram& AProgram);
    // Clears the pending control programs and suspends a running recording.
    void ClearControls();
    // ATime 0 starts at once. False when no recording exists.
    bool Start(uint16_t AUser, uint32_t ATime);
    bool Suspend(uint16_t AUser);
    void Erase();
    void AddUserText(uint16_t AUser, const QByteArray& AText);

    // Moves the virtual clock and stores what falls due.
    void Advance(int64_t AMs);
    // Stores every sample due up to the logger's current time.
    void Catchup();
    // The next sample after the last stored one, if any.
    std::optional<uint32_t> NextSample() const;

private:
    struct TWindow {
        int64_t Start = -1;  // -1: never starts
        int64_t Stop = -1;   // inclusive; INT64_MAX: open
    };
    TWindow Window(int AIndex) const;
    std::optional<int64_t> NextInProgram(int AIndex, int64_t AAfter) const;
    std::optional<int64_t> NextAfter(int64_t AAfter, int* AProgram) const;
    void Activate(int AProgram, uint32_t ATime);
    void StoreRecord(uint32_t ATime);
    void AppendLog(const QByteArray& AItem);

    TModel& fModel;
};

}  // namespace LoggerSim
