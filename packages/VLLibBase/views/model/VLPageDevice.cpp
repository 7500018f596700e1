/*
 * Keeps the job state and settings of a virtual printer. While a job is running each setter here
 * refuses and leaves its value alone.
 */
#include "VLPageDevice.h"

#include "VLFontSubst.h"

bool TVLPageDevice::SetCopies(int copies)
{
    if (copies < 1 || fPrinting)
        return false;
    fCopies = copies;
    return true;
}

bool TVLPageDevice::SetTitle(const QString& title)
{
    if (fPrinting)
        return false;
    fTitle = title;
    return true;
}

bool TVLPageDevice::SetOrientation(TPrinterOrientation orientation)
{
    if (fPrinting)
        return false;
    fOrientation = orientation;
    return true;
}

std::optional<QStringList> TVLPageDevice::Fonts() const
{
    return VLInstalledFonts();
}

void TVLPageDevice::Started()
{
    fPrinting = true;
    fAborted = false;
    // The first page is open from the start; PageTurned() adds one for each further page.
    fPageNumber = 1;
}

void TVLPageDevice::Abandoned()
{
    fPrinting = false;
    fAborted = true;
}
