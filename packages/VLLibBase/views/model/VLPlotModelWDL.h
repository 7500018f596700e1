// The plot area of the multi-channel logger (WDL) graph: the shared plot (VLPlotCore)
// over the records of a logger's data file. A stored record is the time and then its
// 16-bit words in record order (the digital-input words, one word per recorded analog
// input, one per recorded probe channel); each channel takes the word at its value
// offset, and its value axis turns that word into its value.
#pragma once

#include <QList>
#include <array>
#include <vector>

#include "VLGraphDecl_WDLV2.h"
#include "VLPlotCore.h"
#include "VLPlotSource.h"
#include "VLSen_WDLV2.h"
#include "VLValueMemo.h"

class TVLAxisYModel_WDLV2;
class TVLFileDTA;
class TVLTarget_WDLV2;

class TVLPlotModelWDL : public TVLPlotSource, public TVLPlotCore {
public:
    // The largest stored record the plot takes: the time and 128 words.
    static constexpr int MAX_RECORD_SIZE = 4 + 2 * WDL_MAX_VALUES;

    TVLPlotModelWDL();

    // ---- what the graph sets ----
    // The logger model (the stored record size) and the data file; not owned. Without
    // either nothing but background and grid is drawn.
    TVLTarget_WDLV2* Target = nullptr;
    TVLFileDTA* FileDTA = nullptr;
    // The graph's value axes, one per graph element, in list order; not owned.
    QList<TVLAxisYModel_WDLV2*> AxisYList;

    // Whether a stored record of Size bytes (time included) can be drawn: 1 to 260.
    static bool IsRecordSizeOk(int Size) { return Size > 0 && Size <= MAX_RECORD_SIZE; }

    // The value of one raw word for the channel of axis AAxisIdx.
    double CalcValue(int AAxisIdx, quint16 AValueDig, bool& Invalid) const;

    // ---- the logger's current values (all 128 words) ----
    using TVLPlotCore::DigToPrnWin;
    using TVLPlotCore::DigToWin;
    using TVLPlotCore::PaintSingleValue;
    TVLPlotPoint PointOf(const TValueRecWDLPacked& record) const;
    void DigToWin(const TValueRecWDLPacked& record, TPlotRecWDL& position) const;
    void DigToPrnWin(int Width, int Height, const TValueRecWDLPacked& record, TPlotRecWDL& position) const;
    // The newest polled record: filled dots only, where its time lies in the window.
    void PaintSingleValue(TVLCanvas& canvas, const TValueRecWDLPacked& record);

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
    TVLAxisYModel_WDLV2* model(int i) const { return i >= 0 && i < AxisYList.size() ? AxisYList[i] : nullptr; }
    // The word index of the axis's channel, or -1 when it has none among words words.
    static int placeOf(const TVLAxisYModel_WDLV2* a, int words);

    const uchar* fRec = nullptr;
    // Per axis for the pass: the word of its value in a stored record (-1 none).
    std::array<int, MAX_SEN_IN_GRAPH> fPlace{};
    std::vector<TVLValueMemo> fMemo;
};
