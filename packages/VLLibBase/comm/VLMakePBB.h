// The request builders of the probe command set. Each fills the send packet for one
// request in the one order every request is built in (frame, command, payload,
// checksum); the header takes the packet's TypeID and SerialID (0 on every form).
// Payload bytes no value covers stay 0; texts are copied byte by byte and cut to
// their field, never terminated or padded.
#pragma once

#include <QtGlobal>

#include "VLCodePage.h"
#include "VLDecl.h"
#include "VLPkt.h"

struct TCtrlTab;

// A request without payload.
void MakePBBCmd(TVLPktOUT& APkt, quint8 ACmd);
void MakePBBRecCounter(TVLPktOUT& APkt, quint16 ACounter);
// ASpeedIndex is a BAUDRATE_INDEX_ value; AB is 0 in every use.
void MakePBBSetBaud(TVLPktOUT& APkt, quint8 ASpeedIndex, quint8 AB);
void MakePBBRecControlRead(TVLPktOUT& APkt, quint8 AProgram);
void MakePBBDataSetID(TVLPktOUT& APkt, quint16 AID);
// The records from Limn time AFrom on, at most ACount of them.
void MakePBBRead(TVLPktOUT& APkt, quint32 AFrom, quint16 ACount);
// A user text of at most 26 bytes.
void MakePBBRepText(TVLPktOUT& APkt, quint16 AUser, const AnsiString& AText);
void MakePBBRecWrite(TVLPktOUT& APkt, quint16 AUser, quint32 AStart, quint16 AOptions, quint16 AMask0,
                     const AnsiString& AName);

// Control programs; the name is cut to 16 bytes. MakePBBCtrlDelta sends the interval
// packed into a word, MakePBBCtrlDelta32 as plain seconds (devices that take 32 bits).
void MakePBBCtrlDelta(TVLPktOUT& APkt, const AnsiString& AName, quint16 AUser, quint32 AStart, quint32 AStop,
                      quint8 AType, qint32 AInterval);
void MakePBBCtrlDelta32(TVLPktOUT& APkt, const AnsiString& AName, quint16 AUser, quint32 AStart, quint32 AStop,
                        quint8 AType, qint32 AInterval);
// The record's item count is cut to 0..MAX_CTRL_TAB_ITEM, the items it holds; a sample
// count above 65535 is sent as 65535.
void MakePBBCtrlTable(TVLPktOUT& APkt, const AnsiString& AName, quint16 AUser, quint32 AStart, quint32 AStop,
                      quint8 AType, const TCtrlTab& ATable);

// Start at once (AStart 0) or at a Limn time.
void MakePBBRecStart(TVLPktOUT& APkt, quint16 AUser, quint32 AStart);
void MakePBBRecSuspend(TVLPktOUT& APkt, quint16 AUser);

// Display settings of a channel. AFirst marks the first write of a run of writes.
// ALen (0..15) and APrec (0..7) share one byte with the depth flag; wider values are
// cut to their bits so that they cannot spill into the neighbouring field.
void MakePBBViewRead(TVLPktOUT& APkt, quint8 AChannel);
void MakePBBViewWrite(TVLPktOUT& APkt, bool AFirst, bool ADepth, quint16 AUser, quint8 AChannel, quint8 AUnit,
                      quint8 ALen, quint8 APrec, const AnsiString& AAlias);
// The same for an analog input, with its alias range and alias unit.
void MakePBBViewAIRead(TVLPktOUT& APkt, quint8 AChannel);
void MakePBBViewAIWrite(TVLPktOUT& APkt, bool AFirst, bool ADepth, quint16 AUser, quint8 AChannel, quint8 AUnit,
                        quint8 ALen, quint8 APrec, const AnsiString& AAlias, qint32 AMin, qint32 AMax,
                        const AnsiString& AAliasUnit);

// Calculation settings (ONE and TWO) of a channel.
void MakePBBCalcRead(TVLPktOUT& APkt, quint8 AChannel);
void MakePBBCalcWrite(TVLPktOUT& APkt, bool AFirst, quint16 AUser, quint8 AChannel, quint8 AUnit1, quint8 AUnit2,
                      qint32 AParam1, qint32 AParam2);

// Site information. AAngle is in degrees and travels in hundredths.
void MakePBBRecInfoWrite(TVLPktOUT& APkt, quint16 AUser, quint8 AUnitGOK, quint8 AUnitROK, qint32 AGOK, qint32 AROK,
                         qint32 ADensity, double AAngle, const AnsiString& ATS, const AnsiString& AMP);

// Alarms; channel 255 means all channels where a request allows it.
constexpr quint8 PBB_ALL_CHANNELS = 255;
void MakePBBAlarmStatus(TVLPktOUT& APkt, quint8 AChannel);
void MakePBBAlarmRead(TVLPktOUT& APkt, quint8 AChannel);
void MakePBBAlarmWrite(TVLPktOUT& APkt, quint16 AUser, quint8 AChannel, quint8 AUnit, quint8 AMode, quint8 AOptions,
                       qint32 ALow, qint32 AHigh, quint8 ARepMode, quint8 ARepOptions, qint32 ARepTime,
                       qint32 ARepValue);
void MakePBBAlarmOnOff(TVLPktOUT& APkt, quint16 AUser, quint8 AChannel, bool ALowOn, bool AHighOn);
void MakePBBAlarmReset(TVLPktOUT& APkt, quint16 AUser, quint8 AChannel);
void MakePBBAlarmPreset(TVLPktOUT& APkt, quint16 AUser, quint8 AMode, quint32 APulseWidth);
