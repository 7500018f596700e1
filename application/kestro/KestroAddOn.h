// What the two-channel probe's program keeps beside the probe program's main object:
// the temperature channel, the empty battery decided at each connect (the data are
// then read out on contact and a running recording suspended), the value request on
// F5, the level mode of the table's pressure column, the greying of values that no
// request has refreshed for 7.5 s, and where its jobs and actions differ: the interval
// job, the single-command results, programming and the channel options.
#pragma once

#include <QRgb>
#include <QString>
#include <initializer_list>
#include <memory>

#include "ProbeVariant.h"
#include "VLTicker.h"

class TProbeMain;

namespace VLKestro {
inline constexpr int GhostMs = 7500;
inline constexpr QRgb Grey = 0x808080;
inline constexpr QRgb Silver = 0xC0C0C0;
inline constexpr QRgb Black = 0x000000;
inline constexpr QRgb Red = 0xFF0000;  // the well picture's message line
}  // namespace VLKestro

class TKestroAddOn : public TProbeAddOn {
public:
    explicit TKestroAddOn(TProbeMain& main);

    void Connected() override;
    bool ForcesReadOnContact() const override { return IsBatteryEmpty; }
    bool SuspendsRecording() const override;
    void ValuesArrived() override;
    void Disconnected() override;
    TProbeRun Handler(const QString& action) override;

    // The value boxes and labels turn grey, the pictures paint greyed; the ghost timer
    // stops.
    void Ghost();
    // Black again, the well message red.
    void UnGhost();
    void RefreshExecute();
    // The interval job: the control action, without disabling or a page switch.
    void ExecControl();
    // The probe program's programming under this probe's attention text; a No or a
    // cancel only unlocks the queue.
    void RecWriteExecute();
    // The channel dialog of channel n (this probe has no analog inputs); into the probe
    // after two wake-ups, or taken over as read. The panel keeps its labels.
    void OptionsSenExecute(int n);
    // The interval form; on OK the control job, and the next value request fetches the
    // control data.
    void RecControlExecute();
    // The alarm actions of a quantity, on the channel detected for it (pressure or
    // temperature); nothing when the probe lacks it.
    void SetAlarmForExecute(bool temperature);
    void ActivateAlarmExecute(bool temperature);
    void EraseAlarmExecute(bool temperature);
    // The detected channel of a quantity; -1 when there is none.
    int AlarmChannel(bool temperature) const;
    // The level mode of the table's pressure column (0, 2, 3, 4); nothing without a
    // pressure channel.
    void TableSelect(int mode);

    bool TmpExist = false;
    int TmpSensor = -1;
    bool IsBatteryEmpty = false;
    bool IsGhosted = false;
    std::unique_ptr<IVLTicker> TimGhost;

private:
    void SetValueColor(QRgb color);
    // The well and threshold pictures greyed or not, and drawn again.
    void SetPicturesGhosted(bool on);
    // Unlocks the queue and queues the jobs; every action off until a result.
    void Queue(std::initializer_list<int> jobs, const QString& status = QString());

    TProbeMain& M;
};
