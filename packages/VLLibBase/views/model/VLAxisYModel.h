// The value axis of one channel of the probe-family (QDL) graph: the shared value axis
// with the channel's value chain (the probe family's one value evaluator, with the
// axis's own display unit, mode and reference parameters and the depth-to-water
// sections), the channel's data and measuring-range limits in that unit and mode, the
// zoom to all values, scrolling with the values of the graph's vertical scroll bar,
// and the inverted direction of the depth modes.
#pragma once

#include "VLAxisYBase.h"
#include "VLSensor.h"

class TVLTOCSectionList;

class TVLAxisYModel : public TVLAxisYBase {
public:
    TVLAxisYModel();

    // The channel shown, not owned; nothing is computed without it.
    TSensor* Sensor = nullptr;
    // Display unit and mode, and the reference parameters (base values; the display
    // values in the display unit) of the channel as the graph set them.
    TOutputSet fOUTPUT;
    TParamSet fPARAM;
    // Depth modes take ONE and TWO from the depth-to-water section in force.
    bool bUseTOCSection = false;
    const TVLTOCSectionList* pTOCSectionList = nullptr;  // not owned
    // A zoom to all values is due at the next InitialZoom.
    bool bInitZoom = false;
    // The screen caption carries the scroll and scale figures.
    bool bIsAdmin = false;
    // The ends of the measuring range in display unit and mode, whole numbers.
    double MinRange = 0;
    double MaxRange = 0;

    // The four limits, then the scroll bar values; the view stays.
    void Init();

    // The value a curve point shows for the raw digits of a record of Time (bit 31 is
    // ignored). aInvalid is set when there is no value: digits of 65520 or more, a
    // broken current loop, no section in force for a depth mode that uses sections, a
    // missing reference or an inclination that cannot be corrected (the value table
    // shows "-" for all of them); the result is then 0.
    double CalcValue(quint32 Time, quint16 Digits, bool& aInvalid);
    // The same for a word as it lies in the record: a word of 65520 or more is no value
    // before the 4-20 mA adjustment as after it; Adjust applies the channel's adjustment.
    double CalcRecValue(quint32 Time, quint16 Raw, bool Adjust, bool& aInvalid);

    // Limits of the data (MinValue, MaxValue) and of the measuring range (MinRange,
    // MaxRange), from the channel's raw minimum, maximum and full scale through its value
    // chain in the display unit and mode; nothing without a channel.
    void CalcValueMAX();
    void CalcValueMIN();
    void CalcRangeMAX();
    void CalcRangeMIN();
    // The span the zoom to all values and ScrollHome use: from the data's minimum (for
    // temperature, pH and redox, pressure and level in the depth modes and analog inputs
    // as depth) or from the measuring range's start, up to the data's maximum.
    double GetZoomAndScrollMax() const { return MaxValue; }
    double GetZoomAndScrollMin() const;
    double GetZoomAndScrollDiff() const { return GetZoomAndScrollMax() - GetZoomAndScrollMin(); }
    double GetRangeDiff() const;

    // The vertical scroll bar counts marks over the measuring range, from its top for a
    // normal axis and from its bottom for an inverted or above-sea-datum axis.
    void CalcScrollBars() override;
    int GetScrollMax() const { return iScrollMax; }
    int GetScrollPos() const { return iScrollPos; }

    // ---- zoom (each repaints when it changed the view) ----
    void ZoomIn() override;
    void ZoomOut() override;
    // From step 0 coarser until the zoom span fits the axis, then one step more; the
    // offset rounded to whole marks.
    void ZoomAll() override;
    void InitialZoom();

    // ---- scroll (each repaints) ----
    // One mark (or ten) down or up the values; no bounds (the graph keeps the bar's).
    void ScrollUp() override;
    void ScrollDown() override;
    void ScrollUpFast() override;
    void ScrollDownFast() override;
    // To a position of the vertical scroll bar counted in marks from the range's start.
    void ScrollToPos(int Pos) override;
    // The offset moves towards Value in whole marks until it reaches or passes it,
    // computed at once.
    void ScrollTo(double Value) override;
    void ScrollHome() override;
    // Does nothing: the owner scrolls to the end (see ScrollEndTo).
    void ScrollEnd() {}
    // The owner's scroll to the end in one step: the offset moves by the fewest whole
    // marks down the values (as ScrollDown does) that bring Value into the axis. Nothing
    // when it is already inside or when moving down the values cannot bring it in. True
    // when the view moved.
    bool ScrollEndTo(double Value) override;

    // Save, Restore: see TVLAxisYBase. Truncate cuts the offset to a whole number and
    // repaints; RoundOffset puts it on a whole mark (no repaint).
    void Truncate() override;
    void RoundOffset();
    // The depth modes below the casing and below ground count downwards.
    void SetInverseFlag();
    bool IsNN() const { return fOUTPUT.iModeID == MODE_ID_NN; }
    // The unit lives in fOUTPUT; kept for the graph's calls.
    void SetUnitID() {}

protected:
    bool mapsInverted() const override { return fInverse; }
    bool isDigital() const override { return Sensor && Sensor->IsDI(); }
    QString captionText() const override;

private:
    enum TLimit { limMaxValue, limMinValue, limMaxRange, limMinRange };
    double limit(TLimit which);
};
