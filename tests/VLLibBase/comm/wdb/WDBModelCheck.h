// The judge of the logger tests: compares, field by field, the logger model an action
// filled with what the simulated logger holds, computed from the simulator's own state
// (never through the product's decoders). Each mismatch is a test failure that names
// the field.
#pragma once

#include <functional>

#include "LoggerSimModel.h"
#include "VLTarget_WDLV2.h"

// The path that filled the model: the three firmware generations store a few fields
// differently (display length, references, values).
enum class TWDBPath { Channel, Block, Third };

void WDB_ExpectIdentity(const TVLTarget_WDLV2& T, const LoggerSim::TModel& M);
void WDB_ExpectStatus(const TVLTarget_WDLV2& T, const LoggerSim::TModel& M);
void WDB_ExpectAnalogInputs(const TVLTarget_WDLV2& T, const LoggerSim::TModel& M, TWDBPath APath);
void WDB_ExpectDigitalInputs(const TVLTarget_WDLV2& T, const LoggerSim::TModel& M, TWDBPath APath);
void WDB_ExpectPort(const TVLTarget_WDLV2& T, const LoggerSim::TModel& M, int APort, TWDBPath APath);
void WDB_ExpectRecording(const TVLTarget_WDLV2& T, const LoggerSim::TModel& M);
void WDB_ExpectGraphList(const TVLTarget_WDLV2& T, const LoggerSim::TModel& M);
void WDB_ExpectOverview(const TVLTarget_WDLV2& T, const LoggerSim::TModel& M);

// Everything the configuration query reads.
void WDB_ExpectQueryMatches(const TVLTarget_WDLV2& T, const LoggerSim::TModel& M, TWDBPath APath);

// The path a logger of this profile takes with block replies allowed.
TWDBPath WDB_PathOf(const LoggerSim::TModel& M);

// A demo logger of the given profile ("channel", "block", "third") with a running
// recording of two control programs, site texts, a modem PIN, alias names on every
// channel, port references and a level parameter on one probe sensor, so that every
// field the query reads holds something worth comparing.
LoggerSim::TModel WDB_RichLogger(const char* AProfile,
                                 const std::function<void(LoggerSim::TModel&)>& ABeforeRecording = {});
