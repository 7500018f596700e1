// What sets one device program of the probe family apart from the other: the probe
// program is this object as constructed; the two-channel probe's program derives from
// it. The program library asks it wherever the two programs differ (settings key,
// title, log place, accepted devices, the TYPE= texts, the numbered action families,
// polling, the enabling rules), and nowhere else.
#pragma once

#include <QString>
#include <memory>

#include "ProbeGraphRules.h"
#include "VLActionPBBQuery.h"

class TOptionsEnv;
class TProbeActionTable;
class TProbeEnabling;

class TProbeVariant {
public:
    TProbeVariant();
    virtual ~TProbeVariant();

    QString ProgramKey;       // the program's settings key
    QString ApplicationName;  // of the log and trace lines
    QString Title;            // window title before the version
    QString TraceFileName;
    int WindowWidth = 1000;
    int WindowHeight = 800;
    // The log and trace lie in the temporary folder rather than the setup folder.
    bool LogInTempFolder = false;
    // "... started at ..." and "Program closed" are logged.
    bool LogsStartAndEnd = true;
    // Closing is refused while a device action is pending.
    bool RefusesCloseWhilePending = true;
    // Members of each numbered action family (ChangeMode0.., SetModeREL0.., OptionsSen0..).
    int FamilySize = 8;
    // Values are polled after every value result (else fetched once per request).
    bool PollsValues = true;
    // The options hold a read interval for the background read-out.
    bool HasReadInterval = true;
    // The device types served, in manager-started mode and by the connect query.
    TVLTypeIDSet AcceptedTypes;

    // The type code of a TYPE= value (upper-cased); 0 for a text the program does not
    // take.
    virtual int TypeOfText(const QString& upper) const;
    // Highest speed index the connect query may switch to.
    virtual int QueryMaxBaud(const TOptionsEnv& options) const;
    // The enabling rules of the program over its action table.
    virtual std::unique_ptr<TProbeEnabling> MakeEnabling(TProbeActionTable& table) const;
    // The curves a recorded channel offers on the graph page, their look and texts.
    virtual const IProbeGraphRules& GraphRules() const { return fGraphRules; }

private:
    TProbeGraphRules fGraphRules;
};
