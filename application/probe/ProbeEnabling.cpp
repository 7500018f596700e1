/*
 * Sets which actions and menus the operator can see and use in each state of the program: locked,
 * without a port, unconnected or connected. EnableConnected leaves the device actions to
 * EnableByRecStatus, which chooses them by recording status, battery, channels and flags, and then
 * adds the general ones. The routines write into one shared action table and leave alone what they
 * don't name, so an action can keep its setting from an earlier state.
 */
#include "ProbeEnabling.h"

#include "ProbeActionTable.h"

namespace {

// DisableGraphActions works from this list alone. An action that EnableGraphActions switches on
// must also stand here, or it would stay enabled when the recording's data is gone.
const char* const kGraphActions[] = {"GraphAllInOne",   "GraphZoomAll",   "GraphZoomLast",    "GraphZoomAllX",
                                     "GraphZoomOutX",   "GraphZoomInX",   "GraphScrollHomeX", "GraphScrollEndX",
                                     "GraphZoomAllY",   "GraphZoomOutY",  "GraphZoomInY",     "GraphScrollHomeY",
                                     "GraphScrollEndY", "GraphEdit",      "GraphListUp",      "GraphListDown",
                                     "GraphInvertColor", "GraphLogX"};

}  // namespace

// familySize is the length of each numbered action family: with 8, ChangeMode runs from
// ChangeMode0 to ChangeMode7.
TProbeEnabling::TProbeEnabling(TProbeActionTable& table, int familySize) : fTable(table), fFamily(familySize) {}

void TProbeEnabling::TraceIt(const QString& text) const
{
    // Without a trace function the text is dropped.
    if (Trace)
        Trace(6, text);
}

void TProbeEnabling::Hide(std::initializer_list<const char*> names)
{
    for (const char* n : names)
        fTable.SetVisible(QLatin1String(n), false);
}

void TProbeEnabling::Disable(std::initializer_list<const char*> names)
{
    for (const char* n : names)
        fTable.SetEnabled(QLatin1String(n), false);
}

// The numbers start at 0, so n = 3 reaches name0 to name2 and n = 0 changes nothing.
void TProbeEnabling::SetActionVisibleN(const QString& name, int n, bool on)
{
    for (int i = 0; i < n; ++i)
        fTable.SetVisible(name + QString::number(i), on);
}

void TProbeEnabling::SetActionEnabledN(const QString& name, int n, bool on)
{
    for (int i = 0; i < n; ++i)
        fTable.SetEnabled(name + QString::number(i), on);
}

// Leaves action x as it is instead of switching it the other way; an x outside 0 to n - 1 excludes
// none.
void TProbeEnabling::SetActionVisibleNNoX(const QString& name, int n, bool on, int x)
{
    for (int i = 0; i < n; ++i)
        if (i != x)
            fTable.SetVisible(name + QString::number(i), on);
}

void TProbeEnabling::SetActionEnabledNNoX(const QString& name, int n, bool on, int x)
{
    for (int i = 0; i < n; ++i)
        if (i != x)
            fTable.SetEnabled(name + QString::number(i), on);
}

// Touches only the channels for which defined answers true. The others keep their state, and
// without a function nothing changes.
void TProbeEnabling::SetActionEnabledModeN(const QString& name, int n, bool on, const std::function<bool(int)>& defined)
{
    for (int i = 0; i < n; ++i)
        if (defined && defined(i))
            fTable.SetEnabled(name + QString::number(i), on);
}

// Locks the actions by greying them; apart from OptionsSenGlobal, which is also hidden, their
// visibility stays as it was. One of the Enable routines has to follow to give them back.
void TProbeEnabling::DisableAll()
{
    TraceIt(QStringLiteral("Entering DisableAll"));
    Disable({"EndProgram", "Connect", "SetModeTOC", "SetLocation", "WriteTxt", "RecWrite", "RecPause", "RecErase",
             "RecRead", "RecStart", "RecRTC", "RecControlNew", "RecControlErase", "OptionsCom", "OptionsVal",
             "OptionsEnv", "OptionsTab", "OptionsSen", "SetAlarmPortOptions", "OptionsSenGlobal", "ModeSenGlobal"});
    for (const char* f : {"SetModeREL", "ChangeMode", "OptionsSen"})
        SetActionEnabledN(QLatin1String(f), fFamily, false);
    fTable.SetVisible(QStringLiteral("OptionsSenGlobal"), false);
    DisableGraphActions();
}

void TProbeEnabling::EnableUnConnected(const TProbeEnableInputs& in)
{
    TraceIt(QStringLiteral("Entering EnableUnConnected"));
    for (const char* f : {"SetModeREL", "ChangeMode", "OptionsSen"})
        SetActionVisibleN(QLatin1String(f), fFamily, false);
    Disable({"SetModeTOC", "SetLocation", "WriteTxt", "RecWrite", "RecPause", "RecErase", "RecRead", "RecStart",
             "RecControlNew", "RecControlErase", "RecRTC"});
    DisableGraphActions();
    fTable.SetEnabled(QStringLiteral("EndProgram"), true);
    // When the program is not local, Connect keeps the state it had.
    if (in.IsLocal) {
        fTable.Show(QStringLiteral("Connect"), true);
        fTable.SetImageIndex(QStringLiteral("Connect"), 75);
    }
    // With a preselected port the port choice is not offered here.
    if (!in.IsPreselectedPort)
        fTable.Show(QStringLiteral("OptionsCom"), true);
    Disable({"ModeSenGlobal", "OptionsSenGlobal"});
    fTable.SetVisible(QStringLiteral("OptionsSen"), false);
    for (const char* a : {"OptionsVal", "OptionsEnv", "OptionsTab"})
        fTable.Show(QLatin1String(a), true);
    fTable.SetVisible(kMenuRecord, false);
    fTable.SetVisible(kMenuGraph, false);
}

// Goes further than EnableUnConnected: Connect and the device actions are hidden, not just
// disabled, since nothing can be reached without a port.
void TProbeEnabling::EnableNoPort(const TProbeEnableInputs& in)
{
    TraceIt(QStringLiteral("Entering EnableNoPort"));
    fTable.SetVisible(kMenuRecord, false);
    fTable.SetVisible(kMenuGraph, false);
    for (const char* f : {"SetModeREL", "ChangeMode", "OptionsSen"})
        SetActionVisibleN(QLatin1String(f), fFamily, false);
    fTable.SetVisible(QStringLiteral("Connect"), false);
    fTable.SetEnabled(QStringLiteral("EndProgram"), true);
    Hide({"SetModeTOC", "SetLocation", "WriteTxt", "RecWrite", "RecPause", "RecErase", "RecRead", "RecStart",
          "RecControlNew", "RecControlErase", "RecRTC", "OptionsSenGlobal", "ModeSenGlobal"});
    DisableGraphActions();
    if (!in.IsPreselectedPort)
        fTable.Show(QStringLiteral("OptionsCom"), true);
    for (const char* a : {"OptionsVal", "OptionsEnv", "OptionsTab"})
        fTable.SetEnabled(QLatin1String(a), true);
}

void TProbeEnabling::EnableConnected(const TProbeEnableInputs& in)
{
    TraceIt(QStringLiteral("Entering EnableConnected"));
    // Returns before any change, so a lock set by DisableAll stays in force.
    if (in.KeepDisabled)
        return;
    fTable.SetVisible(QStringLiteral("OptionsCom"), false);
    // Runs before the general actions below, which do not depend on the recording status.
    EnableByRecStatus(in);
    if (in.IsLocal)
        fTable.SetEnabled(QStringLiteral("Connect"), true);
    for (const char* a : {"EndProgram", "OptionsVal", "OptionsEnv", "OptionsTab"})
        fTable.SetEnabled(QLatin1String(a), true);
    fTable.SetVisible(kMenuRecord, true);
    fTable.SetVisible(kMenuGraph, true);
}

void TProbeEnabling::EnableByRecStatus(const TProbeEnableInputs& in)
{
    // Both numbers are traced in hexadecimal: a status of 10 appears as A.
    TraceIt(QStringLiteral("Entering EnableRecStatus [Status=%1 iFlags=%2]")
                .arg(QString::number(in.RecStatus, 16).toUpper(), QString::number(in.Flags, 16).toUpper()));
    // Starts from a cleared state, because most of the branches below only switch on; without it,
    // actions of the previous status would remain.
    for (const char* f : {"SetModeREL", "ChangeMode", "OptionsSen"})
        SetActionVisibleN(QLatin1String(f), fFamily, false);
    Disable({"SetModeTOC", "SetLocation", "WriteTxt", "RecWrite", "RecPause", "RecErase", "RecRead", "RecStart",
             "RecControlNew", "RecControlErase", "OptionsSenGlobal", "ModeSenGlobal"});

    const int s = in.RecStatus;
    // Limits the channels to the numbered actions that exist: with 10 channels and a family of 8,
    // n is 8.
    const int n = qMin(in.NumOfSen, fFamily);
    const bool battery = in.Battery > 0;
    auto v = [&](const char* name) { fTable.Show(QLatin1String(name), true); };
    // For actions offered only while the battery value is above 0.
    auto vIfBattery = [&](const char* name) {
        if (battery)
            v(name);
    };
    // Sets the caption along with the action, so RecErase reads the same from whichever branch it
    // is offered.
    auto eraseWithCaption = [&] {
        v("RecErase");
        fTable.SetCaption(QStringLiteral("RecErase"), QStringLiteral("&Löschen"));
    };
    // Status 4 to 7 opens the channel and site settings further down; 3 and 8 do not.
    const bool recorded = s >= 4 && s <= 7;
    if (s <= 1 || s > 7) {
        vIfBattery("RecWrite");
        eraseWithCaption();
    } else if (s <= 3) {
        vIfBattery("RecWrite");
        eraseWithCaption();
    } else if (s == 4) {
        eraseWithCaption();
        vIfBattery("RecControlNew");
        vIfBattery("RecControlErase");
    } else if (s == 5) {
        v("RecPause");
        v("RecControlNew");
        v("RecControlErase");
    } else if (s == 6) {
        eraseWithCaption();
        // Status 6 differs from 4 and 7 by RecStart, offered only with battery.
        vIfBattery("RecStart");
        vIfBattery("RecControlNew");
        vIfBattery("RecControlErase");
    } else {
        eraseWithCaption();
        vIfBattery("RecControlNew");
        vIfBattery("RecControlErase");
    }
    if (recorded) {
        if (in.PrsExist)
            v("SetModeTOC");
        SetActionVisibleN(QStringLiteral("ChangeMode"), n, true);
        // All n actions are visible, but only channels with a defined calculation are enabled
        // here.
        SetActionEnabledModeN(QStringLiteral("ChangeMode"), n, true, in.CalcDefined);
        if (in.PrsExist) {
            // The pressure channel is left out, as SetModeTOC is offered for it. With PrsSensor 0
            // and n = 3, SetModeREL1 and SetModeREL2 are switched on.
            SetActionVisibleNNoX(QStringLiteral("SetModeREL"), n, true, in.PrsSensor);
            SetActionEnabledNNoX(QStringLiteral("SetModeREL"), n, true, in.PrsSensor);
        } else {
            SetActionVisibleN(QStringLiteral("SetModeREL"), n, true);
            SetActionEnabledN(QStringLiteral("SetModeREL"), n, true);
        }
        const bool korvan = in.TypeID == 56 || in.TypeID == 57;
        // Types 56 and 57 get SetLocation only at status 7, other types at any status from 4 to 7.
        if (s == 7 || !korvan)
            v("SetLocation");
        else
            fTable.Show(QStringLiteral("SetLocation"), false);
        v("WriteTxt");
        if (in.NumOfSen > 1)
            v("ModeSenGlobal");
        v("OptionsSenGlobal");
    }
    // Independent of the recording status: each channel up to n gets its options entry.
    fTable.Show(QStringLiteral("OptionsSen"), true);
    SetActionVisibleN(QStringLiteral("OptionsSen"), n, true);
    SetActionEnabledN(QStringLiteral("OptionsSen"), n, true);
    // Every device action disables the alarm output's settings; nothing else gives them
    // back, so they follow the probe's alarm function here.
    fTable.SetEnabled(QStringLiteral("SetAlarmPortOptions"), in.AlarmOption);
    // Tests bit 0 only: flags 0x05 pass, 0x04 do not.
    if (in.Flags & 0x01) {
        v("RecRead");
        fTable.SetVisible(QStringLiteral("RecRTC"), true);
        // Stays visible but greyed unless ActiveCtrlOptions is 1.
        fTable.SetEnabled(QStringLiteral("RecRTC"), in.ActiveCtrlOptions == 1);
    }
    if (in.MainDataReady)
        EnableGraphActions(in);
    // Stands last so that an administrator gets RecErase at every status, even at 5, where the
    // branch above leaves it out.
    if (in.IsAdmin)
        eraseWithCaption();
}

void TProbeEnabling::DisableGraphActions()
{
    for (const char* a : kGraphActions)
        fTable.SetEnabled(QLatin1String(a), false);
}

void TProbeEnabling::EnableGraphActions(const TProbeEnableInputs& in)
{
    // Comes before the data check, so a call without ready data leaves every graph action off.
    DisableGraphActions();
    if (!in.MainDataReady)
        return;
    for (const char* a : {"GraphAllInOne", "GraphZoomOutX", "GraphZoomInX", "GraphZoomAllY", "GraphZoomOutY",
                          "GraphZoomInY", "GraphScrollHomeY", "GraphScrollEndY", "GraphEdit", "GraphListUp",
                          "GraphListDown", "GraphInvertColor", "GraphLogX"})
        fTable.SetEnabled(QLatin1String(a), true);
    fTable.SetChecked(QStringLiteral("GraphLogX"), in.LogX);
    // These five are off while the logarithmic axis is on; GraphZoomInX and GraphZoomOutX stay
    // available on both axes.
    for (const char* a : {"GraphZoomAllX", "GraphZoomAll", "GraphScrollHomeX", "GraphScrollEndX", "GraphZoomLast"})
        fTable.SetEnabled(QLatin1String(a), !in.LogX);
}
