/*
 * Carries the parsed command line's key and value pairs over into TParams. Numbers pass through
 * decimal(), which writes its target only on success, so the defaults or earlier values survive a
 * bad argument. Pairs with an unknown key are skipped.
 */
#include "TandorV2Params.h"

#include "VLCodePage.h"
#include "VLCommandLine.h"
#include "VLFileTools.h"

namespace TandorV2 {

namespace {

// Decimal digits only, within lo..hi.
bool decimal(const QString& text, int lo, int hi, int& out)
{
    // Parsed in 64 bits and compared before narrowing: 4294967297 is refused here, where a plain
    // cast to int would make it 1.
    bool ok = false;
    const qlonglong v = text.toLongLong(&ok, 10);
    if (!ok || v < lo || v > hi)
        return false;
    out = int(v);
    return true;
}

QString upperAnsi(const QString& text)
{
    // The upper-casing works on the code page's bytes, so the text goes there and back, and only
    // characters of that code page can come through unchanged.
    return CP_ToUnicode(CP_UpperCase(CP_FromUnicode(text)));
}

}  // namespace

void GetCommandLineParams(const TVLCommandLine& ACommandLine, TParams& AParams)
{
    for (const auto& [key, value] : ACommandLine.Keys()) {
        // These comparisons are case-sensitive, so the keys must arrive from Keys() in upper case
        // and without the equals sign.
        if (key == QLatin1String("ADMIN"))
            AParams.bIsAdmin = value.compare(QLatin1String("TRUE"), Qt::CaseInsensitive) == 0;
        else if (key == QLatin1String("TRACE"))
            decimal(value, 1, 16, AParams.TraceLevel);
        else if (key == QLatin1String("ID"))
            decimal(value, 1, 65535, AParams.iTargetID);
        else if (key == QLatin1String("TYPE"))
            decimal(value, 1, 255, AParams.iTargetType);
        else if (key == QLatin1String("IP"))
            AParams.sTargetIP = value;
        else if (key == QLatin1String("PORT"))
            // A TCP port cannot be above 65535; a bigger number would be cut to another port.
            decimal(value, 1, 65535, AParams.iTargetPort);
        else if (key == QLatin1String("PRJROOT")) {
            // The folder keeps its case: folder names are case-sensitive here.
            AParams.sPrjPath = value;
            AddSlashToPath(AParams.sPrjPath);
        } else if (key == QLatin1String("PRJNAME"))
            AParams.sPrjName = upperAnsi(value);
        else if (key == QLatin1String("PRJINFO"))
            AParams.sPrjInfo = upperAnsi(value);
        else if (key == QLatin1String("DEVINDEX"))
            decimal(value, 1, 0x7FFFFFFF, AParams.iIndexDEV);
        else if (key == QLatin1String("APINDEX"))
            decimal(value, 1, 0x7FFFFFFF, AParams.iIndexAP);
    }
}

}  // namespace TandorV2
