/*
 * Supplies the probe program's own answers to the questions on which the programs of the family
 * differ. The constructor sets the names and the accepted types, and the factory methods build the
 * enabling rules, the add-on and the drawing object, each owned by the caller. A derived variant
 * changes the public fields or overrides single methods.
 */
#include "ProbeVariant.h"

#include "OptionsEnv.h"
#include "ProbeDecl.h"
#include "ProbeDraw.h"
#include "ProbeEnabling.h"
#include "ProbeToolBars.h"
#include "VLFloatFormat.h"
#include "VLString.h"
#include "VLTarget.h"
#include "VLTime.h"

TProbeVariant::TProbeVariant()
    : ProgramKey(VLPrb::KeyProbe), ApplicationName(QStringLiteral("LimnexVk.Probe")),
      Title(QStringLiteral("Limnex Vk Multi-Sonden / KDL")), TraceFileName(QStringLiteral("LimnexVk.Probe.trc"))
{
    // These are the six codes TypeOfText can return besides 0, so the two lists have to be changed
    // together.
    for (int t : {1, 3, 6, 8, 56, 57})
        AcceptedTypes.set(size_t(t));
}

TProbeVariant::~TProbeVariant() = default;

int TProbeVariant::TypeOfText(const QString& upper) const
{
    static const struct {
        const char* Text;
        int Type;
    } kTypes[] = {{"VLL10", 1}, {"VLL30", 3}, {"KRV10", 56}, {"KRV30", 57}, {"VLP00", 8}, {"VLI00", 6}};
    // Compares the whole text with case, so the caller must pass it upper-cased.
    for (const auto& t : kTypes)
        if (upper == QLatin1String(t.Text))
            return t.Type;
    return 0;
}

int TProbeVariant::QueryMaxBaud(const TOptionsEnv& options) const
{
    return options.iMaxBaud;
}

std::unique_ptr<TProbeEnabling> TProbeVariant::MakeEnabling(TProbeActionTable& table) const
{
    // FamilySize is read at the call, so a value set by a derived constructor takes effect.
    return std::make_unique<TProbeEnabling>(table, FamilySize);
}

std::unique_ptr<TProbeAddOn> TProbeVariant::MakeAddOn(TProbeMain&) const
{
    return std::make_unique<TProbeAddOn>();
}

std::unique_ptr<TProbeDraw> TProbeVariant::MakeDraw(TProbeMain& main) const
{
    return std::make_unique<TProbeDraw>(main);
}

QString TProbeVariant::ConnectedText(const TVLTarget& t, int) const
{
    return QStringLiteral("Connected to probe [%1 #%2, %3, Bat=%4%]")
        .arg(STR_Type(t.MAIN.iTypeID))
        .arg(t.MAIN.iSerialID)
        .arg(t.STATUS.GetStatusBitString())
        .arg(t.STATUS.iBattery);
}

QString TProbeVariant::AdminVersionText(const TVLTarget& t) const
{
    // Dividing by 1000.0 keeps the fraction: 2150 becomes 2.150.
    return VL_Format(QStringLiteral("V%4.3f am %s"), t.MAIN.iVersion / 1000.0, TIME_WordToDateStr(t.MAIN.iDate));
}

QStringList TProbeVariant::MainToolBarButtons() const
{
    return ProbeMainToolBarButtons();
}
