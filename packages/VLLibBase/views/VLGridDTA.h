// The value table of a probe-family data file on a form: the view of the table's model,
// which holds the columns, the files and the settings (Model()). The owner fills the
// columns, calls AdjustColWidths and Init, and Repaint after changing anything.
#pragma once

#include "VLGridDTAModel.h"
#include "VLGridView.h"

class TVLGridDTA : public TVLGridView {
    Q_OBJECT
public:
    explicit TVLGridDTA(QWidget* parent = nullptr);

    TVLGridDTAModel& Model() { return fModel; }
    const TVLGridDTAModel& Model() const { return fModel; }

    // Binds the table to the model's data file (see TVLGridDTAModel::Init).
    bool Init();
    // Empties the column list.
    void Clear() { fModel.Clear(); }
    // Each column's width by its kind.
    void AdjustColWidths();
    void Repaint() { fModel.Repaint(); }

private:
    TVLGridDTAModel fModel;
};
