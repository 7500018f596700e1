// The display settings the probe program keeps beside its windows: the display unit
// and decimals per quantity that connected channels take, and which leading columns
// (number, date, time, time distances) the value table has. Stored under the
// program's key; the option dialogs edit them.
#pragma once

#include <QString>
#include <QtGlobal>
#include <memory>

class TVLPadListItem;
class TVLGridDTAModel;

struct TProbeValueOptions {
    int UnitPrs = 36, CommaPrs = 2;
    int UnitTmp = 51, CommaTmp = 2;
    int UnitCnd = 67, CommaCnd = 0;
    int UnitPhV = 83, CommaPhV = 2;
    int UnitRdx = 145, CommaRdx = 0;
    int UnitAmp = 153, CommaAmp = 2;
    int UnitVlt = 148, CommaVlt = 2;

    void SetDefaults() { *this = TProbeValueOptions{}; }
    // The values present under the key replace their fields.
    void LoadFromRegistry(const QString& programKey);
    // quantities: how many of the quantities above, in their order, are written.
    bool SaveToRegistry(const QString& programKey, int quantities = 7) const;
    // The unit and decimals for a channel kind; false for a kind without settings.
    bool ForKind(quint8 sensorID, int& unit, int& comma) const;
};

struct TProbeTableOptions {
    bool InsIndex = false;
    bool InsDate = true;
    bool InsTime = true;
    bool InsTimeDiff = false;
    bool InsTimeOffs = false;
    int UnitTimeDiff = 0;  // index: unit 245 + index
    int UnitTimeOffs = 1;
    int DigitsTimeDiff = 0;
    int DigitsTimeOffs = 2;

    void SetDefaults() { *this = TProbeTableOptions{}; }
    void LoadFromRegistry(const QString& programKey);
    bool SaveToRegistry(const QString& programKey) const;
    // The leading columns of the value table, appended to the model's column list;
    // rawSeconds adds the stored time as a number (admin mode).
    void OptionsToPad(bool rawSeconds, TVLGridDTAModel& model) const;
};
