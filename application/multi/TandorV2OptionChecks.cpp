/*
 * Plain range checks on the values of the settings dialogs; they answer with a verdict or message
 * texts and change nothing.
 */
#include "TandorV2OptionChecks.h"

namespace TandorV2 {

bool MedianIsValid(int ALength)
{
    return ALength == 0 || (ALength >= 3 && ALength <= 15 && ALength % 2 == 1);
}

QStringList TargetErrors(const int (&AIP)[4], int APort, int ASerial)
{
    QStringList errors;
    bool ip = true;
    for (int n : AIP)
        ip = ip && n >= 0 && n <= 255;
    if (!ip)
        errors << QString::fromUtf8(TextBadIP);
    else if (APort < 1 || APort > 65535)
        errors << QString::fromUtf8(TextBadPort);
    if (ASerial < 0 || ASerial > 4095)
        errors << QString::fromUtf8(TextBadSerial);
    return errors;
}

bool PktSizeIsValid(int ASize)
{
    return ASize >= 128 && ASize <= 65535;
}

}  // namespace TandorV2
