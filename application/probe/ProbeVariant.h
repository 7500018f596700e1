// What sets one device program of the probe family apart from the other: the probe
// program is this object as constructed; the two-channel probe's program derives from
// it. The program library asks it wherever the two programs differ (settings key,
// title, log place, accepted devices, the TYPE= texts, the numbered action families,
// polling, the enabling rules), and nowhere else.
#pragma once

#include <QString>
#include <QStringList>
#include <memory>

#include "ProbeGraphRules.h"
#include "ProbeRun.h"
#include "VLActionPBBQuery.h"

class TOptionsEnv;
class TProbeActionTable;
class TProbeDraw;
class TProbeEnabling;
class TProbeMain;
class TVLTarget;

// What a variant adds to the main object at the points where the programs behave
// apart: state and timers of its own, told of the connect, of fresh values and of the
// end of a connection. The probe program's is this object, which adds nothing.
class TProbeAddOn {
public:
    virtual ~TProbeAddOn() = default;
    // The connect result has drawn the probe, before any read-out on contact.
    virtual void Connected() {}
    // The data are read out on contact whatever the automatic read-out rule says.
    virtual bool ForcesReadOnContact() const { return false; }
    // After a connect or a read-out the running recording is suspended rather than
    // the values fetched.
    virtual bool SuspendsRecording() const { return false; }
    // A value request succeeded.
    virtual void ValuesArrived() {}
    virtual void Disconnected() {}
    // The handler of an action of the variant's own, or of one it runs in its own way;
    // empty for any other.
    virtual TProbeRun Handler(const QString&) { return {}; }
};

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
    // DisableAll keeps every action disabled until a result handler clears the flag.
    bool DisableAllKeepsDisabled = false;
    // The graph is put into its compressed drawing whenever it is built or refreshed.
    bool GraphZIPMode = false;
    // Every value status redoes the enabling, changed or not.
    bool EnablesOnEveryStatus = false;
    // Enter presses "OK" in the table, channel and curve dialogs.
    bool OkIsDefault = true;
    // The device types served, in manager-started mode and by the connect query.
    TVLTypeIDSet AcceptedTypes;

    // The type code of a TYPE= value (upper-cased); 0 for a text the program does not
    // take.
    virtual int TypeOfText(const QString& upper) const;
    // Highest speed index the connect query may switch to.
    virtual int QueryMaxBaud(const TOptionsEnv& options) const;
    // The enabling rules of the program over its action table.
    virtual std::unique_ptr<TProbeEnabling> MakeEnabling(TProbeActionTable& table) const;
    // The firmware on the admin page.
    virtual QString AdminVersionText(const TVLTarget& target) const;
    // The log line of a connect, with the battery percentage.
    virtual QString ConnectedText(const TVLTarget& target, int battery) const;
    // The actions the variant adds to the table (or takes out of it).
    virtual void AddActions(TProbeActionTable&) const {}
    // The buttons of the main tool bar in order; an empty name is a separator.
    virtual QStringList MainToolBarButtons() const;
    virtual std::unique_ptr<TProbeAddOn> MakeAddOn(TProbeMain& main) const;
    // The drawing routines of the device panel and the pages.
    virtual std::unique_ptr<TProbeDraw> MakeDraw(TProbeMain& main) const;
    // The curves a recorded channel offers on the graph page, their look and texts.
    virtual const IProbeGraphRules& GraphRules() const { return fGraphRules; }

private:
    TProbeGraphRules fGraphRules;
};
