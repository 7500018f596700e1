// The value display settings of the manager: for seven measured quantities the unit
// and the decimals in which values are shown, fourteen integers in the manager's own
// key. The manager keeps the dialog that edits them; nothing in the suite reads them.
#pragma once

#include <QString>

struct TOptionsVal {
    qint32 UnitPrs = 0, CommaPrs = 0;
    qint32 UnitTmp = 0, CommaTmp = 0;
    qint32 UnitCnd = 0, CommaCnd = 0;
    qint32 UnitPhV = 0, CommaPhV = 0;
    qint32 UnitRdx = 0, CommaRdx = 0;
    qint32 UnitAmp = 0, CommaAmp = 0;
    qint32 UnitVlt = 0, CommaVlt = 0;
};

// The defaults (metres with 2 decimals, degrees Celsius with 2, ...).
void SetDefaults(TOptionsVal& ARec);
// Each stored value replaces its field; an absent one leaves it.
void LoadFromRegistry(const QString& AKey, TOptionsVal& ARec);
// All fourteen values; false when the settings could not be written.
bool SaveToRegistry(const QString& AKey, const TOptionsVal& ARec);
