/*
 * Adapts the probe program to this probe by setting the base class's fields and overriding its
 * hooks. The constructor fixes window, log and behaviour flags and the one accepted type; the Make
 * functions supply the probe's own enabling rules, add-on and drawing. AddActions rewrites an
 * action table that already holds the probe program's entries, and the names it leaves there are
 * the ones toolbar, menus and alarm page look up.
 */
#include "KestroVariant.h"

#include "KestroAddOn.h"
#include "KestroDraw.h"
#include "KestroEnabling.h"
#include "KestroSettings.h"
#include "ProbeActionTable.h"
#include "VLFloatFormat.h"
#include "VLString.h"
#include "VLTarget.h"

TKestroVariant::TKestroVariant()
{
    ProgramKey = VLKestro::KeyKestro;
    ApplicationName = QStringLiteral("LimnexVk.Kestro");
    Title = QStringLiteral("Limnex Vk KESTRO Sonden");
    TraceFileName = QStringLiteral("LimnexVk.Kestro.trc");
    WindowWidth = 1024;
    WindowHeight = 800;
    LogInTempFolder = true;
    LogsStartAndEnd = false;
    // Closing while the probe is being programmed would leave it half programmed.
    RefusesCloseWhilePending = true;
    FamilySize = 2;
    PollsValues = false;
    HasReadInterval = false;
    DisableAllKeepsDisabled = true;
    EnablesOnEveryStatus = true;
    GraphZIPMode = true;
    OkIsDefault = false;
    // The set is emptied first so that no type from the base class remains. Type 9 is also what
    // TypeOfText returns for this probe, and the two must stay in step.
    AcceptedTypes.reset();
    AcceptedTypes.set(9);
}

int TKestroVariant::TypeOfText(const QString& upper) const
{
    // The comparison is exact, so the caller has to pass upper-case text: "VLP10" gives 9, "vlp10"
    // gives 0, a type the accepted set does not contain.
    return upper == QLatin1String("VLP10") ? 9 : 0;
}

int TKestroVariant::QueryMaxBaud(const TOptionsEnv&) const
{
    return 0;
}

std::unique_ptr<TProbeEnabling> TKestroVariant::MakeEnabling(TProbeActionTable& table) const
{
    // Each call creates a new object that belongs to the caller; the same holds for MakeAddOn and
    // MakeDraw.
    return std::make_unique<TKestroEnabling>(table);
}

QString TKestroVariant::AdminVersionText(const TVLTarget& t) const
{
    // iVersion counts thousandths, so 2150 is divided to 2.15 and printed with three decimals. The
    // divisor is a floating-point number because an integer division would drop the decimals.
    return VL_Format(QStringLiteral("V%4.3f"), t.MAIN.iVersion / 1000.0);
}

QString TKestroVariant::ConnectedText(const TVLTarget& t, int battery) const
{
    // The percent sign after the fourth marker is literal text: a battery value of 80 ends the
    // line with Bat=80%.
    return QStringLiteral("Connected to probe [%1 #%2, Status=\"%3\", Bat=%4%]")
        .arg(STR_Type(t.MAIN.iTypeID))
        .arg(t.MAIN.iSerialID)
        .arg(STR_RecStatus(t.STATUS.iRecStatus))
        .arg(battery);
}

void TKestroVariant::AddActions(TProbeActionTable& table) const
{
    const struct {
        const char* Name;
        const char* Caption;  // UTF-8
        const char* Hint;
        const char* Key;
    } kActions[] = {
        {"Refresh", "&Daten aktualisieren", "Daten und Messwerte aktualisieren", "F5"},
        {"RecControl", "Mess&takt ändern", "Neuen Messtakt einstellen", ""},
        {"SetAlarmForPrs", "&Programmieren", "", ""},
        {"SetAlarmForTmp", "&Programmieren", "", ""},
        {"ActivateAlarmPrs", "Aktivieren", "", ""},
        {"ActivateAlarmTmp", "Aktivieren", "", ""},
        {"EraseAlarmPrs", "&Löschen", "", ""},
        {"EraseAlarmTmp", "&Löschen", "", ""},
        {"TableSelectPuS", "Pegel über &Sensor", "", ""},
        {"TableSelectROK", "Abstich bzgl. &ROK", "", ""},
        {"TableSelectGOK", "Abstich bzgl. &GOK", "", ""},
        {"TableSelectNN", "Pegel über &NN.", "", ""},
        {"EndProgram", "Programm &beenden", "Limnex Vk für KESTRO Sonden beenden", "Ctrl+X"},
    };
    // The table holds UTF-8 literals, hence fromUtf8 for captions with umlauts; a Latin-1
    // conversion would garble them.
    for (const auto& a : kActions)
        table.Add({QString::fromUtf8(a.Name), QString::fromUtf8(a.Caption), QString::fromUtf8(a.Hint),
                   QString::fromUtf8(a.Key)});
    // The graph list's actions keep their hints and get captions of their own.
    const std::pair<const char*, const char*> kGraphCaptions[] = {
        {"GraphEdit", "Grafik b&earbeiten"}, {"GraphListUp", "Grafikliste &auf"}, {"GraphListDown", "Grafikliste a&b"}};
    for (const auto& [name, caption] : kGraphCaptions) {
        // The definition is dereferenced without a test, so the three graph actions must be in the
        // table before AddActions runs. Copying it first is what preserves the hint and the other
        // fields while the caption changes.
        TProbeActionDef d = *table.Definition(QLatin1String(name));
        d.Caption = QString::fromUtf8(caption);
        table.Add(d);
    }
    // The control programs, the measuring tables, the global channel dialogs and the
    // per-channel alarms are the probe program's; this probe has the interval form and
    // its alarms per quantity. RecControlMenu would also take F5 from Refresh.
    for (const char* name : {"RecControlNew", "RecControlErase", "RecControlMenu", "MesTableManager",
                             "OptionsSenGlobal", "ModeSenGlobal"})
        table.Remove(QLatin1String(name));
    // Channel numbers are appended to each stem. With FamilySize at 2 this removes SetAlarmForSN0
    // and SetAlarmForSN1 and likewise the other two pairs, six actions in all.
    for (const char* stem : {"SetAlarmForSN", "ActivateAlarmSN", "EraseAlarmSN"})
        for (int i = 0; i < FamilySize; ++i)
            table.Remove(QLatin1String(stem) + QString::number(i));
}

QStringList TKestroVariant::MainToolBarButtons() const
{
    // The empty names divide the list into three runs: program and connection, work on the
    // recording and location, and the option dialogs.
    QStringList b;
    for (const char* n : {"EndProgram", "Connect", "Refresh", "", "RecWrite", "RecStart", "RecPause", "RecErase",
                          "RecControl", "RecRead", "SetLocation", "SetModeTOC", "WriteTxt", "", "OptionsEnv",
                          "OptionsCom", "OptionsVal", "OptionsTab"})
        b << QLatin1String(n);
    return b;
}

std::unique_ptr<TProbeAddOn> TKestroVariant::MakeAddOn(TProbeMain& main) const
{
    return std::make_unique<TKestroAddOn>(main);
}

std::unique_ptr<TProbeDraw> TKestroVariant::MakeDraw(TProbeMain& main) const
{
    return std::make_unique<TKestroDraw>(main);
}
