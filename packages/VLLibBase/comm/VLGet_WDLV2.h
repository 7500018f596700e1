// The reply decoders of the multi-channel logger: one per data reply, each storing the
// payload into the logger model where the actions of every path read it from, so that
// two actions reading the same reply store it the same way.
//
// The payload length and every count in it come from the logger. A decoder first
// checks the whole reply against its layout and against what the model can hold, and
// only then stores anything: a reply shorter than its fields, or one that announces more
// channels, ports, sensors, programs, table items or overview elements than the family
// has, is a failed exchange. The decoder then reports why and leaves the model exactly
// as it was.
#pragma once

#include <QByteArrayView>
#include <QString>
#include <QtGlobal>
#include <array>

#include "VLGetKrv_WDLV2.h"
#include "VLGetXL_WDLV2.h"
#include "VLReply_WDLV2.h"

// ---- Identity and status ----

TWDBReply GetWDBId(const TVLPktIN& APkt, TVLTarget_WDLV2& ATarget);
// The firmware version and the capabilities that follow from it, the channel counts,
// and, in replies longer than 83 bytes, the packet sizes and the logger's folders.
TWDBReply GetWDBVersion(const TVLPktIN& APkt, TVLTarget_WDLV2& ATarget);
TWDBReply GetWDBOSVersion(const TVLPktIN& APkt, TVLTarget_WDLV2& ATarget);
TWDBReply GetWDBStatusWDL(const TVLPktIN& APkt, TVLTarget_WDLV2& ATarget);
// The PIN goes into the model's secret holder and nowhere else.
TWDBReply GetWDBModem(const TVLPktIN& APkt, TVLTarget_WDLV2& ATarget);
TWDBReply GetWDBStatusRec(const TVLPktIN& APkt, TVLTarget_WDLV2& ATarget);

// ---- Channels, one request per channel (0..31) ----

TWDBReply GetWDBSenDataAI(const TVLPktIN& APkt, TVLTarget_WDLV2& ATarget, int AIndex);
TWDBReply GetWDBSenOptionAI(const TVLPktIN& APkt, TVLTarget_WDLV2& ATarget, int AIndex);
TWDBReply GetWDBSenValueAI(const TVLPktIN& APkt, TVLTarget_WDLV2& ATarget, TWDBValueRule ARule);
TWDBReply GetWDBSenDataDI(const TVLPktIN& APkt, TVLTarget_WDLV2& ATarget, int AIndex);
TWDBReply GetWDBSenOptionDI(const TVLPktIN& APkt, TVLTarget_WDLV2& ATarget, int AIndex);
TWDBReply GetWDBSenValueDI(const TVLPktIN& APkt, TVLTarget_WDLV2& ATarget);

// ---- Probe ports, one request per port (0..7) ----

TWDBReply GetWDBPrbOptionPB(const TVLPktIN& APkt, TVLTarget_WDLV2& ATarget, int APort);
TWDBReply GetWDBStatusPB(const TVLPktIN& APkt, TVLTarget_WDLV2& ATarget, int APort);
// A port list with anything but 1 to 8 sensors initialises no sensor.
TWDBReply GetWDBSenDataPB(const TVLPktIN& APkt, TVLTarget_WDLV2& ATarget, int APort);
TWDBReply GetWDBSenOptionPB(const TVLPktIN& APkt, TVLTarget_WDLV2& ATarget, int APort, TWDBRefCopy ACopy);
TWDBReply GetWDBSenValuePB(const TVLPktIN& APkt, TVLTarget_WDLV2& ATarget, int APort, TWDBValueRule ARule);

// The probe type and serial number the logger reports on each port; the status action
// compares them with the model's ports.
struct TWDBProbeIds {
    std::array<quint8, 8> TypeID{};
    std::array<quint16, 8> SerialID{};
};
TWDBReply GetWDBStatusPBAll(const TVLPktIN& APkt, TWDBProbeIds& AIds);

// ---- Values of all channels at once (block reads) ----

TWDBReply GetWDBSenValueAll(const TVLPktIN& APkt, TVLTarget_WDLV2& ATarget);
// How many probe-sensor values a value reply carries: the per-port reply of port APort,
// or with APort -1 the all-values reply (every port); -1 when its size is no whole
// number of values.
int GetWDBProbeValueCount(const TVLPktIN& APkt, const TVLTarget_WDLV2& ATarget, int APort);

// ---- Recording ----

// The record program; then the channels' recording flags and value offsets.
TWDBReply GetWDBRecData(const TVLPktIN& APkt, TVLTarget_WDLV2& ATarget);
// Of the same reply only the number of programs, the active one and the maximum (the
// status action).
TWDBReply GetWDBRecDataCounts(const TVLPktIN& APkt, TVLTarget_WDLV2& ATarget);
// Control program AIndex (0..31) into READ.CTRL[AIndex]. Table intervals are stored as
// received, in the packed form.
TWDBReply GetWDBCtrl(const TVLPktIN& APkt, TVLTarget_WDLV2& ATarget, int AIndex);
TWDBReply GetWDBRecInfo(const TVLPktIN& APkt, TVLTarget_WDLV2& ATarget);

// ---- Overview and graph settings stored in the logger ----

TWDBReply GetWDBGraphic(const TVLPktIN& APkt, TVLTarget_WDLV2& ATarget);
TWDBReply GetWDBDesktopMain(const TVLPktIN& APkt, TVLTarget_WDLV2& ATarget);
// Tab ATab (0..7), cleared first. An element must address a channel the family has
// (analog or digital input 0..31, probe port 0..7 with sensor 0..7) or be empty.
TWDBReply GetWDBDesktop(const TVLPktIN& APkt, TVLTarget_WDLV2& ATarget, int ATab);
// As many elements as whole 24-byte entries arrived, at most 24.
TWDBReply GetWDBDesktopColor(const TVLPktIN& APkt, TVLTarget_WDLV2& ATarget, int ATab);

// ---- Data and files ----

struct TWDBLogInfo {
    qint32 Num = 0;
    quint32 First = 0;  // marker bit cleared
    quint32 Last = 0;
};
TWDBReply GetWDBDataLogInfo(const TVLPktIN& APkt, TWDBLogInfo& AInfo);

// The whole records of a data or event-log reply. Bytes past the last whole record
// (a partial trailing record) are counted in Rest and belong to no record; a reply
// without one whole record is a failed exchange.
struct TWDBRecordRun {
    quint32 Count = 0;
    quint32 Bytes = 0;     // Count x the record size
    quint32 Rest = 0;      // bytes after the last whole record
    quint32 LastTime = 0;  // of the last whole record, marker bit cleared
};
TWDBReply GetWDBDataRecords(const TVLPktIN& APkt, int ARecSizeWithT, TWDBRecordRun& ARun);
constexpr int WDB_LOG_ITEM_SIZE = 32;
TWDBReply GetWDBLogItems(const TVLPktIN& APkt, TWDBRecordRun& ARun);

// The handle and size of a file opened for reading; a negative size is refused.
TWDBReply GetWDBFileReadInit(const TVLPktIN& APkt, quint16& AHandle, qint32& ASize);
// The file bytes a read delivered (empty at the end of the file).
QByteArrayView GetWDBFileBytes(const TVLPktIN& APkt);

// ---- Trace ----

// The frame of a packet in hex for a trace line. The payload and checksum of the modem
// settings (request or reply; ARequestCmd is the command the packet answers) show as
// "**", so that the PIN never reaches a trace.
QString WDB_PktTraceText(const TVLPkt& APkt, quint8 ARequestCmd);
