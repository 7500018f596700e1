/*
 * Binds the axis first, then hides it until SetActive(true).
 */
#include "VLAxisY.h"

TVLAxisY::TVLAxisY(QWidget* parent) : TVLAxisYView(parent)
{
    bind(fModel, QSize(fModel.Width(), fModel.Height()));
    hide();
}
