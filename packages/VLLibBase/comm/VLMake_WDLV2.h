// The request builders of the multi-channel logger. Each fills the send packet with one
// complete request in the one order every request is built in (frame, command, payload,
// checksum); the header takes the packet's TypeID and SerialID. Payload bytes no value
// covers stay 0; texts are copied byte by byte and cut to their field, never
// terminated or padded. A user word is the operator code packed by TOOL_UserInt.
//
// Builders that return bool refuse a request they cannot build as asked (a path too
// long for any packet, a table the request cannot carry, a port or channel outside the
// logger): they return false and leave the packet cleared, so that nothing half-built
// can go out.
#pragma once

#include <QtGlobal>
#include <array>

#include "VLCodePage.h"
#include "VLCtrl.h"
#include "VLDecl_WDLV2.h"
#include "VLPkt.h"
#include "VLTarget_WDLV2.h"

// A request without payload.
void MakeWDBCmd(TVLPktOUT& APkt, quint8 ACmd);
// A channel request: [0] the channel, port, tab or program index, [1] 0.
void MakeWDBCmdParamChn(TVLPktOUT& APkt, quint8 ACmd, quint8 AChn);
void MakeWDBCtrlRead(TVLPktOUT& APkt, quint8 AIndex);
void MakeWDBDesktopRead(TVLPktOUT& APkt, quint8 ATab);
void MakeWDBDesktopColorRead(TVLPktOUT& APkt, quint8 ATab);

void MakeWDBRecSuspend(TVLPktOUT& APkt, quint16 AUser);
void MakeWDBDataSetID(TVLPktOUT& APkt, quint16 AUser);
// ATime 0 starts at once.
void MakeWDBRecStart(TVLPktOUT& APkt, quint16 AUser, qint32 ATime);
// Records and event-log items from Limn time ATime on, at most APktSize bytes a reply.
void MakeWDBReadDTA(TVLPktOUT& APkt, qint32 ATime, quint16 APktSize);
void MakeWDBReadLOG(TVLPktOUT& APkt, qint32 ATime, quint16 APktSize);

// Files on the logger. The path travels without terminator.
[[nodiscard]] bool MakeWDBFileReadInit(TVLPktOUT& APkt, const AnsiString& APath, quint16 APktSize);
void MakeWDBFileReadBytesXL(TVLPktOUT& APkt, quint16 AHandle, quint32 AOffset);
void MakeWDBFileReadDone(TVLPktOUT& APkt, quint16 AHandle);
[[nodiscard]] bool MakeWDBFileErase(TVLPktOUT& APkt, const AnsiString& APath);

// Measuring site and measuring point, 28 bytes each.
void MakeWDBRecInfoWrite(TVLPktOUT& APkt, const AnsiString& ASiteName, const AnsiString& APointName);
// The first 24 characters of the text.
void MakeWDBRepText(TVLPktOUT& APkt, quint16 AUser, const AnsiString& AText);
// The record program: recorded channels (bit i = channel i), options, system time and
// the name (16 bytes).
void MakeWDBRecord(TVLPktOUT& APkt, quint16 AUser, quint8 AOptions, qint32 ATime, quint32 AMaskDI, quint32 AMaskAI,
                   quint32 AMaskPB, const AnsiString& AName);
// A control program with a fixed interval in seconds; AOptions is its kind (1).
void MakeWDBCtrlDelta(TVLPktOUT& APkt, const AnsiString& AName, quint16 AUser, qint32 AStart, qint32 AStop,
                      quint8 AOptions, qint32 ADelta);
// A control program with a measurement table (kind 2): the table's option byte, its
// item count and per item the count of measurements and the packed interval. A table
// the request cannot carry as programmed (more than 16 items, a count beyond 65535, an
// interval beyond the packed form's 14 days) is refused rather than sent as a
// different schedule.
[[nodiscard]] bool MakeWDBCtrlTable(TVLPktOUT& APkt, const AnsiString& AName, quint16 AUser, qint32 AStart,
                                    qint32 AStop, quint8 AOptions, const TCtrlTab& ATable);

// Option records of the loggers before the third generation. The range of an analog
// input travels in thousandths, rounded halves to even.
void MakeWDBSenOptionWriteAI(TVLPktOUT& APkt, quint8 AChn, const AnsiString& AAlias, const AnsiString& AUnit,
                             double AMin, double AMax, quint8 ALen, quint8 APrec, quint8 AMedian);
void MakeWDBSenOptionWriteDI(TVLPktOUT& APkt, quint8 AChn, const AnsiString& AAlias, const AnsiString& AOffText,
                             const AnsiString& AOnText);
// AKind is WDBB_PARAM_NORM_DEFINED (level parameter) or WDBB_PARAM_ABSTICH_DEFINED
// (display settings).
void MakeWDBSenOptionsWriteI8144(TVLPktOUT& APkt, quint8 APort, quint8 ASensor, quint16 AUser, quint8 AKind,
                                 quint8 AParamUnit, qint32 AParam, quint8 AViewUnit, quint8 ALen, quint8 APrec);
void MakeWDBPRBOptionWriteI8144(TVLPktOUT& APkt, quint8 APort, quint16 AUser, quint8 AUnitGOK, quint8 AUnitROK,
                                qint32 AGOK, qint32 AROK, qint32 ADensity, const AnsiString& AName);

// ---- Third generation ----

// A channel read: AChn is a channel mask (all channels) or one channel index,
// ADemand the content bits wanted.
void MakeWDBKrvCmd(TVLPktOUT& APkt, quint8 ACmd, quint32 AChn, quint8 ADemand);
// One content byte per probe port for the first n ports (n = the logger's port count):
// with AAll every block but the median (WDBB_SENSOR_LIMNEX_ALL), otherwise the caller's
// content bytes without their top bit.
void MakeKrvReadPB(TVLPktOUT& APkt, const TVLTarget_WDLV2& ATarget, bool AAll, const std::array<quint8, 8>& ARequest);
// The alias block of one port (0..7) only.
[[nodiscard]] bool MakeKrvReadPBAlias(TVLPktOUT& APkt, quint8 APort);
// [0] the channel groups present (WDBB_VALUES_), [2]..[6] the value kinds wanted for
// analog inputs, digital inputs, probe channels, analog and digital outputs.
void MakeWDBKrvValue(TVLPktOUT& APkt, quint8 AGroups, quint8 AB2, quint8 AB3, quint8 AB4, quint8 AB5, quint8 AB6);
// 4 bytes, plus 8 for each change group of AMask when AContent asks for the changes.
void MakeWDBKrvStatus(TVLPktOUT& APkt, quint8 AContent, quint8 AMask);
// Channel writes from the write side of the channel (0..31) or port (0..7). A user text
// (8 bytes) precedes the blocks when AUser is not empty; the actions send none. The
// analog write carries the alias, median and view blocks its content asks for and
// leaves limit and parameter space 0; the digital write carries the alias block.
[[nodiscard]] bool MakeWDBKrvWriteAI(TVLPktOUT& APkt, quint8 AChn, quint8 AContent, const AnsiString& AUser,
                                     const TVLTarget_WDLV2& ATarget);
[[nodiscard]] bool MakeWDBKrvWriteDI(TVLPktOUT& APkt, quint8 AChn, quint8 AContent, const AnsiString& AUser,
                                     const TVLTarget_WDLV2& ATarget);
// The port block (alias: name, references from their base values in metres, density)
// or the view block of sensor ASensor (255 = the port itself); the content's identity,
// median, limit and value bits are not sent, nor is the user. A view of a sensor the
// port does not have is refused. With both alias and view in AContent the request
// carries the alias alone and names only it in its content; the view goes in a request
// of its own (WDB_KrvWritePBLeft).
[[nodiscard]] bool MakeWDBKrvWritePB(TVLPktOUT& APkt, quint8 APort, quint8 ASensor, quint8 AContent,
                                     const AnsiString& AUser, const TVLTarget_WDLV2& ATarget);
// What of AContent the request MakeWDBKrvWritePB built for it leaves to a further
// request (the view behind an alias); 0 when nothing is left.
quint8 WDB_KrvWritePBLeft(quint8 AContent);
// The display block of one probe sensor.
void MakeKrvWritePB_VIEW(TVLPktOUT& APkt, quint8 APort, quint8 ASensor, quint8 ALen, quint8 APrec, quint8 AUnit);
