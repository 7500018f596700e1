// Recordings for the filter, import and handheld transfer tests: device files of both
// families written through their models, data and event-log files built from times and
// raw values, and a timer loop that runs an action on the engine to its end.
#pragma once

#include <QByteArray>
#include <QMap>
#include <QString>
#include <initializer_list>
#include <vector>

#include "VLAction.h"
#include "VLActionTimer.h"

namespace vlrectest {

// Limn time of a local date and time.
quint32 Limn(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);

// A probe device file (VLL10 when the name says 'L', VLP00 for 'P') with 16-bit channels,
// all recorded: records of 4 + 2 x channels bytes.
bool WriteProbeDevice(const QString& path, int channels);
// A multi-channel logger device file with two recorded analog inputs: records of 8 bytes.
bool WriteLoggerDevice(const QString& path);

// One record: the time, then the 16-bit values.
QByteArray Record(quint32 time, std::initializer_list<quint16> values);
QByteArray Record(quint32 time, const std::vector<quint16>& values);
// A 32-byte event-log item of the given time (kind 0, an action code).
QByteArray LogItem(quint32 time, quint16 action);

struct TRec {
    quint32 Time;
    std::vector<quint16> Values;
    bool operator==(const TRec&) const = default;
};
// The records of a file of channels x 16-bit values.
std::vector<TRec> Records(const QByteArray& bytes, int channels);

// Every file below a folder by its relative path, with its bytes.
QMap<QString, QByteArray> Tree(const QString& folder);

// How an action ended.
struct TEnds {
    int OK = 0;
    int Error = 0;
    int Cancel = 0;
    int Total() const { return OK + Error + Cancel; }
};

// Wires the timer and the end events, starts the action and fires the timer until the
// action leaves it alone; the ticks run are returned.
int RunToEnd(TVLAction& action, TVLManualTimer& timer, TEnds& ends);

}  // namespace vlrectest
