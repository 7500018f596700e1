/*
 * Looks up the export folder anew through a temporary TVLEnv per call.
 */
#include "VLOptCnv.h"

#include "VLEnv.h"

QString OPT_DefaultExportPath()
{
    TVLEnv env;
    env.FindAndSetExportPath();
    return env.sPathExport;
}
