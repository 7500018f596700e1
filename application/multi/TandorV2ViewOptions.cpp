/*
 * Loads and stores the display units and decimals through one table of setting names and member
 * pointers, so reading and writing cannot drift apart. The second half supplies the starting table
 * options and turns such options into the fixed leading columns of a pad. Both time distance
 * columns take their unit code from the chosen list line.
 */
#include "TandorV2ViewOptions.h"

#include "VLPad_WDLV2.h"
#include "VLSettings.h"

namespace TandorV2 {

namespace {

// One sensor kind: the two setting names and the members they fill. A new row in the table is
// loaded and saved without further code.
struct TRowValue {
    const char* Unit;
    const char* Comma;
    int TValueOptions::*UnitField;
    int TValueOptions::*CommaField;
};

const TRowValue kRows[] = {
    {"ViewUnitPrs", "ViewCommaPrs", &TValueOptions::UnitPrs, &TValueOptions::CommaPrs},
    {"ViewUnitTmp", "ViewCommaTmp", &TValueOptions::UnitTmp, &TValueOptions::CommaTmp},
    {"ViewUnitCnd", "ViewCommaCnd", &TValueOptions::UnitCnd, &TValueOptions::CommaCnd},
    {"ViewUnitPhv", "ViewCommaPhv", &TValueOptions::UnitPhV, &TValueOptions::CommaPhV},
};

// The unit code of a time unit list line; a list without a chosen line counts as its
// first line (seconds).
int timeUnit(int ALine)
{
    return 245 + (ALine < 0 ? 0 : ALine);
}

}  // namespace

void TValueOptions::LoadFromRegistry(const QString& AKey)
{
    // The defaults must be set first, since each read below passes the member's current value as
    // its fallback. Without this, a second load would fall back to values from the previous key.
    SetDefaults();
    const TVLSettings p(AKey);
    for (const TRowValue& r : kRows) {
        this->*r.UnitField = p.ReadInteger(QLatin1String(r.Unit), this->*r.UnitField);
        this->*r.CommaField = p.ReadInteger(QLatin1String(r.Comma), this->*r.CommaField);
    }
    UnitAmp = p.ReadInteger(QStringLiteral("ViewUnitAmp"), UnitAmp);
    UnitVlt = p.ReadInteger(QStringLiteral("ViewUnitVlt"), UnitVlt);
}

bool TValueOptions::SaveToRegistry(const QString& AKey) const
{
    TVLSettings p(AKey);
    bool ok = true;
    for (const TRowValue& r : kRows) {
        // The write stands left of the && so that it runs even after an earlier one failed; the
        // result is true only when all eight succeeded.
        ok = p.WriteInteger(QLatin1String(r.Unit), this->*r.UnitField) && ok;
        ok = p.WriteInteger(QLatin1String(r.Comma), this->*r.CommaField) && ok;
    }
    return ok;
}

TProbeTableOptions InitialTableOptions()
{
    TProbeTableOptions o;
    o.InsIndex = true;
    o.InsDate = true;
    o.InsTime = true;
    o.InsTimeDiff = false;
    o.InsTimeOffs = false;
    o.UnitTimeDiff = -1;
    o.UnitTimeOffs = -1;
    o.DigitsTimeDiff = 0;
    o.DigitsTimeOffs = 0;
    return o;
}

void OptionsToPad(const TProbeTableOptions& AOptions, TVLPad_WDLV2& APad)
{
    // Clearing first makes the pad's columns depend on these options alone, and the order of the
    // calls below is the order of the columns.
    APad.Clear();
    auto add = [&](int AWhat, int AUnit = 0, int APrec = 0) {
        // When no item can be appended, the column is left out silently.
        if (TVLPadItemWDL* item = APad.Append()) {
            item->What = AWhat;
            item->UnitID = AUnit;
            // The precision is narrowed to 8 bits, so digits must stay within 0 to 255; 256 would
            // be stored as 0.
            item->Prec = quint8(APrec);
            item->Alignment = saLeft;
        }
    };
    if (AOptions.InsIndex)
        add(PAD_WDL_INDEX);
    if (AOptions.InsDate)
        add(PAD_WDL_DATE);
    if (AOptions.InsTime)
        add(PAD_WDL_TIME);
    if (AOptions.InsTimeDiff)
        add(PAD_WDL_TDIFF, timeUnit(AOptions.UnitTimeDiff), AOptions.DigitsTimeDiff);
    if (AOptions.InsTimeOffs)
        add(PAD_WDL_TOFFSET, timeUnit(AOptions.UnitTimeOffs), AOptions.DigitsTimeOffs);
}

}  // namespace TandorV2
