/*
 * Moves the display settings between two option structs and the program's settings key, and hands
 * them on to channels and to the value table. The value options run through one table of member
 * pointers that loading, saving and the lookup by sensor id share, so its row order binds all
 * three. The table options are read and written key by key, and OptionsToPad turns them into
 * leading columns of a grid model. Loading keeps a field whose key is absent, and saving goes on
 * after a failed write and reports the failure at the end.
 */
#include "ProbeViewOptions.h"

#include <iterator>

#include "VLDecl.h"
#include "VLGridDTAModel.h"
#include "VLPad.h"
#include "VLSettings.h"

namespace {

// Ties two setting names to two pointers to members, so that one loop can read or write the fields
// of whichever TProbeValueOptions it runs on through this->*.
struct TValueField {
    const char* Unit;
    const char* Comma;
    int TProbeValueOptions::*UnitField;
    int TProbeValueOptions::*CommaField;
};

// Row order is fixed by two users: ForKind picks rows by number, and SaveToRegistry writes the
// first so many. A row inserted in the middle would shift the units of the sensor kinds behind it;
// a new one belongs at the end, with the default of 7 in SaveToRegistry raised.
const TValueField kValueFields[] = {
    {"ViewUnitPrs", "ViewCommaPrs", &TProbeValueOptions::UnitPrs, &TProbeValueOptions::CommaPrs},
    {"ViewUnitTmp", "ViewCommaTmp", &TProbeValueOptions::UnitTmp, &TProbeValueOptions::CommaTmp},
    {"ViewUnitCnd", "ViewCommaCnd", &TProbeValueOptions::UnitCnd, &TProbeValueOptions::CommaCnd},
    {"ViewUnitPhv", "ViewCommaPhv", &TProbeValueOptions::UnitPhV, &TProbeValueOptions::CommaPhV},
    {"ViewUnitRdx", "ViewCommaRdx", &TProbeValueOptions::UnitRdx, &TProbeValueOptions::CommaRdx},
    {"ViewUnitAmp", "ViewCommaAmp", &TProbeValueOptions::UnitAmp, &TProbeValueOptions::CommaAmp},
    {"ViewUnitVlt", "ViewCommaVlt", &TProbeValueOptions::UnitVlt, &TProbeValueOptions::CommaVlt},
};

}  // namespace

void TProbeValueOptions::LoadFromRegistry(const QString& programKey)
{
    const TVLSettings p(programKey);
    for (const TValueField& f : kValueFields) {
        // The field's present value is passed as the fallback, so a missing ViewUnitPrs leaves 36
        // in a fresh struct. On a struct already in use the old value stays, so call SetDefaults
        // first where that is not wanted.
        this->*f.UnitField = p.ReadInteger(QLatin1String(f.Unit), this->*f.UnitField);
        this->*f.CommaField = p.ReadInteger(QLatin1String(f.Comma), this->*f.CommaField);
    }
}

bool TProbeValueOptions::SaveToRegistry(const QString& programKey, int quantities) const
{
    TVLSettings p(programKey);
    bool ok = true;
    // The count is clamped to the table: 5 writes the rows Prs to Rdx, 9 writes all 7, and 0 or a
    // negative count writes nothing and returns true.
    for (int i = 0; i < qBound(0, quantities, int(std::size(kValueFields))); ++i) {
        const TValueField& f = kValueFields[i];
        // The write stands left of && so that it still runs when ok is already false; swapped, the
        // first failure would skip the remaining writes.
        ok = p.WriteInteger(QLatin1String(f.Unit), this->*f.UnitField) && ok;
        ok = p.WriteInteger(QLatin1String(f.Comma), this->*f.CommaField) && ok;
    }
    return ok;
}

bool TProbeValueOptions::ForKind(quint8 sensorID, int& unit, int& comma) const
{
    const TValueField* f = nullptr;
    switch (sensorID) {
    // Three sensor ids share row 0, so changing the Prs unit changes the level and absolute kinds
    // along with it.
    case SENSOR_ID_PRS:
    case SENSOR_ID_PRS_ABS:
    case SENSOR_ID_LVL: f = &kValueFields[0]; break;
    case SENSOR_ID_TMP: f = &kValueFields[1]; break;
    case SENSOR_ID_CND: f = &kValueFields[2]; break;
    case SENSOR_ID_PHV: f = &kValueFields[3]; break;
    case SENSOR_ID_RDX: f = &kValueFields[4]; break;
    case SENSOR_ID_ADC_020MA:
    case SENSOR_ID_ADC_420MA: f = &kValueFields[5]; break;
    case SENSOR_ID_ADC_05V: f = &kValueFields[6]; break;
    // Leaves before the assignments, so unit and comma keep the caller's values for a kind without
    // a row.
    default: return false;
    }
    unit = this->*f->UnitField;
    comma = this->*f->CommaField;
    return true;
}

void TProbeTableOptions::LoadFromRegistry(const QString& programKey)
{
    const TVLSettings p(programKey);
    InsIndex = p.ReadBool(QStringLiteral("TableDTAInsIndex"), InsIndex);
    InsDate = p.ReadBool(QStringLiteral("TableDTAInsDate"), InsDate);
    InsTime = p.ReadBool(QStringLiteral("TableDTAInsTime"), InsTime);
    InsTimeDiff = p.ReadBool(QStringLiteral("TableDTAInsTimeDiff"), InsTimeDiff);
    InsTimeOffs = p.ReadBool(QStringLiteral("TableDTAInsTimeOffs"), InsTimeOffs);
    UnitTimeDiff = p.ReadInteger(QStringLiteral("TableDTAUnitOfTimeDiff"), UnitTimeDiff);
    UnitTimeOffs = p.ReadInteger(QStringLiteral("TableDTAUnitOfTimeOffs"), UnitTimeOffs);
    DigitsTimeDiff = p.ReadInteger(QStringLiteral("TableDTADigitsOfTimeDiff"), DigitsTimeDiff);
    DigitsTimeOffs = p.ReadInteger(QStringLiteral("TableDTADigitsOfTimeOffs"), DigitsTimeOffs);
}

bool TProbeTableOptions::SaveToRegistry(const QString& programKey) const
{
    TVLSettings p(programKey);
    bool ok = p.WriteBool(QStringLiteral("TableDTAInsIndex"), InsIndex);
    ok = p.WriteBool(QStringLiteral("TableDTAInsDate"), InsDate) && ok;
    ok = p.WriteBool(QStringLiteral("TableDTAInsTime"), InsTime) && ok;
    ok = p.WriteBool(QStringLiteral("TableDTAInsTimeDiff"), InsTimeDiff) && ok;
    ok = p.WriteBool(QStringLiteral("TableDTAInsTimeOffs"), InsTimeOffs) && ok;
    ok = p.WriteInteger(QStringLiteral("TableDTAUnitOfTimeDiff"), UnitTimeDiff) && ok;
    ok = p.WriteInteger(QStringLiteral("TableDTAUnitOfTimeOffs"), UnitTimeOffs) && ok;
    ok = p.WriteInteger(QStringLiteral("TableDTADigitsOfTimeDiff"), DigitsTimeDiff) && ok;
    ok = p.WriteInteger(QStringLiteral("TableDTADigitsOfTimeOffs"), DigitsTimeOffs) && ok;
    return ok;
}

// The order of the checks is the order of the columns from left to right. With the default options
// and rawSeconds false, the date and then the time are added.
void TProbeTableOptions::OptionsToPad(bool rawSeconds, TVLGridDTAModel& model) const
{
    // The helper takes prec before len, while the TVLPadListItem constructor takes len before
    // prec; keep this in mind when adding a column.
    auto add = [&](quint8 what, quint8 unit, quint8 prec, quint8 len, const QString& format) {
        model.AddColumn(std::make_unique<TVLPadListItem>(what, unit, 0, len, prec, 0, format, -1, -1, nullptr, nullptr));
    };
    if (InsIndex)
        add(PAD_DTA_INDEX, 0, 0, 1, QString());
    if (rawSeconds)
        add(PAD_DTA_TDIG, 0, 0, 1, QString());
    if (InsDate)
        add(PAD_DTA_DATE, 0, 0, 0, QStringLiteral("dd.mm.yyyy"));
    if (InsTime)
        add(PAD_DTA_TIME, 0, 0, 0, QStringLiteral("hh:nn:ss"));
    // The stored index becomes a unit number by adding 245: the default UnitTimeOffs of 1 gives
    // 246. The index has to stay within 0 to 10, because 245 + 11 = 256 no longer fits a quint8.
    if (InsTimeOffs)
        add(PAD_DTA_TOFFSET, quint8(245 + UnitTimeOffs), quint8(DigitsTimeOffs), 1, QString());
    if (InsTimeDiff)
        add(PAD_DTA_TDIFF, quint8(245 + UnitTimeDiff), quint8(DigitsTimeDiff), 1, QString());
}
