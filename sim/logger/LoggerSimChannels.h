// The older per-channel requests of the simulated logger: identity, options and values
// of one analog input, digital input or probe port at a time, and their option writes.
// The block replies reuse these layouts.
#pragma once

#include <QByteArray>

#include "LoggerSimAnswer.h"
#include "LoggerSimModel.h"

namespace LoggerSim {

// Byte offsets of channels in a stored record; NO_BYTE_OFFSET when not recorded.
uint16_t ByteOffsetAI(const TModel& AModel, int AInput);
uint16_t ByteOffsetDI(const TModel& AModel, int AInput);
uint16_t ByteOffsetPB(const TModel& AModel, int APort, int ASensor);

// Identity of analog input i (18 bytes) and its options (36 bytes).
QByteArray LayoutSenDataAI(const TModel& AModel, int AInput);
QByteArray LayoutSenOptionAI(const TModel& AModel, int AInput);
// Identity of digital input i (8 bytes, of which the block reply takes the first 6)
// and its options (36 bytes).
QByteArray LayoutSenDataDI(const TModel& AModel, int AInput);
QByteArray LayoutSenOptionDI(const TModel& AModel, int AInput);
// Port references and name (32 bytes), probe status (8 bytes), one probe sensor's
// identity (18 bytes) and its options (16 bytes).
QByteArray LayoutPrbOption(const TModel& AModel, int APort);
QByteArray LayoutStatusPB(const TModel& AModel, int APort);
QByteArray LayoutSenDataPBEntry(const TModel& AModel, int APort, int ASensor);
QByteArray LayoutSenOptionPBEntry(const TModel& AModel, int APort, int ASensor);

// Answers the per-channel requests; false for any other command.
bool HandleChannels(TModel& AModel, uint8_t ACommand, const QByteArray& APayload, TAnswer& AAnswer);

}  // namespace LoggerSim
