// The two simulated devices that run on beside the programs after the demo is made: the
// probe and the multi-channel logger of the device database, each the very device its
// last demo recording was read out of. They keep recording where that read-out ended,
// so a read-out by the programs finds the stored recording (same names, recording
// number and start) with the records a real device would have added since.
#pragma once

#include <QString>
#include <cstdint>
#include <memory>
#include <optional>

#include "LoggerSim.h"
#include "VLSimProbe.h"

class TVLDemoLive {
public:
    // Records of the day that passes between the demo's read-out and the live start.
    static constexpr int DAY_OF_RECORDS = 96;

    TVLDemoLive() = default;
    ~TVLDemoLive();
    TVLDemoLive(const TVLDemoLive&) = delete;
    TVLDemoLive& operator=(const TVLDemoLive&) = delete;

    // Set by the demo's read-outs: the probe itself (stopped) and the logger's state.
    void KeepProbe(std::unique_ptr<VLSimProbe::TVLSimProbe> probe, uint32_t interval);
    void KeepLogger(const LoggerSim::TModel& model, uint32_t interval);
    bool HasProbe() const { return fProbe != nullptr; }
    bool HasLogger() const { return fLoggerModel.has_value(); }

    // Lets a day of recording pass on both devices, then serves them: the probe on a new
    // pseudo-terminal (with a link at probeLink when given), the logger on a free
    // loopback port. With realTimeClock their clocks run on with the computer's from
    // there; otherwise they stand (for tests). False, with the reason, on failure.
    bool Start(const QString& probeLink, bool realTimeClock, QString* error);
    void Stop();

    VLSimProbe::TVLSimProbe* Probe() const { return fProbe.get(); }
    LoggerSim::TLoggerSim* Logger() const { return fLogger.get(); }
    quint16 LoggerPort() const { return fLogger ? fLogger->Port() : 0; }

private:
    std::unique_ptr<VLSimProbe::TVLSimProbe> fProbe;
    uint32_t fProbeInterval = 0;
    std::optional<LoggerSim::TModel> fLoggerModel;
    uint32_t fLoggerInterval = 0;
    std::unique_ptr<LoggerSim::TLoggerSim> fLogger;
};
