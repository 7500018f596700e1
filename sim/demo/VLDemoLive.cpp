/*
 * Lets the devices kept from the demo's read-outs record 96 more intervals, then serves them. The
 * same probe object is started again, while the logger is built anew from its stored model. The
 * keep calls come before Start, which skips a device that was not kept; destruction stops both.
 */
#include "VLDemoLive.h"

TVLDemoLive::~TVLDemoLive() { Stop(); }

void TVLDemoLive::KeepProbe(std::unique_ptr<VLSimProbe::TVLSimProbe> probe, uint32_t interval)
{
    fProbe = std::move(probe);
    fProbeInterval = interval;
}

void TVLDemoLive::KeepLogger(const LoggerSim::TModel& model, uint32_t interval)
{
    fLoggerModel = model;
    fLoggerInterval = interval;
}

bool TVLDemoLive::Start(const QString& probeLink, bool realTimeClock, QString* error)
{
    QString why;
    if (fProbe) {
        // In seconds: 96 records at an interval of 900 give 86400, one day.
        const uint32_t day = uint32_t(DAY_OF_RECORDS) * fProbeInterval;
        // The demo read the probe as fast as the line allows; the live probe answers as
        // a real one does, at its line speed after its boot delay.
        fProbe->With([](VLSimProbe::TVLSimProbeDevice& d) {
            const VLSimProbe::TVLSimProbeConfig normal;
            d.Config().bPacing = normal.bPacing;
            d.Config().iBootDelayMs = normal.iBootDelayMs;
        });
        fProbe->AdvanceClock(day);
        // The offset may be negative, hence the signed operands: a probe clock of 1000 against a
        // computer clock of 5000 gives -4000.
        if (realTimeClock)
            fProbe->SetRealTimeClock(true, int64_t(fProbe->Clock()) - int64_t(VLSimProbe::VLSimProbe_LimnNow()));
        if (!fProbe->Start(&why, probeLink)) {
            if (error)
                *error = QStringLiteral("probe simulator: ") + why;
            return false;
        }
    }
    if (fLoggerModel) {
        fLogger = std::make_unique<LoggerSim::TLoggerSim>(*fLoggerModel);
        LoggerSim::TStartOptions start;
        start.RealTimeClock = realTimeClock;
        if (!fLogger->Start(start, &why)) {
            fLogger.reset();
            if (error)
                *error = QStringLiteral("logger simulator: ") + why;
            return false;
        }
        // Milliseconds here, where the probe's clock is advanced in seconds.
        fLogger->AdvanceClock(int64_t(DAY_OF_RECORDS) * fLoggerInterval * 1000);
    }
    return true;
}

void TVLDemoLive::Stop()
{
    if (fProbe)
        fProbe->Stop();
    if (fLogger)
        fLogger->Stop();
}
