// What the plot of a time-series graph needs of its family: the data file and the size
// of its records, the channel axes in list order, and the value of each axis in one
// stored record. The plot (VLPlotCore) scans, thins, maps and draws; a family's plot
// model (VLPlotModelVLL for the probe family) answers these questions from its device
// model, its data-file component and its value axes.
#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>

class TVLAxisYBase;
class TVLTrace;

class TVLPlotSource {
public:
    virtual ~TVLPlotSource() = default;

    // The data file (found regardless of case), the bytes of one stored record with its
    // time, and the number of whole records its file component counted when it was
    // opened (a file shorter than that was cut). No path or a record size below 5:
    // there is nothing to read.
    virtual QString DataPath() const = 0;
    virtual int RecordSize() const = 0;
    virtual qint64 AnnouncedRecords() const = 0;
    // Where a file that cannot be read is reported; none: not reported.
    virtual TVLTrace* Trace() const = 0;

    // The channel axes, in list order; the plot draws the first MAX_SEN_IN_GRAPH.
    virtual int AxisCount() const = 0;
    virtual TVLAxisYBase* Axis(int i) const = 0;

    // Called before each pass over the file: the moment to check what was kept of the
    // values of earlier passes.
    virtual void BeginPass() {}
    // Takes one stored record (RecordSize() bytes) for the Value calls that follow.
    virtual void Load(const uchar* record) = 0;
    // The value axis i shows for the loaded record of time Time (bit 31 cleared);
    // Invalid when the record holds none for it.
    virtual double Value(int i, quint32 Time, bool& Invalid) = 0;
    // Where axis i finds its value in a stored record when that value depends on one
    // raw word alone (neither on the record's time nor on other bytes): the byte offset
    // and width (1 or 2) of the word, or width 0 when no record holds a value for it.
    // The plot then reads the word straight from the block and asks WordValue once per
    // distinct word. False: every record goes through Load and Value.
    virtual bool WordPlace(int i, int& offset, int& width) const { return false; }
    // The value axis i shows for a record holding word at its place: what Load and
    // Value give for such a record.
    virtual double WordValue(int i, quint16 word, bool& Invalid)
    {
        Invalid = true;
        return 0;
    }
    // Appends what the values of axis i depend on besides the record (its channel, unit,
    // mode, references), so that values and pictures kept for the axis are dropped when
    // any of it changes.
    virtual void AppendValueKey(int i, QByteArray& key) const = 0;
};
