// Where the communication units send their trace lines: a callback the program wires to
// its trace component. Unset, lines go nowhere.
#pragma once

#include <QString>
#include <functional>

using TVLTraceSink = std::function<void(int ALevel, const QString& AText)>;

// Trace levels of the communication units: faults the operator may need to know about,
// then the retries and events that explain them.
constexpr int VL_TRACE_ERROR = 1;
constexpr int VL_TRACE_DETAIL = 2;
