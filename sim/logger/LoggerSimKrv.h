// The third-generation requests of the simulated logger (firmware 3.00.00 and later):
// channel records read and written as content blocks chosen by content bits, the
// status in blocks and the values of all channels with their value kinds.
//
// A channel read carries a 32-bit channel field and the demanded content. When the
// demand includes the basic block the field is a mask of channels (the configuration
// query asks that way, demand 127); otherwise it is one channel's index (the option
// reads, demands 78 and 66). The reply's content byte says which blocks follow: the
// logger keeps median, view, limit and parameter blocks for analog inputs and probe
// sensors only, so a digital read answers basic, alias and value at most.
#pragma once

#include <QByteArray>

#include "LoggerSimAnswer.h"
#include "LoggerSimModel.h"

namespace LoggerSim {

// Answers the third-generation requests; false for any other command.
bool HandleKrv(TModel& AModel, uint8_t ACommand, const QByteArray& APayload, TAnswer& AAnswer);

// A reference of a probe port (value in one of the length units 32 to 39) in metres,
// as the third-generation replies carry it; 0 for another unit.
double ReferenceInMetres(int32_t AValue, uint8_t AUnit);

}  // namespace LoggerSim
