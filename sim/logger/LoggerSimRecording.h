// The recording requests of the simulated logger: record program, control programs,
// site texts, start, suspend, erase and user texts for the event log.
#pragma once

#include <QByteArray>

#include "LoggerSimAnswer.h"
#include "LoggerSimModel.h"

namespace LoggerSim {

// The record program (44 bytes), one control program (CTRL_RECORD_SIZE bytes) and the
// site texts (64 bytes) as the logger reports them.
QByteArray LayoutRecData(const TModel& AModel);
QByteArray LayoutCtrl(const TControlProgram& AProgram);
QByteArray LayoutRecInfo(const TModel& AModel);

// A control program from its write request; false when the request is malformed.
bool ParseCtrl(const QByteArray& APayload, TControlProgram& AProgram);

// Answers the recording requests; false for any other command.
bool HandleRecording(TModel& AModel, uint8_t ACommand, const QByteArray& APayload, TAnswer& AAnswer);

}  // namespace LoggerSim
