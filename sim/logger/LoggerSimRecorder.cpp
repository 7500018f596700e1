// Recording of the simulated logger on its virtual clock.
#include "LoggerSimRecorder.h"

#include <algorithm>
#include <limits>

#include "LoggerSimBytes.h"

namespace LoggerSim {

namespace {

// Stands for "no end". As the largest value it passes unchanged through the comparisons and
// std::min calls on stop times.
constexpr int64_t OPEN = std::numeric_limits<int64_t>::max();
// The logger's memory: a recording that fills it is done.
constexpr qsizetype MAX_RECORD_BYTES = 64 * 1024 * 1024;

bool IsOpen(int32_t AStop)
{
    return AStop == 0 || AStop == OPEN_END;
}

// Length of one pass in seconds, summed in 64 bits: 3 samples at 10 s and 2 at 60 s give 150.
int64_t TableDuration(const TControlProgram& AProgram)
{
    int64_t total = 0;
    for (const TTableItem& item : AProgram.Table)
        total += int64_t(item.Count) * UnpackInterval(item.PackedInterval);
    return total;
}

// The first table sample whose offset from the program start exceeds ARel, within one
// pass of the table.
std::optional<int64_t> NextTableOffset(const TControlProgram& AProgram, int64_t ARel)
{
    int64_t base = 0;
    for (const TTableItem& item : AProgram.Table) {
        const int64_t d = UnpackInterval(item.PackedInterval);
        if (item.Count == 0 || d <= 0)
            continue;
        const int64_t end = base + d * item.Count;
        if (end > ARel) {
            // With 3 samples at 10 s and then 2 at 60 s, ARel 10 gives 20, and ARel 30 passes the
            // first entry and gives 90. ARel -1 gives 10, so a table's first sample comes one
            // interval after its start, not at the start.
            const int64_t m = ARel < base ? 1 : (ARel - base) / d + 1;
            return base + d * m;
        }
        base = end;
    }
    return std::nullopt;
}

uint16_t Clamp16(uint32_t AValue)
{
    return uint16_t(std::min<uint32_t>(AValue, 65535));
}

// Adds in 64 bits, so a falling value stops at 0 instead of wrapping: 3 with step -5 gives 0. The
// upper end stays below ERR_VALUE, so stepping cannot produce the marker StoreRecord writes for an
// absent channel. With step 0 even a value outside this range is kept.
uint32_t Stepped(uint32_t AValue, int32_t AStep)
{
    if (AStep == 0)
        return AValue;
    const int64_t v = int64_t(AValue) + AStep;
    return uint32_t(std::clamp<int64_t>(v, 0, ERR_VALUE - 1));
}

}  // namespace

// Items have the fixed length LOG_ITEM_SIZE with the time first; the read-out finds an item by
// multiplying its index and reads the time at its start.
QByteArray LogItemWDL(uint32_t ATime, uint16_t AUser, uint8_t AAction, int32_t ATimeParam, uint16_t AParam1,
                      uint16_t AParam2, const QByteArray& AText)
{
    TWriter w(LOG_ITEM_SIZE);
    w.PutU32(0, ATime);
    w.PutU16(4, AUser);
    w.PutU8(6, LOG_WHAT_WDL);
    w.PutU8(7, AAction);
    w.PutI32(8, ATimeParam);
    w.PutU16(12, AParam1);
    w.PutU16(14, AParam2);
    w.PutText(16, 16, AText);
    return w.Data();
}

// Has the same header as LogItemWDL but no parameters, so the text starts at 8 and has 24 bytes.
QByteArray LogItemText(uint32_t ATime, uint16_t AUser, const QByteArray& AText)
{
    TWriter w(LOG_ITEM_SIZE);
    w.PutU32(0, ATime);
    w.PutU16(4, AUser);
    w.PutU8(6, LOG_WHAT_TEXT);
    w.PutText(8, 24, AText);
    return w.Data();
}

// Starts a new recording and drops the stored one. Records and log must go along with the old
// masks, because records are cut apart by the current layout's size. Nothing is measured until
// AddControl and Start follow.
void TRecorder::Program(uint16_t AUser, uint8_t AOptions, uint32_t ASysTime, uint32_t AMaskDI, uint32_t AMaskAI,
                        uint32_t AMaskPB, const QByteArray& AName)
{
    if (ASysTime != 0)
        fModel.SetLoggerTime(ASysTime);
    TRecordProgram& r = fModel.Rec;
    r.User = AUser;
    r.Options = AOptions;
    r.MaskDI = AMaskDI;
    r.MaskAI = AMaskAI;
    r.MaskPB = AMaskPB;
    r.Name = AName;
    r.Ctrl.clear();
    ++r.RecCounter;
    // Needs the new masks, so it comes after they are set.
    fModel.Layout = ComputeLayout(fModel);
    fModel.Records.clear();
    fModel.EventLog.clear();
    // Makes a "next" request fail until a new first read has set the cursor.
    fModel.DtaCursor = -1;
    fModel.LogCursor = -1;
    fModel.RecStatus = WDDB_REC_PROGRAMMED;
    fModel.Started = false;
    fModel.StartAt = 0;
    fModel.Anchor = 0;
    fModel.Processed = 0;
    fModel.ActiveCtrl = -1;
    fModel.SetCtrlChanged(true);
}

bool TRecorder::AddControl(const TControlProgram& AProgram)
{
    // A MaxCtrl of 0 means the default of 16 programs.
    const int max = fModel.Rec.MaxCtrl == 0 ? 16 : fModel.Rec.MaxCtrl;
    if (!fModel.RecordingExists() || int(fModel.Rec.Ctrl.size()) >= max)
        return false;
    // Samples due up to now are taken with the old list first. The second call, after the change,
    // lets the new program take effect at once.
    Catchup();
    fModel.Rec.Ctrl.push_back(AProgram);
    if (fModel.RecStatus == WDDB_REC_PROGRAMMED)
        fModel.RecStatus = WDDB_REC_CONTROLLED;
    else if (fModel.RecStatus == WDDB_REC_DONE)
        fModel.RecStatus = WDDB_REC_RUNNING;  // a new program gives a finished recording more to do
    fModel.SetCtrlChanged(true);
    Catchup();
    return true;
}

// Samples already due are still stored before the programs go. A running or waiting recording
// becomes suspended, so it takes a new Start, not just a new program, to go on.
void TRecorder::ClearControls()
{
    Catchup();
    fModel.Rec.Ctrl.clear();
    fModel.ActiveCtrl = -1;
    if (fModel.RecStatus == WDDB_REC_RUNNING || fModel.RecStatus == WDDB_REC_WAITING)
        fModel.RecStatus = WDDB_REC_SUSPENDED;
    fModel.SetCtrlChanged(true);
}

// Only sets the start time and the waiting state; Catchup makes the change to running, at once if
// the time has come. A start time in the past is allowed, and the samples since then are filled
// in.
bool TRecorder::Start(uint16_t AUser, uint32_t ATime)
{
    if (!fModel.RecordingExists())
        return false;
    // Finishes the current run before StartAt and the state are overwritten.
    Catchup();
    const uint32_t now = fModel.LoggerTime();
    fModel.StartAt = ATime == 0 ? now : ATime;
    fModel.StartUser = AUser;
    fModel.RecStatus = WDDB_REC_WAITING;
    Catchup();
    return true;
}

// False only when there is no recording. Suspending one that is neither running nor waiting
// succeeds without a log item.
bool TRecorder::Suspend(uint16_t AUser)
{
    if (!fModel.RecordingExists())
        return false;
    Catchup();
    if (fModel.RecStatus == WDDB_REC_RUNNING || fModel.RecStatus == WDDB_REC_WAITING) {
        fModel.RecStatus = WDDB_REC_SUSPENDED;
        AppendLog(LogItemWDL(fModel.LoggerTime(), AUser, WD_ACTION_ID_SUSPEND, int32_t(fModel.LoggerTime()),
                             fModel.Rec.RecCounter, 0, fModel.Rec.Name));
    }
    return true;
}

// Keeps the counter, so that the next Program still gives a new number, and also the names of site
// and point and the program limit. Everything else in the recording goes back to its defaults.
void TRecorder::Erase()
{
    TRecordProgram fresh;
    fresh.RecCounter = fModel.Rec.RecCounter;
    fresh.SiteName = fModel.Rec.SiteName;
    fresh.PointName = fModel.Rec.PointName;
    fresh.MaxCtrl = fModel.Rec.MaxCtrl;
    fModel.Rec = fresh;
    fModel.Layout = ComputeLayout(fModel);
    fModel.Records.clear();
    fModel.EventLog.clear();
    fModel.DtaCursor = -1;
    fModel.LogCursor = -1;
    fModel.RecStatus = WDDB_REC_ERASED;
    fModel.Started = false;
    fModel.ActiveCtrl = -1;
    fModel.SetCtrlChanged(true);
}

void TRecorder::AddUserText(uint16_t AUser, const QByteArray& AText)
{
    // Brings the log up to the present first. Items must be appended in time order, because a read
    // takes the first one that is late enough and everything behind it.
    Catchup();
    AppendLog(LogItemText(fModel.LoggerTime(), AUser, AText));
}

// Virtual time only moves forward; zero and negative steps are ignored.
void TRecorder::Advance(int64_t AMs)
{
    if (AMs <= 0)
        return;
    fModel.ClockMs += AMs;
    Catchup();
}

// Walks the list from the first program, since a program without a start time begins one second
// after its predecessor stops: a stop at 1500 gives 1501. Behind a predecessor with no end or no
// window it has no start, and Start is -1.
TRecorder::TWindow TRecorder::Window(int AIndex) const
{
    const auto& ctrl = fModel.Rec.Ctrl;
    TWindow w;
    // Programs run from the recording's first run on (before it, a waiting recording
    // counts from its start time); a program whose start has passed starts then.
    const int64_t anchor = fModel.Started                          ? int64_t(fModel.Anchor)
                           : fModel.RecStatus == WDDB_REC_WAITING ? int64_t(fModel.StartAt)
                                                                   : -1;
    if (anchor < 0)
        return w;
    int64_t prevStop = -1;
    for (int i = 0; i <= AIndex; ++i) {
        const TControlProgram& c = ctrl[i];
        if (c.Start != 0)
            w.Start = std::max<int64_t>(c.Start, anchor);
        else if (i == 0)
            w.Start = anchor;
        else
            w.Start = prevStop < 0 || prevStop == OPEN ? -1 : prevStop + 1;
        w.Stop = IsOpen(c.Stop) ? OPEN : int64_t(c.Stop);
        // Bit 0 of TableOptions makes the table repeat. Without it the window ends after one pass,
        // or earlier at the program's own stop.
        if (c.Kind == WDDB_OPT_TABLE && !(c.TableOptions & 1) && w.Start >= 0)
            w.Stop = std::min(w.Stop, w.Start + TableDuration(c));
        // An open program ends one second before a fixed start of its successor: a successor at
        // 2000 gives 1999. This follows the table rule, so a table that runs once is no longer
        // open here.
        if (w.Stop == OPEN && i + 1 < int(ctrl.size()) && ctrl[i + 1].Start != 0)
            w.Stop = int64_t(ctrl[i + 1].Start) - 1;
        if (w.Start < 0)
            w.Stop = -1;
        prevStop = w.Stop;
    }
    return w;
}

// Finds the first sample strictly later than AAfter, so passing the last sample's time gives the
// next one. The result lies within the program's window and fits a signed 32-bit time.
std::optional<int64_t> TRecorder::NextInProgram(int AIndex, int64_t AAfter) const
{
    const TWindow w = Window(AIndex);
    if (w.Start < 0 || w.Stop < w.Start || AAfter >= w.Stop)
        return std::nullopt;
    const TControlProgram& c = fModel.Rec.Ctrl[AIndex];
    std::optional<int64_t> t;
    if (c.Kind == WDDB_OPT_DELTA) {
        if (c.Delta <= 0)
            return std::nullopt;
        // The first sample falls on the start itself. With start 100 and interval 60, AAfter 99
        // gives 100, 100 gives 160 and 219 gives 220.
        const int64_t k = AAfter < w.Start ? 0 : (AAfter - w.Start) / c.Delta + 1;
        t = w.Start + k * c.Delta;
    } else if (c.Kind == WDDB_OPT_TABLE) {
        const int64_t period = TableDuration(c);
        if (period <= 0)
            return std::nullopt;
        // -1 puts the search before the start of the table, so that its first sample is found.
        const int64_t rel = AAfter < w.Start ? -1 : AAfter - w.Start;
        if (c.TableOptions & 1) {
            // The search runs inside the current pass. With a period of 150 s and rel 150, cycle
            // is 1 and the remainder 0, so a first interval of 10 s gives start + 160.
            const int64_t cycle = rel < 0 ? 0 : rel / period;
            const std::optional<int64_t> off = NextTableOffset(c, rel - cycle * period);
            t = w.Start + cycle * period + (off ? *off : period + *NextTableOffset(c, -1));
        } else if (const std::optional<int64_t> off = NextTableOffset(c, rel)) {
            t = w.Start + *off;
        }
    }
    if (!t || *t > w.Stop || *t > std::numeric_limits<int32_t>::max())
        return std::nullopt;
    return t;
}

// Goes by list order, not by time: the first program with a sample left wins, even if a later one
// has a sooner sample.
std::optional<int64_t> TRecorder::NextAfter(int64_t AAfter, int* AProgram) const
{
    for (int i = 0; i < int(fModel.Rec.Ctrl.size()); ++i)
        if (const std::optional<int64_t> t = NextInProgram(i, AAfter)) {
            if (AProgram)
                *AProgram = i;
            return t;
        }
    return std::nullopt;
}

// While waiting, the search starts one second before StartAt, because NextAfter looks for strictly
// later times and a sample at StartAt must count.
std::optional<uint32_t> TRecorder::NextSample() const
{
    if (fModel.RecStatus != WDDB_REC_RUNNING && fModel.RecStatus != WDDB_REC_WAITING)
        return std::nullopt;
    const int64_t after = fModel.RecStatus == WDDB_REC_WAITING ? int64_t(fModel.StartAt) - 1 : fModel.Processed;
    const std::optional<int64_t> t = NextAfter(after, nullptr);
    return t ? std::optional<uint32_t>(uint32_t(*t)) : std::nullopt;
}

std::optional<uint32_t> NextSampleTime(const TModel& AModel)
{
    // The recorder only reads the model here.
    return TRecorder(const_cast<TModel&>(AModel)).NextSample();
}

// Logs a program only when it takes over, not at each of its samples. -1 clears the active program
// without an item. The last parameter is the interval for a delta program and the number of
// entries for a table.
void TRecorder::Activate(int AProgram, uint32_t ATime)
{
    if (AProgram == fModel.ActiveCtrl)
        return;
    fModel.ActiveCtrl = AProgram;
    if (AProgram < 0)
        return;
    const TControlProgram& c = fModel.Rec.Ctrl[AProgram];
    const bool delta = c.Kind == WDDB_OPT_DELTA;
    const uint16_t param = delta ? uint16_t(std::clamp<int32_t>(c.Delta, 0, 65535)) : uint16_t(c.Table.size());
    AppendLog(LogItemWDL(ATime, c.User, delta ? WD_ACTION_ID_DELTA : WD_ACTION_ID_TABLE,
                         int32_t(Window(AProgram).Start), uint16_t(AProgram), param, c.Name));
    fModel.SetCtrlChanged(true);
}

// Brings the recording up to the logger's clock, one sample per turn, so a long jump in time
// yields the same samples as many short steps. Methods that change the programs or the state call
// it first, so that time already passed is treated by the old rules.
void TRecorder::Catchup()
{
    const uint32_t now = fModel.LoggerTime();
    for (;;) {
        if (fModel.RecStatus == WDDB_REC_WAITING) {
            if (fModel.StartAt > now)
                return;
            // The anchor is set by the first run only. A start after a suspension keeps it, so the
            // programs stay on their original time grid.
            if (!fModel.Started) {
                fModel.Started = true;
                fModel.Anchor = fModel.StartAt;
            }
            fModel.RecStatus = WDDB_REC_RUNNING;
            // One second early, so that a sample due exactly at StartAt is not skipped.
            fModel.Processed = fModel.StartAt - 1;
            AppendLog(LogItemWDL(fModel.StartAt, fModel.StartUser, WD_ACTION_ID_START, int32_t(fModel.StartAt),
                                 fModel.Rec.RecCounter, 0, fModel.Rec.Name));
        }
        if (fModel.RecStatus != WDDB_REC_RUNNING)
            return;
        int program = -1;
        const std::optional<int64_t> next = NextAfter(fModel.Processed, &program);
        if (!next) {
            // Nothing more to measure: done once the last program has ended.
            bool pending = false;
            for (int i = 0; i < int(fModel.Rec.Ctrl.size()); ++i) {
                const TWindow w = Window(i);
                // A program without a window yet, without an end, or ending now or later keeps the
                // recording running although no sample is due.
                if (w.Start < 0 || w.Stop == OPEN || w.Stop >= int64_t(now))
                    pending = true;
            }
            if (!pending) {
                Activate(-1, now);
                fModel.RecStatus = WDDB_REC_DONE;
                AppendLog(LogItemWDL(now, fModel.StartUser, WD_ACTION_ID_STOP, int32_t(now), fModel.Rec.RecCounter,
                                     0, fModel.Rec.Name));
            }
            // Never moves back, so samples already taken cannot be taken again.
            fModel.Processed = std::max(fModel.Processed, now);
            return;
        }
        if (*next > int64_t(now)) {
            // Between samples: the program whose window holds "now" is the active one.
            int active = -1;
            for (int i = 0; i < int(fModel.Rec.Ctrl.size()); ++i) {
                const TWindow w = Window(i);
                if (w.Start >= 0 && w.Start <= int64_t(now) && int64_t(now) <= w.Stop) {
                    active = i;
                    break;
                }
            }
            if (active >= 0)
                Activate(active, uint32_t(Window(active).Start));
            // Marks the time up to now as handled: a program added later cannot produce samples in
            // the past.
            fModel.Processed = now;
            return;
        }
        Activate(program, uint32_t(*next));
        // Checked before storing, so the store ends at the limit or less than one record above it.
        if (fModel.Records.size() >= MAX_RECORD_BYTES) {
            fModel.RecStatus = WDDB_REC_DONE;
            return;
        }
        StoreRecord(uint32_t(*next));
        // Moves the search past this sample; without it the loop would find the same one forever.
        fModel.Processed = uint32_t(*next);
    }
}

// Writes time, digital states, analog inputs and probe sensors in the order of the layout. A
// channel the model lacks gets ERR_VALUE but still takes its two bytes, so every record has the
// length SizeWithT by which the read-out finds it.
void TRecorder::StoreRecord(uint32_t ATime)
{
    const TRecordLayout& l = fModel.Layout;
    TWriter w(l.SizeWithT);
    w.PutU32(0, ATime);
    int at = 4;
    // With no digital inputs in the layout DIBytes is 0, and neither branch writes.
    if (l.DIBytes == 2)
        w.PutU16(at, fModel.DIStates() & 0xFFFF);
    else if (l.DIBytes == 4)
        w.PutU32(at, fModel.DIStates());
    at += l.DIBytes;
    for (int i : l.AI) {
        w.PutU16(at, i < int(fModel.AI.size()) ? Clamp16(fModel.AI[i].Value) : ERR_VALUE);
        at += 2;
    }
    for (const auto& [port, n] : l.PB) {
        const TProbe* probe = port < int(fModel.PB.size()) ? &fModel.PB[port].Probe : nullptr;
        for (int k = 0; k < n; ++k) {
            const bool has = probe && probe->Present() && k < int(probe->Sensors.size());
            w.PutU16(at, has ? Clamp16(probe->Sensors[k].Value) : ERR_VALUE);
            at += 2;
        }
    }
    fModel.Records.append(w.Data());
    // The values step after the record is built, so the first record shows the initial ones. All
    // inputs and sensors step, including those the recording leaves out.
    for (TAnalogInput& a : fModel.AI)
        a.Value = Stepped(a.Value, a.Step);
    for (TProbePort& p : fModel.PB)
        for (TProbeSensor& s : p.Probe.Sensors)
            s.Value = Stepped(s.Value, s.Step);
}

// Items must be exactly LOG_ITEM_SIZE long, as both item builders make them, or every later item
// would be read at the wrong place.
void TRecorder::AppendLog(const QByteArray& AItem)
{
    fModel.EventLog.append(AItem);
}

}  // namespace LoggerSim
