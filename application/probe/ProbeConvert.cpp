/*
 * Maps each export kind to the settings key of its options and turns the option switches into the
 * ordered list of exports to run.
 */
#include "ProbeConvert.h"

#include "OptionsEnv.h"

QString ProbeConvertKey(TProbeConvertKind kind)
{
    switch (kind) {
    case TProbeConvertKind::Txt: return QStringLiteral("SOFTWARE\\VELMORA\\LIMNEX_VK\\SETUP\\CNV\\TXT\\QDL");
    case TProbeConvertKind::Lmx: return QStringLiteral("SOFTWARE\\VELMORA\\LIMNEX_VK\\SETUP\\CNV\\LMX\\QDL");
    case TProbeConvertKind::Xls: return QStringLiteral("SOFTWARE\\VELMORA\\LIMNEX_VK\\SETUP\\CNV\\XLS\\QDL");
    case TProbeConvertKind::Usr: return QStringLiteral("SOFTWARE\\VELMORA\\LIMNEX_VK\\SETUP\\CNV\\USR\\QDL");
    case TProbeConvertKind::Hpc: return QStringLiteral("SOFTWARE\\VELMORA\\LIMNEX_VK\\SETUP\\CNV\\HPC\\QDL");
    }
    // Reached only for a value without a case above; the caller then gets a null key.
    return QString();
}

std::vector<TProbeConvertKind> ProbeAutoConversions(const TOptionsEnv& o, bool tocDefined)
{
    std::vector<TProbeConvertKind> kinds;
    // The master switch: while it is off, the single switches below have no effect.
    if (!o.bAutoConvert)
        return kinds;
    if (o.bCnvTxt)
        kinds.push_back(TProbeConvertKind::Txt);
    // With Txt, Lmx and Xls switched on and tocDefined false, the list is Txt, Xls.
    if (o.bCnvLmx && tocDefined)
        kinds.push_back(TProbeConvertKind::Lmx);
    if (o.bCnvXls)
        kinds.push_back(TProbeConvertKind::Xls);
    if (o.bCnvUsr)
        kinds.push_back(TProbeConvertKind::Usr);
    if (o.bCnvHpc)
        kinds.push_back(TProbeConvertKind::Hpc);
    return kinds;
}
