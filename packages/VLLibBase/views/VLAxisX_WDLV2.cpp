/*
 * Binds the logger time axis, keeping the model's initial size.
 */
#include "VLAxisX_WDLV2.h"

TVLAxisX_WDLV2::TVLAxisX_WDLV2(QWidget* parent) : TVLAxisXView(parent)
{
    bind(fModel, QSize(fModel.Width(), fModel.Height()));
}
