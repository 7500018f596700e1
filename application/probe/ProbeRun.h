// The handler of an operator action, found before it runs: empty for an action its
// dispatcher does not know. Running an action and asking whether it has a handler go
// through the same look-up.
#pragma once

#include <functional>

using TProbeRun = std::function<void()>;

// Runs the handler found; false when there was none.
inline bool ProbeRunHandler(const TProbeRun& run)
{
    if (run)
        run();
    return bool(run);
}
