/*
 * Connects the value table to its model and sets the three-line header again after every Init.
 */
#include "VLGridDTA.h"

TVLGridDTA::TVLGridDTA(QWidget* parent) : TVLGridView(parent)
{
    setModel(&fModel);
    SetHeaderLines(3, GRID_HEADER_HEIGHT);
}

bool TVLGridDTA::Init()
{
    const bool ok = fModel.Init();
    SetHeaderLines(3, GRID_HEADER_HEIGHT);
    return ok;
}

void TVLGridDTA::AdjustColWidths()
{
    ApplyColWidths([this](int c) { return fModel.ColWidth(c); });
}
