/*
 * Ties each target format to its flag in the choice and to its settings name through one table,
 * which loading, saving, testing and setting all walk. The family decides which formats count, and
 * flags of formats it does not offer are neither read nor written. The other functions derive
 * action names, settings keys and messages, and convert record times for the pickers and back.
 */
#include "ViewerCnvChoice.h"

#include "VLCnvDecl.h"
#include "VLMessageService.h"
#include "VLSettings.h"
#include "VLTimeUTC.h"
#include "ViewerFilterOptions.h"

namespace {

// The value names end in the family's name ("CnvToTxtQDL", "CnvToTxtWDL").
struct TField {
    const char* Stem;
    bool TViewerCnvChoice::*Flag;
    TViewerCnvFormat Format;  // None: not a format
};

// A format without a row here can be neither stored nor chosen; a new one also needs its place in
// ViewerCnvFormats and its name in kindOf.
const TField kFields[] = {
    {"CnvViewFlag", &TViewerCnvChoice::ViewFlag, TViewerCnvFormat::None},
    {"CnvToTxt", &TViewerCnvChoice::bCnvTxt, TViewerCnvFormat::Txt},
    {"CnvToLmx", &TViewerCnvChoice::bCnvLmx, TViewerCnvFormat::Lmx},
    {"CnvToXls", &TViewerCnvChoice::bCnvXls, TViewerCnvFormat::Xls},
    {"CnvToUsr", &TViewerCnvChoice::bCnvUsr, TViewerCnvFormat::Usr},
    {"CnvToHpc", &TViewerCnvChoice::bCnvHpc, TViewerCnvFormat::Hpc},
};

QString familyName(TViewerFamily family)
{
    return family == TViewerFamily::QDL ? QStringLiteral("QDL") : QStringLiteral("WDL");
}

bool offered(TViewerFamily family, TViewerCnvFormat format)
{
    // None is let through for the view flag's row, which is no format but is stored for both
    // families.
    return format == TViewerCnvFormat::None || ViewerCnvFormats(family).contains(format);
}

const QString kUsrIdx = QStringLiteral("CnvFormatUsrIdx");

}  // namespace

void SetDefaults(TViewerCnvChoice& rec)
{
    rec = TViewerCnvChoice{};
}

void LoadFromRegistry(TViewerFamily family, TViewerCnvChoice& rec)
{
    const TVLSettings s(ViewerSettingsKey(family));
    // The field's present value serves as the default, so rec must be filled before the call; for
    // WDL the Lmx and Usr flags stay as they were.
    for (const TField& f : kFields)
        if (offered(family, f.Format))
            rec.*f.Flag = s.ReadBool(QLatin1String(f.Stem) + familyName(family), rec.*f.Flag);
    if (family == TViewerFamily::QDL)
        rec.FormatUsrIdx = s.ReadInteger(kUsrIdx + familyName(family), rec.FormatUsrIdx);
}

bool SaveToRegistry(TViewerFamily family, const TViewerCnvChoice& rec)
{
    TVLSettings s(ViewerSettingsKey(family));
    bool ok = true;
    // The write stands before "&& ok" so that one failed write does not skip the rest; the result
    // is false as soon as one has failed.
    for (const TField& f : kFields)
        if (offered(family, f.Format))
            ok = s.WriteBool(QLatin1String(f.Stem) + familyName(family), rec.*f.Flag) && ok;
    if (family == TViewerFamily::QDL)
        ok = s.WriteInteger(kUsrIdx + familyName(family), rec.FormatUsrIdx) && ok;
    return ok;
}

QList<TViewerCnvFormat> ViewerCnvFormats(TViewerFamily family)
{
    using F = TViewerCnvFormat;
    if (family == TViewerFamily::QDL)
        return {F::Txt, F::Lmx, F::Xls, F::Usr, F::Hpc};
    return {F::Txt, F::Xls, F::Hpc};
}

bool ViewerCnvIsChosen(const TViewerCnvChoice& rec, TViewerCnvFormat format)
{
    // None is ruled out because it would match the view flag's row and return that flag as if it
    // were a format.
    for (const TField& f : kFields)
        if (f.Format == format && format != TViewerCnvFormat::None)
            return rec.*f.Flag;
    return false;
}

void ViewerCnvSetChosen(TViewerCnvChoice& rec, TViewerCnvFormat format, bool on)
{
    // Only this one flag changes. To move from Txt to Xls the caller must also switch Txt off, or
    // ViewerCnvChosen goes on returning Txt.
    for (const TField& f : kFields)
        if (f.Format == format && format != TViewerCnvFormat::None)
            rec.*f.Flag = on;
}

TViewerCnvFormat ViewerCnvChosen(const TViewerCnvChoice& rec, TViewerFamily family)
{
    // The list order settles several set flags: Txt and Xls together give Txt. A flag the family
    // does not offer is passed over, so Lmx alone gives None for WDL.
    for (TViewerCnvFormat f : ViewerCnvFormats(family))
        if (ViewerCnvIsChosen(rec, f))
            return f;
    return TViewerCnvFormat::None;
}

namespace {

const char* kindOf(TViewerCnvFormat format)
{
    switch (format) {
    case TViewerCnvFormat::Txt: return "Txt";
    case TViewerCnvFormat::Lmx: return "Lmx";
    case TViewerCnvFormat::Xls: return "Xls";
    case TViewerCnvFormat::Usr: return "Usr";
    case TViewerCnvFormat::Hpc: return "Hpc";
    case TViewerCnvFormat::None: break;
    }
    return "";
}

}  // namespace

QString ViewerCnvOptionsAction(TViewerCnvFormat format)
{
    return format == TViewerCnvFormat::None ? QString() : QStringLiteral("OptionsCnv") + QLatin1String(kindOf(format));
}

TViewerCnvFormat ViewerCnvFormatOfAction(const QString& action)
{
    // The QDL list holds every format, so it serves the actions of both families.
    for (TViewerCnvFormat f : ViewerCnvFormats(TViewerFamily::QDL))
        if (action == ViewerCnvOptionsAction(f))
            return f;
    return TViewerCnvFormat::None;
}

QString ViewerCnvOptionsKey(TViewerCnvFormat format, TViewerFamily family)
{
    return CNV_OptionsKey(QString::fromLatin1(kindOf(format)).toUpper(), familyName(family));
}

QString ViewerCnvResultText(int result)
{
    if (result == mrOk)
        return kViewerCnvDone;
    if (result == mrCancel)
        return kViewerCnvCancelled;
    // Any result other than OK and cancel counts as a failure.
    return kViewerCnvFailed;
}

bool ViewerCnvOpensEditor(TViewerCnvFormat format, int result, bool viewFlag)
{
    return result == mrOk && viewFlag && format != TViewerCnvFormat::None && format != TViewerCnvFormat::Xls;
}

qint32 ViewerCnvShownTime(qint32 limnTime, bool utc)
{
    return utc ? qint32(TIME_UTCToLocal(quint32(limnTime))) : limnTime;
}

bool ViewerCnvPickedTime(qint32 shownTime, bool utc, qint32& limnTime)
{
    if (!utc) {
        limnTime = shownTime;
        return true;
    }
    // Converted into a local first, so that limnTime keeps its old value when the picked time does
    // not exist.
    quint32 t = 0;
    if (!TIME_LocalToUTC(quint32(shownTime), t))
        return false;
    limnTime = qint32(t);
    return true;
}
