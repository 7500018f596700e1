/*
 * Starts the control at the size its model already has.
 */
#include "VLAxisX.h"

TVLAxisX::TVLAxisX(QWidget* parent) : TVLAxisXView(parent)
{
    bind(fModel, QSize(fModel.Width(), fModel.Height()));
}
