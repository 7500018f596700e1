/*
 * Lays the command line over the viewer's parameters; an argument that is absent leaves its field
 * unchanged.
 */
#include "ViewerParams.h"

#include "VLCommandLine.h"
#include "VLFileTools.h"

void TViewerParams::GetCommandLineParams(const TVLCommandLine& c)
{
    if (c.Has(u"ADMIN"))
        IsAdmin = c.IsAdmin();
    if (const auto dev = c.Value(u"DEV"))
        sNameDEV = dev->toUpper();
    if (const auto root = c.Value(u"PRJROOT")) {
        // File paths are later built by appending to this root, hence the closing slash.
        sPrjPath = *root;
        AddSlashToPath(sPrjPath);
    }
    if (const auto name = c.Value(u"PRJNAME"))
        sPrjName = *name;
    if (const auto info = c.Value(u"PRJINFO"))
        sPrjInfo = *info;
}
