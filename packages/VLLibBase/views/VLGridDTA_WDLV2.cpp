/*
 * Connects the logger's value table to its model; AssignPad hands over the layout first, because
 * the column widths are read from it.
 */
#include "VLGridDTA_WDLV2.h"

TVLGridDTA_WDLV2::TVLGridDTA_WDLV2(QWidget* parent) : TVLGridView(parent)
{
    setModel(&fModel);
    SetHeaderLines(3, GRID_HEADER_HEIGHT);
}

bool TVLGridDTA_WDLV2::Init()
{
    const bool ok = fModel.Init();
    SetHeaderLines(3, GRID_HEADER_HEIGHT);
    return ok;
}

void TVLGridDTA_WDLV2::AssignPad(const TVLPad_WDLV2& pad)
{
    fModel.AssignPad(pad);
    ApplyColWidths([this](int c) { return fModel.ColWidth(c); });
}
