/*
 * Switches the operator actions on and off in the action table as connection and recording status
 * change. The overrides for connection and port run the base rules first and then adjust this
 * probe's own actions. EnableByRecStatus sets its rules without the base method: it takes the
 * status-dependent actions back first and then shows those the status allows, so its order
 * matters.
 */
#include "KestroEnabling.h"

#include "ProbeActionTable.h"

namespace {

constexpr int kFamily = 2;
const char* const kFamilies[] = {"SetModeREL", "ChangeMode", "OptionsSen"};

}  // namespace

TKestroEnabling::TKestroEnabling(TProbeActionTable& table) : TProbeEnabling(table, kFamily) {}

void TKestroEnabling::DisableAll()
{
    TProbeEnabling::DisableAll();
    Disable({"Refresh", "RecControl"});
    for (const char* a : VLKestro::AlarmActions) {
        fTable.SetEnabled(QLatin1String(a), false);
        fTable.SetVisible(QLatin1String(a), false);
    }
}

void TKestroEnabling::EnableUnConnected(const TProbeEnableInputs& in)
{
    TProbeEnabling::EnableUnConnected(in);
    Disable({"Refresh", "RecControl"});
}

void TKestroEnabling::EnableNoPort(const TProbeEnableInputs& in)
{
    TProbeEnabling::EnableNoPort(in);
    Hide({"Refresh", "RecControl"});
    for (const char* a : VLKestro::AlarmActions)
        fTable.SetVisible(QLatin1String(a), false);
}

void TKestroEnabling::EnableConnected(const TProbeEnableInputs& in)
{
    TProbeEnabling::EnableConnected(in);
    // KeepDisabled leaves Refresh in the state the base rules gave it.
    if (!in.KeepDisabled)
        fTable.Show(QStringLiteral("Refresh"), true);
}

void TKestroEnabling::EnableByRecStatus(const TProbeEnableInputs& in)
{
    TraceIt(QStringLiteral("Entering EnableRecStatus [Status=%1 iFlags=%2]")
                .arg(QString::number(in.RecStatus, 16).toUpper(), QString::number(in.Flags, 16).toUpper()));
    // Starting from everything off keeps actions of the previous status from staying on offer.
    for (const char* f : kFamilies)
        SetActionVisibleN(QLatin1String(f), kFamily, false);
    Disable({"SetModeTOC", "SetLocation", "WriteTxt", "RecWrite", "RecPause", "RecErase", "RecRead", "RecRTC",
             "RecStart", "RecControl"});
    for (const char* a : VLKestro::AlarmActions) {
        fTable.SetEnabled(QLatin1String(a), false);
        fTable.SetVisible(QLatin1String(a), false);
    }

    const int s = in.RecStatus;
    // Statuses 2 to 7 are known. With 8, for example, RecWrite is offered if there is charge and
    // RecErase in any case, but no mode or location actions.
    const bool unknown = s < 2 || s > 7;
    auto show = [this](const char* name) { fTable.Show(QLatin1String(name), true); };
    // Only with charge left: a recording started or resumed on an empty battery stops at once.
    auto showCharged = [&](const char* name) {
        if (in.Battery > 0)
            show(name);
    };
    auto showErase = [&] {
        show("RecErase");
        fTable.SetCaption(QStringLiteral("RecErase"), QStringLiteral("&Löschen"));
    };

    if (unknown || s == 2 || s == 3)
        showCharged("RecWrite");
    if (s != 5)
        showErase();
    if (s == 6)
        showCharged("RecStart");
    if (s == 5)
        show("RecPause");
    // At status 5 the interval form is offered whatever the charge; at 4, 6 and 7 it needs a
    // battery value above 0.
    if (s == 5)
        show("RecControl");
    else if (s == 4 || s == 6 || s == 7)
        showCharged("RecControl");
    if (!unknown && s >= 4) {
        if (in.PrsExist)
            show("SetModeTOC");
        SetActionVisibleN(QStringLiteral("ChangeMode"), in.NumOfSen, true);
        // All ChangeMode actions are disabled before the next call enables modes by CalcDefined,
        // so none keeps an earlier state.
        SetActionEnabledN(QStringLiteral("ChangeMode"), in.NumOfSen, false);
        SetActionEnabledModeN(QStringLiteral("ChangeMode"), in.NumOfSen, true, in.CalcDefined);
        // Names the pressure channel as the one to leave out of the SetModeREL actions, or -1
        // without one.
        const int x = in.PrsExist ? in.PrsSensor : -1;
        SetActionVisibleNNoX(QStringLiteral("SetModeREL"), in.NumOfSen, true, x);
        SetActionEnabledNNoX(QStringLiteral("SetModeREL"), in.NumOfSen, true, x);
        show("SetLocation");
        show("WriteTxt");
    }
    // With the alarm option the actions are visible at each known status but enabled only from 4
    // to 6: at 3 or 7 they show disabled.
    if (in.AlarmOption && !unknown)
        for (const char* a : VLKestro::AlarmActions) {
            fTable.SetVisible(QLatin1String(a), true);
            fTable.SetEnabled(QLatin1String(a), s >= 4 && s <= 6);
        }

    show("OptionsSen");
    SetActionVisibleN(QStringLiteral("OptionsSen"), in.NumOfSen, true);
    SetActionEnabledN(QStringLiteral("OptionsSen"), in.NumOfSen, true);
    if (in.Flags & 0x01) {
        show("RecRead");
        show("RecRTC");
    }
    if (in.MainDataReady)
        EnableGraphActions(in);
    // Comes last so that an admin gets RecErase even at status 5, where the rule above withholds
    // it.
    if (in.IsAdmin)
        showErase();
}
