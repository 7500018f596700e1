// Read-out of the simulated logger: stored records and event-log items in packets of
// the requested size (a read from a time, then "next" until the logger refuses), the
// access registration, and the logger's files in chunks through a file handle.
#pragma once

#include <QByteArray>

#include "LoggerSimAnswer.h"
#include "LoggerSimModel.h"

namespace LoggerSim {

// The largest reply the logger sends for a requested packet size.
int ReplyLimit(const TModel& AModel, int ARequested);

// Answers the read-out and file requests; false for any other command.
bool HandleReadOut(TModel& AModel, uint8_t ACommand, const QByteArray& APayload, TAnswer& AAnswer);

}  // namespace LoggerSim
