/*
 * Supplies the plot core with the records and channel values of one data file; the object is its
 * own record source. BeginPass works out, per axis, where its value lies and whether it depends on
 * time. Values then come by one of two routes: Load unpacks a whole record that Value reads, or
 * WordPlace and WordValue work from single raw words. Both routes share one memo per axis, so they
 * give the same value for the same digits. Single raw records handed in go through PointOf, which
 * needs no pass.
 */
#include "VLPlotModelVLL.h"

#include <algorithm>

#include "VLAxisYModel.h"
#include "VLFiles.h"
#include "VLSectionTOC.h"

namespace {

template <class T>
void put(QByteArray& key, T v)
{
    key.append(reinterpret_cast<const char*>(&v), sizeof v);
}

// The place of a channel's value among the values of a record, or -1 when it has none
// there: a channel that is not recorded, or a place the record does not hold.
int placeOf(const TVLAxisYModel* a, int recorded)
{
    if (!a || !a->Sensor)
        return -1;
    const int k = a->Sensor->iValueOffset;
    return k >= 0 && k < recorded && k < TARGET_MAX_SEN ? k : -1;
}

// Depth modes with sections in force take their references from the record's time;
// every other value is one of the digits alone.
bool dependsOnTime(const TVLAxisYModel* a)
{
    return a->bUseTOCSection && a->pTOCSectionList;
}

}  // namespace

TVLPlotModelVLL::TVLPlotModelVLL() : TVLPlotCore(static_cast<TVLPlotSource&>(*this)), fMemo(MAX_SEN_IN_GRAPH) {}

// ---- raw records ----

TVLPlotPoint TVLPlotModelVLL::PointOf(const TPlotRawDataVLL& record, bool Adjust) const
{
    TVLPlotPoint p;
    p.Time = record.Time;
    const int n = std::min<int>(int(AxisYList.size()), MAX_SEN_IN_GRAPH);
    for (int i = 0; i < n; ++i) {
        TVLAxisYModel* a = AxisYList[i];
        // The record comes already unpacked, so its array size is the limit here, not the number
        // of recorded channels that BeginPass counts.
        const int k = placeOf(a, MAX_SEN_IN_VLL);
        if (k < 0) {
            p.Invalid[i] = true;
            continue;
        }
        p.Value[i] = a->CalcRecValue(record.Time, record.Value[k], Adjust, p.Invalid[i]);
    }
    return p;
}

void TVLPlotModelVLL::DigToWin(const TPlotRawDataVLL& record, TPlotRecVLL& position, bool Adjust) const
{
    TVLPlotCore::DigToWin(PointOf(record, Adjust), position);
}

void TVLPlotModelVLL::DigToPrnWin(int Width, int Height, const TPlotRawDataVLL& record,
                                  TPlotRecVLL& position) const
{
    TVLPlotCore::DigToPrnWin(Width, Height, PointOf(record, true), position);
}

void TVLPlotModelVLL::PaintSingleValue(TVLCanvas& canvas, const TPlotRawDataVLL& record)
{
    if (!Target)
        return;
    TVLPlotCore::PaintSingleValue(canvas, PointOf(record, false), false);
}

// ---- the source of the records ----

QString TVLPlotModelVLL::DataPath() const
{
    return Target && FileDTA ? FileDTA->Path() : QString();
}

int TVLPlotModelVLL::RecordSize() const
{
    return Target ? Target->READ.iRecSizeWithT : 0;
}

qint64 TVLPlotModelVLL::AnnouncedRecords() const
{
    return FileDTA ? FileDTA->NumOfRec() : 0;
}

TVLTrace* TVLPlotModelVLL::Trace() const
{
    return FileDTA ? FileDTA->Trace() : nullptr;
}

TVLAxisYBase* TVLPlotModelVLL::Axis(int i) const
{
    return model(i);
}

void TVLPlotModelVLL::BeginPass()
{
    // The values a stored record holds, counted as the device model unpacks them.
    int recorded = 0;
    if (Target)
        for (int i = 0; i < std::min<int>(Target->iNumOfSen, TARGET_MAX_SEN); ++i)
            if (Target->SEN[size_t(i)].bIsRec)
                ++recorded;
    // Where each recorded value lies in a stored record, as BinToRecBuffer lays it out;
    // only whole 1- and 2-byte values are read straight from the record.
    std::array<int, TARGET_MAX_SEN> offset{}, width{};
    std::array<const TSensor*, TARGET_MAX_SEN> unpacker{};
    if (Target) {
        const int size = Target->READ.iRecSizeWithT;
        // The first value starts at byte 4. Recorded sizes 2, 1, 4, 2 in a 13-byte record give the
        // offsets 4, 6, 7, 11 and the widths 2, 1, 0, 2; the last value just fits, as 11 + 2 = 13.
        int pos = 4, k = 0;
        for (int i = 0; i < std::min<int>(Target->iNumOfSen, TARGET_MAX_SEN) && k < TARGET_MAX_SEN; ++i) {
            const TSensor& s = Target->SEN[size_t(i)];
            if (!s.bIsRec)
                continue;
            const int w = s.iSize;
            const bool direct = (w == 1 || w == 2) && pos + w <= size;
            offset[size_t(k)] = pos;
            // Width 0 marks a value that can't be taken as one word, which makes WordPlace refuse
            // the axis.
            width[size_t(k)] = direct ? w : 0;
            unpacker[size_t(k)] = &s;
            // A 4-byte value is not read directly but still takes its room, or the offsets of all
            // later values would be wrong.
            if (w == 1 || w == 2 || w == 4)
                pos += w;
            // Counts recorded channels only, since the tables are looked up by a channel's place
            // among the recorded values.
            ++k;
        }
    }
    for (int i = 0; i < MAX_SEN_IN_GRAPH; ++i) {
        TVLAxisYModel* a = model(i);
        fPlace[size_t(i)] = placeOf(a, recorded);
        fTimed[size_t(i)] = a && dependsOnTime(a);
        const int k = fPlace[size_t(i)];
        // A time-dependent axis is kept off the word route, because a word without its record's
        // time does not settle the value.
        const bool direct = k >= 0 && !fTimed[size_t(i)];
        fWordOffset[size_t(i)] = direct ? offset[size_t(k)] : 0;
        fWordWidth[size_t(i)] = direct ? width[size_t(k)] : 0;
        fWordSensor[size_t(i)] = direct ? unpacker[size_t(k)] : nullptr;
        if (!a || fTimed[size_t(i)]) {
            // A memo is looked up by digits alone, so it must hold nothing for an axis whose value
            // also changes with time.
            fMemo[size_t(i)].Clear();
            continue;
        }
        QByteArray key;
        AppendValueKey(i, key);
        fMemo[size_t(i)].Validate(key);
    }
}

void TVLPlotModelVLL::Load(const uchar* record)
{
    // Overwrites fRec, so the values of one record must be fetched before the next is loaded.
    // Target must be set; without one DataPath is empty and RecordSize is 0.
    Target->BinToRecBuffer(record, Target->READ.iRecSizeWithT, fRec);
}

// Reads the record last loaded, so BeginPass and Load come first. Time matters only to an axis
// with sections in force.
double TVLPlotModelVLL::Value(int i, quint32 Time, bool& Invalid)
{
    const int k = i >= 0 && i < MAX_SEN_IN_GRAPH ? fPlace[size_t(i)] : -1;
    if (k < 0) {
        Invalid = true;
        return 0;
    }
    // The place was found in BeginPass, so the axis list must stay unchanged until the pass ends.
    TVLAxisYModel* a = AxisYList[i];
    // The device model has adjusted the digits already.
    const quint16 raw = fRec.Value[k];
    if (fTimed[size_t(i)])
        return a->CalcRecValue(Time, raw, false, Invalid);
    return fMemo[size_t(i)].Get(raw, Invalid,
                                [&](quint16 w, bool& inv) { return a->CalcRecValue(Time, w, false, inv); });
}

// True with a width of 1 or 2 means the value can be read at that offset; true with width 0 means
// the axis has no value in any record; false means records have to be unpacked through Load and
// Value.
bool TVLPlotModelVLL::WordPlace(int i, int& offset, int& width) const
{
    if (i < 0 || i >= MAX_SEN_IN_GRAPH)
        return false;
    if (fPlace[size_t(i)] < 0) {
        // Not recorded: no value in any record.
        offset = width = 0;
        return true;
    }
    if (fWordWidth[size_t(i)] == 0)
        return false;
    offset = fWordOffset[size_t(i)];
    width = fWordWidth[size_t(i)];
    return true;
}

double TVLPlotModelVLL::WordValue(int i, quint16 word, bool& Invalid)
{
    TVLAxisYModel* a = model(i);
    const TSensor* unpacker = i >= 0 && i < MAX_SEN_IN_GRAPH ? fWordSensor[size_t(i)] : nullptr;
    // An axis that is not recorded ends here, but so does a time-dependent one, which does have
    // values; ask WordPlace first and use this only where it returned true.
    if (!a || !unpacker) {
        Invalid = true;
        return 0;
    }
    // As Load unpacks the word: its channel's 4-20 mA adjustment first.
    const quint16 raw = unpacker->GetDigitVal(word);
    // The memo is looked up by the digits after GetDigitVal, not by the stored word, to match the
    // entries Value makes. Time 0 does no harm, as only axes independent of time get this far.
    return fMemo[size_t(i)].Get(raw, Invalid,
                                [&](quint16 w, bool& inv) { return a->CalcRecValue(0, w, false, inv); });
}

// Writes out everything the value is worked out from, so that a setting changed in place changes
// the key though the pointers stay the same. The pointers are part of it, so a key means nothing
// outside the running process.
void TVLPlotModelVLL::AppendValueKey(int i, QByteArray& key) const
{
    const TVLAxisYModel* a = model(i);
    put(key, quintptr(a));
    if (!a)
        return;
    const TSensor* s = a->Sensor;
    // Written even when null: it tells whether the sensor's block follows, so keys with and
    // without it can't be mistaken for each other. The same holds for Target.
    put(key, quintptr(s));
    put(key, quintptr(Target));
    put(key, a->fOUTPUT.iUnitID);
    put(key, a->fOUTPUT.iModeID);
    const TParamSet& p = a->fPARAM;
    for (double v : {p.dParamONE, p.dParamTWO, p.dParamROK, p.dParamGOK, p.dParamONEbase, p.dParamTWObase,
                     p.dParamROKbase, p.dParamGOKbase, p.dAngle})
        put(key, v);
    put(key, p.iActualUnitID);
    put(key, a->bUseTOCSection);
    put(key, quintptr(a->pTOCSectionList));
    if (s) {
        put(key, s->iSensorID);
        put(key, s->iSensorUnitID);
        put(key, s->iSize);
        put(key, s->iValueOffset);
        put(key, s->bIsRec);
        put(key, s->iDigits);
        put(key, s->iDigitsMin);
        put(key, s->iDigitsMax);
        put(key, s->iRangeMin);
        put(key, s->iRangeMax);
        put(key, s->dFactorDig2Base);
        put(key, s->bIsLF20);
        put(key, s->bAI420Adjust);
        put(key, s->bIsParamError);
        put(key, s->READ.ALIAS.dAliasMin);
        put(key, s->READ.ALIAS.dAliasMax);
        put(key, s->READ.OUTPUT.bIsAbstich);
        put(key, s->GetDensity());
    }
    if (Target) {
        put(key, Target->READ.iRecSizeWithT);
        put(key, Target->IsROKDefined());
        put(key, Target->IsGOKDefined());
    }
}
