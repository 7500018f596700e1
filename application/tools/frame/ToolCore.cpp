/*
 * Adds the project and the load result to a start-up report made from the command line, then
 * writes it.
 */
#include "ToolCore.h"

#include "VLStartupReport.h"

bool TToolCore::ReportStart(const TVLEnvProjectListItem& project, const QString& loadResult) const
{
    TVLStartupReport r = VLStartupReportOf(CommandLine);
    r.ProjectRoot = project.sPath;
    r.ProjectName = project.sName;
    r.ProjectInfo = project.sInfo;
    r.LoadResult = loadResult;
    return VLWriteStartupReport(r);
}
