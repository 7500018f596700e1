// The block replies of loggers from firmware 2.10.00: all analog inputs, all digital
// inputs, all probe ports or the whole recording summary in one reply, and the values
// of every channel at once. Each entry is the older per-channel replies laid end to end.
#pragma once

#include <QByteArray>

#include "LoggerSimAnswer.h"
#include "LoggerSimModel.h"

namespace LoggerSim {

// Answers the block requests; false for any other command.
bool HandleBlocks(TModel& AModel, uint8_t ACommand, const QByteArray& APayload, TAnswer& AAnswer);

}  // namespace LoggerSim
