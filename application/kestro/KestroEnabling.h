// Which operator actions the two-channel probe's program offers in each situation: the
// probe program's rules over two channels, with the value request and the interval
// form in the places of the control programs, and the alarm actions per quantity.
#pragma once

#include "ProbeEnabling.h"

class TKestroEnabling : public TProbeEnabling {
public:
    explicit TKestroEnabling(TProbeActionTable& table);

    void DisableAll() override;
    void EnableUnConnected(const TProbeEnableInputs& in) override;
    void EnableNoPort(const TProbeEnableInputs& in) override;
    void EnableConnected(const TProbeEnableInputs& in) override;
    void EnableByRecStatus(const TProbeEnableInputs& in) override;
};

namespace VLKestro {
// The alarm actions, per quantity and the alarm output's settings.
inline constexpr const char* AlarmActions[] = {"ActivateAlarmPrs", "ActivateAlarmTmp", "SetAlarmForPrs",
                                               "SetAlarmForTmp",   "EraseAlarmPrs",    "EraseAlarmTmp",
                                               "SetAlarmPortOptions"};
}  // namespace VLKestro
