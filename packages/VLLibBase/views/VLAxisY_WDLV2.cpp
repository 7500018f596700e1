/*
 * Sizes the hidden control from its model, ready for SetActive.
 */
#include "VLAxisY_WDLV2.h"

TVLAxisY_WDLV2::TVLAxisY_WDLV2(QWidget* parent) : TVLAxisYView(parent)
{
    bind(fModel, QSize(fModel.Width(), fModel.Height()));
    hide();
}
