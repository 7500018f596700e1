// Where the two-channel probe's dialogs keep their settings: the program's own key
// (the probe program's key is never touched), the place handed to the probe
// program's dialogs in their variant for this probe, and the interval the control
// form remembers.
#pragma once

#include <QLatin1StringView>
#include <QString>

#include "ProbeDialogs.h"

namespace VLKestro {
inline constexpr QLatin1StringView KeyKestro{"SOFTWARE\\VELMORA\\LIMNEX_VK\\KESTRO"};
}  // namespace VLKestro

// The recording dialogs' place under the program's key.
TProbeDialogPlace KestroDialogPlace(const QString& projectPath, const QString& setupFolder);

// The last interval of the control form: its value and unit index (0 minutes).
struct TKestroCtrlSettings {
    int CtrlDelta = 1;
    int CtrlDeltaUnit = 0;

    // Each value only when present; the defaults otherwise.
    void Load(const QString& key);
    void Save(const QString& key) const;
};
