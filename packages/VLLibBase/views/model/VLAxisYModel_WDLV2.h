// The value axis of one channel of the multi-channel logger (WDL) graph: the shared
// value axis with the logger's channel (analog input, digital input or probe channel).
// The plot and the scale work in the channel's value in the axis unit without the
// display mode (the raw form); the labels show the value after the display mode (the
// view form), which in the depth modes counts downward. A digital input is drawn as its
// two levels 0 and 1000, labelled with the input's alias texts.
#pragma once

#include "VLAxisYBase.h"
#include "VLGraphDecl.h"

class TSenWDL;

class TVLAxisYModel_WDLV2 : public TVLAxisYBase {
public:
    // A digital input's two levels.
    static constexpr double DI_ON = 1000;

    TVLAxisYModel_WDLV2();

    // The channel shown, not owned; nothing is computed without it.
    const TSenWDL* Sensor = nullptr;
    // Display mode 0..4 and display unit code of the graph element.
    int fModeID = 0;
    int fUnitID = 0;
    // Keep the view offset on a whole multiple of the scale.
    bool fRoundOffset = true;
    // The caption turned beside the scale on paper; off where the graph prints the
    // channel's caption in that place.
    bool bPaperCaption = true;

    // The view value at the bottom row.
    double ViewOffset() const { return fViewOffset; }
    // The view offset anew from the raw offset (after the owner moved it).
    void UpdateViewOffset() { fViewOffset = GetViewOffset(fOffset); }

    // The raw value of one word of a record (the word at the channel's value offset): an
    // analog input's display value, a probe channel's value in the axis unit, a digital
    // input's level (DI_ON when its bit is set, else 0). aInvalid when the word holds
    // none (65520 and above for analog inputs and probe channels, a broken current
    // loop, a channel on no probe port, no channel); the result is then 0.
    double CalcValue(quint16 Word, bool& aInvalid) const;

    // The value range of the channel in raw form, from the channel's recorded maximum
    // (and minimum) digits; nothing without a channel.
    void CalcMAX();
    void CalcMIN();

    // View offset 0, the raw offset that shows it, and the direction of the labels.
    void SetModeID();
    // Raw form to view form and back, through the channel's display mode and references.
    double GetViewOffset(double AOffset) const;
    double GetOffset(double AViewOffset) const;
    // The unit lives in fUnitID; kept for the graph's calls.
    void SetUnitID() {}

    // ---- zoom (each repaints) ----
    void ZoomIn() override;
    void ZoomOut() override;
    // From step 0 coarser until the channel's range fits the window, then one step more;
    // in a depth mode the window then reaches no higher than the reference (the depth 0)
    // when the range lies below it.
    void ZoomAll() override;

    // ---- scroll (each repaints) ----
    void ScrollUp() override;
    void ScrollDown() override;
    void ScrollUpFast() override;
    void ScrollDownFast() override;
    // To a position counted in marks from the channel's minimum.
    void ScrollToPos(int Pos) override;
    void ScrollTo(double Value) override;
    void ScrollHome() override;
    void ScrollEnd() {}
    bool ScrollEndTo(double Value) override;
    // The view offset cut to a whole number.
    void Truncate() override;

    // The graph's vertical bar counts marks from the top of the channel's range:
    // iScrollMax the range's marks (at least 1), iScrollPos the marks from the top to
    // the offset, within 0..iScrollMax; 100 and 0 when the arithmetic fails.
    void CalcScrollBars() override;
    // iScrollMax alone; false (with 100 and position 0) when the arithmetic fails.
    bool CalcScrollMax();

    // One label of the scale (screen: bottom on Y; paper: at X, Y), and a digital
    // input's alias text for its level.
    void PaintTxtDI(TVLCanvas& canvas, int X, int Y, bool on);
    void PrintTxtDI(TVLCanvas& canvas, int X, int Y, bool on);
    QString AliasText(bool on) const;

protected:
    double scaleStart() const override { return fViewOffset; }
    QString paperCaptionText() const override { return bPaperCaption ? sAxis : QString(); }
    bool isDigital() const override;
    // Paper maps three times the screen's mark distance, a digital input the screen's.
    int prnMarkDist() const override { return isDigital() ? MARK_DIST_Y : 3 * MARK_DIST_Y; }
    int prnDigitalStep() const override { return MARK_DIST_Y; }
    void paintDigitalLabel(TVLCanvas& canvas, int X, int Y, bool on) override { PaintTxtDI(canvas, X, Y, on); }
    void printDigitalLabel(TVLCanvas& canvas, int X, int Y, bool on) override { PrintTxtDI(canvas, X, Y, on); }

private:
    // The unit an analog input's values are given in: its alias range, else its own.
    int unitAI() const;
    double probeValue(int digits) const;
    void roundViewOffset();
    void keepBelowReference(double hi);
    void step(double marks);

    double fViewOffset = 0;
};
