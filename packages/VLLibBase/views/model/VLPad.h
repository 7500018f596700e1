// The column vocabulary of a probe-family value table: the column kinds, the fixed-size
// layout record that export and print code walk when they write a table out, and the
// column object that the on-screen value table keeps one of per column.
#pragma once

#include <QChar>
#include <QString>
#include <QtGlobal>
#include <array>

#include "VLSensor.h"
#include "VLString.h"

// Column kinds: one byte in a column object, an integer in a layout item.
constexpr quint8 PAD_DTA_NONE = 0;
constexpr quint8 PAD_DTA_INDEX = 16;    // record number, counted from 1
constexpr quint8 PAD_DTA_DATE = 32;     // date of the record, by the column's format
constexpr quint8 PAD_DTA_TIME = 33;     // time of day of the record, by the column's format
constexpr quint8 PAD_DTA_TOFFSET = 34;  // time since the first record, in the column's time unit
constexpr quint8 PAD_DTA_TDIFF = 35;    // time since the previous record, in the column's time unit
constexpr quint8 PAD_DTA_TDIG = 36;     // the record time as a plain number of seconds
constexpr quint8 PAD_DTA_SEN = 48;      // the value of one channel in the column's unit and mode
constexpr quint8 PAD_DTA_SENDIG = 49;   // the raw digits of one channel
constexpr quint8 PAD_DTA_LOG = 64;      // the event-log text of a marker record
constexpr quint8 PAD_DTA_USER = 65;     // the user code of that event-log entry

constexpr int MAX_PAD_ITEMS = 64;

// One column of a written-out table. Channel and parameters belong to the device model.
struct TVLPadItem {
    int What = PAD_DTA_NONE;
    int SenChn = -1;  // channel index in the device model
    int RecChn = -1;  // position of the channel's value in TRecBuffer::Value
    int ModeID = 0;
    int UnitID = 0;
    quint8 Len = 0;   // field length in characters
    quint8 Prec = 0;  // decimals
    TStrAlignment Alignment = saNone;
    // The decimal separator of the column; a null character means the regional one.
    QChar Dot;
    QString FormatStr;  // date or time format
    int RecIdx = 0;
    TSensor* Sensor = nullptr;
    TParamSet* PARAM = nullptr;
};

// A column layout: Items[0 .. NumOfItem-1] are the columns.
struct TVLPad {
    int NumOfItem = 0;
    std::array<TVLPadItem, MAX_PAD_ITEMS> Items{};

    void Clear() { NumOfItem = 0; }
    bool IsFull() const { return NumOfItem >= MAX_PAD_ITEMS; }
    // The next item, reset to a fresh one, counted as used; nullptr when the layout is
    // full (a builder then stops adding columns instead of writing past the record).
    TVLPadItem* Append();
    // nullptr for an index outside the used items.
    const TVLPadItem* Item(int index) const;
};

// One column of the on-screen value table. It keeps its own copy of the parameters and
// of the display setting, so that the table can show another unit or level mode than
// the channel and can take the channel's settings over again on request.
class TVLPadListItem {
public:
    // With a parameter source (given only together with a sensor) the column takes its
    // base values and angle and converts them into the column's unit; without one the
    // parameters stay at their defaults.
    TVLPadListItem(quint8 what, quint8 unitID, quint8 modeID, quint8 len, quint8 prec, quint8 align,
                   const QString& format, qint16 senChn, qint16 recChn, TSensor* sensor,
                   const TParamSet* paramSource);

    // The source's base values ONE, TWO, ROK and GOK (and with withAngle its angle),
    // converted for the column: unconverted for an analog input, else into OUTPUT's unit.
    void TakeParam(const TParamSet& source, bool withAngle);

    quint8 iWhat;
    qint16 iSenChn;  // -1 for a column without channel
    qint16 iRecChn;  // -1 for a column without channel
    QString sFormat;
    int iRecIdx = 0;
    TSensor* pSensor;  // not owned
    TParamSet PARAM;
    TOutputSet OUTPUT;
};
