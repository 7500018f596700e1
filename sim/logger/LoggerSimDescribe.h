// One line of text per request for the simulator program's console. Secrets stay out:
// a redacted request shows no payload, and no answer payload is ever shown.
#pragma once

#include <QString>
#include <cstdint>

#include "LoggerSimRequestLog.h"

namespace LoggerSim {

// "STATUS_WDL" and the like; "CMD_<n>" for a byte the logger does not know.
QString CommandName(uint8_t ACommand);
// "#12 conn 1 +3.250 s STATUS_WDL (16) len 0 -> packet 8 [delay]" and the first
// payload bytes in hex.
QString DescribeRequest(const TRequest& ARequest);

}  // namespace LoggerSim
