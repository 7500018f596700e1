/*
 * Derives the names and paths of one recording's files from its device-file name, for either
 * viewer family. ViewerFileSetOf empties the set, checks the name and only then fills it, fixing
 * the recording folder before the files that lie in it. Entries later lists whichever files were
 * given a name.
 */
#include "ViewerFileSet.h"

#include "VLFileIO.h"
#include "VLFileTools.h"

namespace {

TViewerFile fileIn(const QString& folder, const QString& name)
{
    return {name, VL_ResolvePath(folder + name)};
}

}  // namespace

QString ViewerBaseName(const QString& nameDEV)
{
    return nameDEV.mid(1, 7);
}

QList<std::pair<QString, QString>> TViewerFileSet::Entries() const
{
    QList<std::pair<QString, QString>> e;
    const std::pair<const char*, const TViewerFile*> all[] = {{"dev", &DEV}, {"dta", &DTA},   {"fdl", &FDL},
                                                              {"log", &LOG}, {"grp", &GRP},   {"grpMng", &GRPMng},
                                                              {"opt", &OPT}, {"optMng", &OPTMng}};
    // The test is on the name, so a WDL set, which never fills FDL, OPT and OPTMng, drops those
    // three here, and a cleared set gives an empty list.
    for (const auto& [role, f] : all)
        if (!f->Name.isEmpty())
            e.append({QLatin1String(role), f->Path});
    return e;
}

bool ViewerFileSetOf(TViewerFamily family, const QString& root, const QString& nameDEV, TViewerFileSet& set)
{
    // Cleared before the check, so a refused name leaves nothing of an earlier recording behind.
    set.Clear();
    const QString name = nameDEV.toUpper();
    if (!IsDeviceFileName(name))
        return false;
    const QString b = ViewerBaseName(name);
    set.DEV = fileIn(root + ExpandFilePathDEV(name) + u'/', name);
    // The slash is needed because fileIn joins folder and name without adding one.
    set.Folder = VL_ResolvePath(root + ExpandFilePathDTA(name)) + u'/';
    const bool qdl = family == TViewerFamily::QDL;
    set.DTA = fileIn(set.Folder, qdl ? ConvertFileNameDEVToQDL(name) : ConvertFileNameDEVToWDL(name));
    set.LOG = fileIn(set.Folder, ConvertFileNameDEVToLOG(name));
    const QString graphExt = qdl ? QStringLiteral(".XML") : QStringLiteral(".JSON");
    set.GRP = fileIn(set.Folder, u'G' + b + graphExt);
    set.GRPMng = fileIn(set.Folder, u'G' + b + QStringLiteral("_MNG") + graphExt);
    if (qdl) {
        set.FDL = fileIn(set.Folder, ConvertFileNameDEVToFDL(name));
        set.OPT = fileIn(set.Folder, u'O' + b + QStringLiteral(".XML"));
        set.OPTMng = fileIn(set.Folder, u'O' + b + QStringLiteral("_MNG.XML"));
    }
    return true;
}
