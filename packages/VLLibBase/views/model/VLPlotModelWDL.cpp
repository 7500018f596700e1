/*
 * Supplies a logger's values to the shared plot by two routes. For a pass over the file BeginPass
 * must run first: it fixes each axis's word index in fPlace and checks its memo. After that the
 * plot can call Load and then Value for a record, or WordPlace and then WordValue for a word; both
 * end in the same memo and axis conversion, so they agree. Current values go through PointOf
 * instead, which uses neither fPlace nor the memos.
 */
#include "VLPlotModelWDL.h"

#include <QtEndian>
#include <algorithm>

#include "VLAxisYModel_WDLV2.h"
#include "VLFiles.h"
#include "VLTarget_WDLV2.h"

namespace {

template <class T>
void put(QByteArray& key, T v)
{
    key.append(reinterpret_cast<const char*>(&v), sizeof v);
}

}  // namespace

TVLPlotModelWDL::TVLPlotModelWDL() : TVLPlotCore(static_cast<TVLPlotSource&>(*this)), fMemo(MAX_SEN_IN_GRAPH) {}

int TVLPlotModelWDL::placeOf(const TVLAxisYModel_WDLV2* a, int words)
{
    if (!a || !a->Sensor)
        return -1;
    const int k = a->Sensor->ValueOffset.Get();
    return k >= 0 && k < words ? k : -1;
}

double TVLPlotModelWDL::CalcValue(int AAxisIdx, quint16 AValueDig, bool& Invalid) const
{
    const TVLAxisYModel_WDLV2* a = model(AAxisIdx);
    if (!a) {
        Invalid = true;
        return 0;
    }
    return a->CalcValue(AValueDig, Invalid);
}

// ---- the logger's current values ----

TVLPlotPoint TVLPlotModelWDL::PointOf(const TValueRecWDLPacked& record) const
{
    TVLPlotPoint p;
    p.Time = record.Time;
    const int n = std::min<int>(int(AxisYList.size()), MAX_SEN_IN_GRAPH);
    for (int i = 0; i < n; ++i) {
        // Checked against all 128 words, not the stored record's count, so a channel can have a
        // current value here and none in the file.
        const int k = placeOf(AxisYList[i], WDL_MAX_VALUES);
        if (k < 0)
            p.Invalid[i] = true;
        else
            p.Value[i] = AxisYList[i]->CalcValue(record.Value[size_t(k)], p.Invalid[i]);
    }
    return p;
}

void TVLPlotModelWDL::DigToWin(const TValueRecWDLPacked& record, TPlotRecWDL& position) const
{
    TVLPlotCore::DigToWin(PointOf(record), position);
}

void TVLPlotModelWDL::DigToPrnWin(int Width, int Height, const TValueRecWDLPacked& record,
                                  TPlotRecWDL& position) const
{
    TVLPlotCore::DigToPrnWin(Width, Height, PointOf(record), position);
}

void TVLPlotModelWDL::PaintSingleValue(TVLCanvas& canvas, const TValueRecWDLPacked& record)
{
    if (!Target)
        return;
    TVLPlotCore::PaintSingleValue(canvas, PointOf(record), true);
}

// ---- the source of the records ----

QString TVLPlotModelWDL::DataPath() const
{
    return Target && FileDTA ? FileDTA->Path() : QString();
}

int TVLPlotModelWDL::RecordSize() const
{
    // A size the logger model cannot have is nothing to read.
    return Target && IsRecordSizeOk(Target->READ.iRecSizeWithT) ? Target->READ.iRecSizeWithT : 0;
}

qint64 TVLPlotModelWDL::AnnouncedRecords() const
{
    return FileDTA ? FileDTA->NumOfRec() : 0;
}

TVLTrace* TVLPlotModelWDL::Trace() const
{
    return FileDTA ? FileDTA->Trace() : nullptr;
}

TVLAxisYBase* TVLPlotModelWDL::Axis(int i) const
{
    return model(i);
}

void TVLPlotModelWDL::BeginPass()
{
    // The words that follow the time in a stored record: a value offset beyond them
    // gives no value.
    const int words = std::max(0, (RecordSize() - 4) / 2);
    // Runs over every slot, not just the listed axes, so a slot whose axis is gone gets -1 and a
    // cleared memo. A 24-byte record has (24 - 4) / 2 = 10 words: offset 9 is kept, offset 10
    // becomes -1.
    for (int i = 0; i < MAX_SEN_IN_GRAPH; ++i) {
        TVLAxisYModel_WDLV2* a = model(i);
        fPlace[size_t(i)] = placeOf(a, words);
        if (!a) {
            fMemo[size_t(i)].Clear();
            continue;
        }
        QByteArray key;
        AppendValueKey(i, key);
        fMemo[size_t(i)].Validate(key);
    }
}

void TVLPlotModelWDL::Load(const uchar* record)
{
    // Keeps the pointer alone, so the record's bytes must stay in place until its Value calls are
    // done.
    fRec = record;
}

double TVLPlotModelWDL::Value(int i, quint32, bool& Invalid)
{
    const int k = i >= 0 && i < MAX_SEN_IN_GRAPH ? fPlace[size_t(i)] : -1;
    if (k < 0 || !fRec) {
        Invalid = true;
        return 0;
    }
    // A place of 0 or more means the axis was listed at BeginPass; the list must not shrink during
    // the pass.
    const TVLAxisYModel_WDLV2* a = AxisYList[i];
    const quint16 word = qFromLittleEndian<quint16>(fRec + 4 + 2 * k);
    return fMemo[size_t(i)].Get(word, Invalid, [&](quint16 w, bool& inv) { return a->CalcValue(w, inv); });
}

bool TVLPlotModelWDL::WordPlace(int i, int& offset, int& width) const
{
    if (i < 0 || i >= MAX_SEN_IN_GRAPH)
        return false;
    // Word 3, for example, gives offset 4 + 2 * 3 = 10 and width 2, the same two bytes Value
    // reads.
    const int k = fPlace[size_t(i)];
    // No place: no value in any record.
    offset = k < 0 ? 0 : 4 + 2 * k;
    width = k < 0 ? 0 : 2;
    return true;
}

double TVLPlotModelWDL::WordValue(int i, quint16 word, bool& Invalid)
{
    const TVLAxisYModel_WDLV2* a = model(i);
    if (!a || i >= MAX_SEN_IN_GRAPH || fPlace[size_t(i)] < 0) {
        Invalid = true;
        return 0;
    }
    return fMemo[size_t(i)].Get(word, Invalid, [&](quint16 w, bool& inv) { return a->CalcValue(w, inv); });
}

void TVLPlotModelWDL::AppendValueKey(int i, QByteArray& key) const
{
    const TVLAxisYModel_WDLV2* a = model(i);
    put(key, quintptr(a));
    if (!a)
        return;
    const TSenWDL* s = a->Sensor;
    // The settings go in beside the sensor's address because an edit in place leaves the address
    // unchanged. Any further setting that affects the conversion belongs here too, or the memo
    // would keep giving old values.
    put(key, quintptr(s));
    put(key, quintptr(Target));
    put(key, a->fUnitID);
    if (s) {
        put(key, s->SensorID);
        put(key, s->UnitID);
        put(key, s->Digits);
        put(key, s->RangeMin);
        put(key, s->RangeMax);
        put(key, s->FactorDig2Base);
        put(key, s->Group);
        put(key, s->GroupIdx);
        put(key, s->ValueOffset.Get());
        put(key, s->READ.iUnitID);
        put(key, s->READ.dRangeMin);
        put(key, s->READ.dRangeMax);
        put(key, s->UsesAlias());
    }
    // The size decides which word offsets exist, so a new size can take a channel's value away.
    put(key, RecordSize());
}
