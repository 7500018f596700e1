// Identity, version, status and modem replies of the simulated logger.
#pragma once

#include <QByteArray>

#include "LoggerSimAnswer.h"
#include "LoggerSimModel.h"

namespace LoggerSim {

// The recording summary: records, first, last and next time (16 bytes).
QByteArray LayoutStatusRec(const TModel& AModel);
// Time of stored record AIndex with the marker bit cleared.
uint32_t RecordTime(const TModel& AModel, int AIndex);

// Answers the identity and status requests; false for any other command.
bool HandleStatus(TModel& AModel, uint8_t ACommand, const QByteArray& APayload, TAnswer& AAnswer);

}  // namespace LoggerSim
