#include "VLWarnOverwrite.h"

#include <QApplication>
#include <QLabel>

#include "VLWarnOverwriteDlg.h"

int TVLWarnOverwrite::Execute()
{
    TVLWarnOverwriteDlgForm form(QApplication::activeWindow());
    form.LabelDst->setText(DstPath);
    // The label cuts a long path; the whole of it is a hover away.
    form.LabelDst->setToolTip(DstPath);
    return form.exec();
}
