// The command line of the multi-channel logger program: the service view, the trace
// level, the logger's identity and address, the project and the device-database
// records the manager hands over, read argument by argument.
#pragma once

#include <QString>

class TVLCommandLine;

namespace TandorV2 {

struct TParams {
    bool bIsAdmin = false;
    int TraceLevel = 0;   // 0: nothing traced
    int iTargetID = 0;    // serial number, 0 = any
    int iTargetType = 0;  // type code, 0 = any
    QString sTargetIP;    // empty: the settings' address
    int iTargetPort = 0;  // 0: the settings' port
    QString sPrjPath;     // as given, ending in "/" unless empty
    QString sPrjName;
    QString sPrjInfo;
    int iIndexDEV = -1;   // "Index" of the device and access-point records, -1 = none
    int iIndexAP = -1;

    // Neither a serial number nor a type names the logger: every packet is taken.
    bool IsLocal() const { return iTargetID == 0 && iTargetType == 0; }
};

// Every argument in order against the keys "ADMIN=", "TRACE=", "ID=", "TYPE=", "IP=",
// "PORT=", "PRJROOT=", "PRJNAME=", "PRJINFO=", "DEVINDEX=", "APINDEX=" (any case,
// quotes around a value dropped). A number that does not parse or lies outside its
// range leaves the field as it was (so "TYPE=WDL00", a model text, is ignored); any
// ADMIN= value but TRUE switches the service view off. The project folder keeps its
// case, name and information are upper-cased.
void GetCommandLineParams(const TVLCommandLine& ACommandLine, TParams& AParams);

}  // namespace TandorV2
