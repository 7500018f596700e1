// The drawing routines of the two-channel probe's program where they differ from the
// probe program's: its device panel with the refresh button, values and well picture
// without an inclination, the recording panel of the page "A&ufzeichnung" and the value
// group beside the well picture.
#pragma once

#include "ProbeDraw.h"

class TKestroDraw : public TProbeDraw {
public:
    using TProbeDraw::TProbeDraw;

    void DrawConnectedDevice() override;
    void DrawValue() override;
    void DrawDataInfo() override;
    void DrawControl() override;
    void DrawLocation() override;
    // The two fixed sub-pages of the level and the temperature alarms.
    void DrawAlarm() override;

protected:
    bool CorrectsInclination() const override { return false; }
    TProbePageCtrls StatusPage() const override;
    TProbePageCtrls HiddenStatusPage() const override;
};

namespace VLKestro {
// The value of the channel that is not the pressure channel, beside the well picture.
inline constexpr const char* ValueLabel = "LabelValueTmp";
}  // namespace VLKestro
