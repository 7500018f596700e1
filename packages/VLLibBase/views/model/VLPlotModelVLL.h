// The plot area of the probe-family (QDL) graph: the shared plot (VLPlotCore) over the
// records of a probe device's data file. A stored record is unpacked by the device
// model (whatever the sizes of its channels, the 4-20 mA adjustment applied) and each
// channel's value comes from its value axis's chain; the live record of the probe
// program is drawn with its digits as they are.
#pragma once

#include <QList>
#include <array>
#include <vector>

#include "VLGraphDeclVLL.h"
#include "VLPlotCore.h"
#include "VLPlotSource.h"
#include "VLTarget.h"
#include "VLValueMemo.h"

class TVLAxisYModel;
class TVLFileDTA;
class TVLTOCSectionList;

class TVLPlotModelVLL : public TVLPlotSource, public TVLPlotCore {
public:
    TVLPlotModelVLL();

    // ---- what the graph sets ----
    // The device model (the stored record size) and the data file (its path and number
    // of records); not owned. Without either nothing but background and grid is drawn.
    TVLTarget* Target = nullptr;
    TVLFileDTA* FileDTA = nullptr;
    // The graph's value axes, one per channel, in channel order; not owned.
    QList<TVLAxisYModel*> AxisYList;
    // Kept for the graph; the value axes use their own copies.
    bool bUseTOCSection = false;
    const TVLTOCSectionList* pTOCSectionList = nullptr;

    // ---- records as they lie in the file (2-byte channels) ----
    using TVLPlotCore::DigToPrnWin;
    using TVLPlotCore::DigToWin;
    using TVLPlotCore::PaintSingleValue;
    // Values of a raw record; Adjust applies each channel's 4-20 mA adjustment.
    TVLPlotPoint PointOf(const TPlotRawDataVLL& record, bool Adjust) const;
    void DigToWin(const TPlotRawDataVLL& record, TPlotRecVLL& position, bool Adjust) const;
    // Paper shows what the screen and the value table show: adjusted digits.
    void DigToPrnWin(int Width, int Height, const TPlotRawDataVLL& record, TPlotRecVLL& position) const;
    // The newest live record, its digits as the device sent them.
    void PaintSingleValue(TVLCanvas& canvas, const TPlotRawDataVLL& record);

    // ---- TVLPlotSource ----
    QString DataPath() const override;
    int RecordSize() const override;
    qint64 AnnouncedRecords() const override;
    TVLTrace* Trace() const override;
    int AxisCount() const override { return int(AxisYList.size()); }
    TVLAxisYBase* Axis(int i) const override;
    void BeginPass() override;
    void Load(const uchar* record) override;
    double Value(int i, quint32 Time, bool& Invalid) override;
    bool WordPlace(int i, int& offset, int& width) const override;
    double WordValue(int i, quint16 word, bool& Invalid) override;
    void AppendValueKey(int i, QByteArray& key) const override;

private:
    TVLAxisYModel* model(int i) const { return i >= 0 && i < AxisYList.size() ? AxisYList[i] : nullptr; }

    TRecBuffer fRec;
    // Per axis for the pass: the place of its value in a record (-1 none) and whether
    // its values depend on the record's time.
    std::array<int, MAX_SEN_IN_GRAPH> fPlace{};
    std::array<bool, MAX_SEN_IN_GRAPH> fTimed{};
    // Per axis for the pass: the byte offset and width of its word in a stored record
    // (width 0: not read straight from the record).
    std::array<int, MAX_SEN_IN_GRAPH> fWordOffset{};
    std::array<int, MAX_SEN_IN_GRAPH> fWordWidth{};
    std::array<const TSensor*, MAX_SEN_IN_GRAPH> fWordSensor{};  // the one that unpacks it
    std::vector<TVLValueMemo> fMemo;
};
