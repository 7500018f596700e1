// The settings the PC keeps in the simulated logger: the overview pages (elements and
// colours), the overview's tab names and the graph element list. The logger stores
// them as sent and returns them as stored; a page whose store is empty is refused.
#pragma once

#include <QByteArray>

#include "LoggerSimAnswer.h"
#include "LoggerSimModel.h"

namespace LoggerSim {

// Answers the settings requests; false for any other command.
bool HandleSettings(TModel& AModel, uint8_t ACommand, const QByteArray& APayload, TAnswer& AAnswer);

}  // namespace LoggerSim
