// The value table of a multi-channel logger data file on a form: the view of the
// table's model, which holds the layout, the files and the settings (Model()). The
// owner calls Init, then AssignPad with a layout, and Repaint after changing anything.
#pragma once

#include "VLGridDTAModel_WDLV2.h"
#include "VLGridView.h"

class TVLGridDTA_WDLV2 : public TVLGridView {
    Q_OBJECT
public:
    explicit TVLGridDTA_WDLV2(QWidget* parent = nullptr);

    TVLGridDTAModel_WDLV2& Model() { return fModel; }
    const TVLGridDTAModel_WDLV2& Model() const { return fModel; }

    bool Init();
    // A copy of the layout; each column's width by its kind.
    void AssignPad(const TVLPad_WDLV2& pad);
    void Repaint() { fModel.Repaint(); }

private:
    TVLGridDTAModel_WDLV2 fModel;
};
