// The command line of the probe programs: the device identity, the project and the
// modes the manager hands over, read from the arguments as the system splits them.
#pragma once

#include <QString>

class TProbeVariant;
class TVLCommandLine;

struct TProbeParams {
    bool IsAdmin = false;
    int TraceLevel = 0;   // 0: nothing traced
    int TargetID = 0;     // serial number, 0 = none
    int TargetType = 0;   // device type code, 0 = none
    QString sPrjPath;     // project root as given, ending in "/" unless empty
    QString sPrjName;
    QString sPrjInfo;
    int iIndexDEV = -1;   // device and access-point records of the database, -1 = none
    int iIndexAP = -1;

    // No device identity was given: the operator picks the port and connects.
    bool IsLocal() const { return TargetID == 0 && TargetType == 0; }
};

// Every argument in order against every key ("ADMIN=", "TRACE=", "ID=", "TYPE=",
// "PRJROOT=", "PRJNAME=", "PRJINFO=", "DEVINDEX=", "APINDEX=", the key in any case,
// quotes around a value dropped). A number that does not convert or lies outside its
// range leaves the field as it was; ADMIN= and TYPE= always decide.
void ProbeReadCommandLine(const TVLCommandLine& commandLine, const TProbeVariant& variant, TProbeParams& params);
