/*
 * Fills TProbeParams from the program's arguments, one by one in the order given, so a later valid
 * value replaces an earlier one of the same key. Numbers must pass a range check, and the project
 * name and info are upper-cased in the 8-bit code page.
 */
#include "ProbeParams.h"

#include "ProbeVariant.h"
#include "VLCodePage.h"
#include "VLCommandLine.h"

namespace {

// The value as a whole number from lo to hi; none otherwise.
bool number(const QString& text, int lo, int hi, int& out)
{
    bool ok = false;
    // Parsed in 64 bits and checked before the cast, so 4294967297 is refused instead of wrapping
    // to 1; out is untouched on failure.
    const qlonglong v = text.toLongLong(&ok);
    if (!ok || v < lo || v > hi)
        return false;
    out = int(v);
    return true;
}

// Upper-cased as every 8-bit text of the suite is.
QString upper(const QString& text)
{
    return CP_ToUnicode(CP_UpperCase(CP_FromUnicode(text)));
}

}  // namespace

void ProbeReadCommandLine(const TVLCommandLine& commandLine, const TProbeVariant& variant, TProbeParams& params)
{
    params.IsAdmin = false;
    for (const QString& arg : commandLine.Arguments()) {
        // A command line of a single argument makes Value answer for this argument alone, which
        // keeps the order of the arguments decisive.
        const TVLCommandLine one(QStringList{arg});
        if (auto v = one.Value(u"ADMIN"))
            params.IsAdmin = v->compare(QLatin1String("TRUE"), Qt::CaseInsensitive) == 0;
        else if (auto v = one.Value(u"TRACE"))
            number(*v, 1, 16, params.TraceLevel);
        else if (auto v = one.Value(u"ID"))
            number(*v, 1, 65535, params.TargetID);
        else if (auto v = one.Value(u"TYPE"))
            params.TargetType = variant.TypeOfText(upper(*v));
        else if (auto v = one.Value(u"PRJROOT")) {
            // The folder keeps its case (folder names are case-sensitive here).
            params.sPrjPath = *v;
            if (!params.sPrjPath.isEmpty() && !params.sPrjPath.endsWith(u'/'))
                params.sPrjPath += u'/';
        } else if (auto v = one.Value(u"PRJNAME"))
            params.sPrjName = upper(*v);
        else if (auto v = one.Value(u"PRJINFO"))
            params.sPrjInfo = upper(*v);
        else if (auto v = one.Value(u"DEVINDEX"))
            number(*v, 1, 0x7FFFFFFF, params.iIndexDEV);
        else if (auto v = one.Value(u"APINDEX"))
            number(*v, 1, 0x7FFFFFFF, params.iIndexAP);
    }
}
