/*
 * Exercises the job queue TVLExec and the two dispatchers TVLExecPBB and TVLExecWDB, which turn a
 * job code into an event. A job goes in through Insert, Execute takes the oldest one and calls its
 * event, and the queue then stays pending until SignalOK or Clear releases it. The first tests
 * cover the ring, the refusals and the pending state, the later ones the code tables. TraceLog
 * collects the messages about refused or skipped jobs, and Recorder turns an event call into a
 * text that CheckDispatch compares with the expected row.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "VLExecPBB.h"
#include "VLExecWDB.h"

namespace {

struct TraceLog {
    std::vector<std::string> lines;
    // The sink holds a pointer to this object, so the log must stay at its address for as long as
    // a queue may report through it.
    TVLTraceSink Sink()
    {
        return [this](int, const QString& text) { lines.push_back(text.toStdString()); };
    }
};

}  // namespace

TEST(VLExec, RingWrapsFirstInFirstOut)
{
    TVLExec q;
    TVLExecItem item;
    // One job in and one out per round, so the queue never fills while both indices walk round the
    // ring: after 130 rounds in 128 slots they stand at 130 - 128 = 2.
    for (int i = 0; i < 130; ++i) {
        ASSERT_TRUE(q.Insert(i, i + 1, i + 2, i + 3, i + 4));
        ASSERT_EQ(q.GetNext(item), 0);
        EXPECT_EQ(item.What, i);
        EXPECT_EQ(item.StartAt, i + 1);
        EXPECT_EQ(item.Param2, i + 4);
        EXPECT_EQ(q.Actual.What, i);
    }
    EXPECT_EQ(q.InPtr, 2);
    EXPECT_EQ(q.OutPtr, 2);
    EXPECT_EQ(q.NumOfItem, 0);
}

TEST(VLExec, AFullQueueRefusesAndReports)
{
    TVLExec q;
    TraceLog trace;
    q.Trace = trace.Sink();
    // All 128 slots get used. Both indices then meet again just as in an empty queue, so only
    // NumOfItem tells full from empty.
    for (int i = 0; i < MAX_EXE_ITEM; ++i)
        ASSERT_TRUE(q.Insert(i));
    EXPECT_FALSE(q.Insert(999, 4));
    EXPECT_EQ(q.NumOfItem, 128);
    ASSERT_EQ(trace.lines.size(), 1u);
    EXPECT_EQ(trace.lines[0], "Job queue full, job dropped [Job=999, StartAt=4]");
    TVLExecItem item;
    for (int i = 0; i < MAX_EXE_ITEM; ++i) {
        ASSERT_EQ(q.GetNext(item), 0);
        EXPECT_EQ(item.What, i);  // the refused job took no one's place
    }
}

TEST(VLExec, EmptyQueueHandsOutNothing)
{
    TVLExec q;
    q.Insert(7);
    TVLExecItem item;
    q.GetNext(item);
    // The marker 55 shows that a failed GetNext leaves the caller's item alone; Actual still names
    // the last job really taken.
    item.What = 55;
    EXPECT_EQ(q.GetNext(item), -1);
    EXPECT_EQ(item.What, 55);
    EXPECT_EQ(q.Actual.What, 7);
}

TEST(VLExec, LockAndProtect)
{
    // The field accepted is the result of an Insert made after the switches are set, handedOut the
    // number of jobs two calls of Execute then start, and trace the expected message, null for
    // none.
    struct Row { bool lock; bool protect; bool accepted; int handedOut; const char* trace; };
    // Protect shuts only the entrance, so the job already queued still runs, hence 1. Lock stops
    // both ends, hence 0 although a job waits. With both set the message names the lock.
    const Row rows[] = {
        {false, false, true, 2, nullptr},
        {false, true, false, 1, "Job queue protected, job dropped [Job=1, StartAt=0]"},
        {true, false, false, 0, "Job queue locked, job dropped [Job=1, StartAt=0]"},
        {true, true, false, 0, "Job queue locked, job dropped [Job=1, StartAt=0]"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << "lock=" << r.lock << " protect=" << r.protect);
        TVLExecPBB q;
        TraceLog trace;
        q.Trace = trace.Sink();
        int handed = 0;
        q.OnQuery = [&](TVLExec* s, int, int) {
            ++handed;
            s->SignalOK();
        };
        // Goes in before the switches are set; without a waiting job, a locked queue and an empty
        // one would look the same to Execute.
        q.Insert(VLExecPBB::DO_QUERY);
        if (r.lock)
            q.Lock();
        if (r.protect)
            q.Protect();
        EXPECT_EQ(q.Insert(VLExecPBB::DO_QUERY), r.accepted);
        q.Execute();
        q.Execute();
        EXPECT_EQ(handed, r.handedOut);
        EXPECT_EQ(trace.lines.empty(), r.trace == nullptr);
        // The second condition keeps lines[0] from being read when the expected message is
        // missing; the check above has failed by then.
        if (r.trace && !trace.lines.empty()) {
            EXPECT_EQ(trace.lines[0], r.trace);
        }
        q.UnLock();
        q.UnProtect();
        EXPECT_TRUE(q.Insert(VLExecPBB::DO_QUERY));
    }
}

TEST(VLExec, PendingHoldsTheNextJobAndFlushKeepsIt)
{
    TVLExecPBB q;
    std::vector<int> started;
    // This handler does not signal, so the job stays pending after its event has returned.
    q.OnValue = [&](TVLExec*, int at, int) { started.push_back(at); };
    q.Insert(VLExecPBB::DO_VALUE, 1);
    q.Insert(VLExecPBB::DO_VALUE, 2);
    q.Execute();
    q.Execute();  // the first job's action has not ended
    EXPECT_EQ(started, std::vector<int>{1});
    EXPECT_TRUE(q.IsPending);
    // Flush drops the waiting job 2 but keeps the pending state, because job 1 is still in
    // progress. SignalOK then frees the queue, and the next Execute finds nothing to start.
    q.Flush();
    EXPECT_TRUE(q.IsPending);
    EXPECT_EQ(q.NumOfItem, 0);
    q.SignalOK();
    q.Execute();
    EXPECT_EQ(started, std::vector<int>{1});
    q.Clear();
    EXPECT_FALSE(q.IsPending);
}

namespace {

// Wires every event of a dispatcher to a recorder that writes "OnX(startAt,delay[,param])".
template <class Q>
struct Recorder {
    std::string log;
    // Must be set before a job runs, since the lambdas compare the sender with it.
    Q* queue = nullptr;

    // The lambda keeps this and the bare name pointer, so the recorder must outlive the calls and
    // name must be a lasting string, as the literal from #ev is. The type of the event picks
    // between this overload and the one that also records the parameter.
    void Wire(Q& q, TOnExecute Q::*ev, const char* name)
    {
        q.*ev = [this, name](TVLExec* s, int at, int delay) {
            EXPECT_EQ(s, queue);
            log = std::string(name) + "(" + std::to_string(at) + "," + std::to_string(delay) + ")";
        };
    }
    void Wire(Q& q, TOnExecuteParam Q::*ev, const char* name)
    {
        q.*ev = [this, name](TVLExec* s, int at, int delay, int param) {
            EXPECT_EQ(s, queue);
            log = std::string(name) + "(" + std::to_string(at) + "," + std::to_string(delay) + "," +
                  std::to_string(param) + ")";
        };
    }
};

struct DispatchRow {
    int code;
    const char* event;  // nullptr: the code has no event
    bool param = false;
};

template <class Q>
void CheckDispatch(Q& q, Recorder<Q>& rec, const std::vector<DispatchRow>& rows)
{
    TraceLog trace;
    q.Trace = trace.Sink();
    for (const DispatchRow& r : rows) {
        SCOPED_TRACE(r.code);
        // The row before may have left its job pending, as the recorder does not signal. Without
        // Clear the next Execute would start nothing.
        q.Clear();
        rec.log.clear();
        trace.lines.clear();
        // The values all differ, so a swapped argument shows in the log: 7, 9 and, for events with
        // a parameter, 3 must arrive in this order, while 4 must not appear.
        ASSERT_TRUE(q.Insert(r.code, 7, 9, 3, 4));
        q.Execute();
        EXPECT_EQ(q.NumOfItem, 0);  // taken in every case
        if (r.event) {
            EXPECT_EQ(rec.log, std::string(r.event) + (r.param ? "(7,9,3)" : "(7,9)"));
            EXPECT_TRUE(q.IsPending);  // until the job's action signals
            EXPECT_TRUE(trace.lines.empty());
        } else {
            EXPECT_EQ(rec.log, "");
            // Nobody will signal a job nobody handles: the queue goes on.
            EXPECT_FALSE(q.IsPending);
            ASSERT_EQ(trace.lines.size(), 1u);
            EXPECT_EQ(trace.lines[0], "Job without handler skipped [Job=" + std::to_string(r.code) + ", StartAt=7]");
        }
    }
}

}  // namespace

TEST(VLExecPBB, JobCodesReachTheirEvents)
{
    TVLExecPBB q;
    Recorder<TVLExecPBB> rec;
    rec.queue = &q;
// Makes the member pointer and the text to compare from one word, so the two cannot differ.
#define W(ev) rec.Wire(q, &TVLExecPBB::ev, #ev)
    W(OnQuery); W(OnValue); W(OnRecord); W(OnControl); W(OnControlClear); W(OnDelay); W(OnRead);
    W(OnReadAuto); W(OnUserText); W(OnUserCPoint); W(OnCalcWrite); W(OnCalcRead); W(OnViewWrite);
    W(OnViewRead); W(OnWriteSenOpt); W(OnReadSenOpt); W(OnWriteMPandTS); W(OnReadMPandTS); W(OnRecErase);
    W(OnRecSuspend); W(OnRecStart); W(OnRecInfoWrite); W(OnRecInfoRead); W(OnAlarmWrite); W(OnAlarmRead);
    W(OnAlarmOn); W(OnAlarmOff); W(OnAlarmReset); W(OnAlarmPreset); W(OnRemote); W(OnWakeUp); W(OnRtc);
    W(OnTool0); W(OnTool1); W(OnTool2); W(OnTool3); W(OnTool4); W(OnTool5); W(OnTool6); W(OnTool7);
#undef W
    // An event left unwired would be skipped and fail its row, so the named rows also prove the
    // wiring above. The null rows probe gaps between the codes, such as 9 and 18, and values
    // beyond both ends, such as -1 and 1000.
    CheckDispatch(q, rec, {
        {1, "OnQuery"}, {2, "OnValue"}, {3, "OnRecord"}, {4, "OnControl"}, {5, "OnControlClear"},
        {6, "OnDelay"}, {7, "OnRead"}, {8, "OnReadAuto"}, {10, "OnCalcWrite"}, {11, "OnCalcRead"},
        {12, "OnViewWrite"}, {13, "OnViewRead"}, {14, "OnWriteSenOpt"}, {15, "OnReadSenOpt"},
        {16, "OnWriteMPandTS"}, {17, "OnReadMPandTS"}, {20, "OnRecErase"}, {21, "OnRecSuspend"},
        {22, "OnRecStart"}, {23, "OnRecInfoWrite"}, {24, "OnRecInfoRead"}, {25, "OnAlarmWrite"},
        {26, "OnAlarmRead"}, {27, "OnAlarmOn", true}, {28, "OnAlarmOff", true}, {29, "OnAlarmReset", true},
        {30, "OnAlarmPreset"}, {38, "OnRemote"}, {40, "OnUserText"}, {41, "OnUserCPoint"}, {42, "OnWakeUp"},
        {43, "OnRtc"}, {50, "OnTool0"}, {51, "OnTool1"}, {52, "OnTool2"}, {53, "OnTool3"}, {54, "OnTool4"},
        {55, "OnTool5"}, {56, "OnTool6"}, {57, "OnTool7"},
        {0, nullptr}, {9, nullptr}, {18, nullptr}, {19, nullptr}, {31, nullptr}, {37, nullptr}, {39, nullptr},
        {44, nullptr}, {49, nullptr}, {58, nullptr}, {-1, nullptr}, {1000, nullptr},
    });
}

TEST(VLExecPBB, AlarmJobPassesItsParameter)
{
    TVLExecPBB q;
    std::string got;
    q.OnAlarmOn = [&](TVLExec* s, int at, int delay, int param) {
        got = std::to_string(at) + "," + std::to_string(delay) + "," + std::to_string(param);
    };
    q.Insert(VLExecPBB::DO_ALARM_ON, 0, 0, 3);
    q.Execute();
    EXPECT_EQ(got, "0,0,3");
}

TEST(VLExecPBB, UnassignedEventReleasesTheQueue)
{
    TVLExecPBB q;
    std::vector<int> values;
    q.OnValue = [&](TVLExec* s, int at, int) {
        values.push_back(at);
        s->SignalOK();
    };
    // The code is known but its event is empty. If the queue went pending here, nobody would
    // signal and job 2 would never start.
    q.Insert(VLExecPBB::DO_QUERY, 1);  // no OnQuery wired
    q.Insert(VLExecPBB::DO_VALUE, 2);
    q.Execute();
    EXPECT_FALSE(q.IsPending);
    q.Execute();
    EXPECT_EQ(values, std::vector<int>{2});
}

TEST(VLExecWDB, JobCodesReachTheirEvents)
{
    TVLExecWDB q;
    Recorder<TVLExecWDB> rec;
    rec.queue = &q;
#define W(ev) rec.Wire(q, &TVLExecWDB::ev, #ev)
    W(OnQuery); W(OnValue); W(OnRecord); W(OnControl); W(OnControlClear); W(OnDelay); W(OnRead);
    W(OnReadAuto); W(OnCalcWrite); W(OnCalcRead); W(OnViewWrite); W(OnViewRead); W(OnModemWrite);
    W(OnReport); W(OnClear); W(OnDiag); W(OnSenOptionAIRead); W(OnSenOptionAIWrite); W(OnSenOptionDIRead);
    W(OnSenOptionDIWrite); W(OnSenOptionPBi8144Read); W(OnSenOptionPBi8144Write); W(OnSenOptionPBSerRead);
    W(OnSenOptionPBSerWrite); W(OnSenOptionParPBi8144Write); W(OnSenOptionParPBSerWrite);
    W(OnPrbOptionWritePBi8144); W(OnPrbOptionReadPBI8144); W(OnPrbOptionWritePPSer); W(OnPrbOptionReadPBSer);
    W(OnUserText); W(OnFileRead); W(OnFileReadWdlLog); W(OnFileErase); W(OnFileReadRecordXml);
    W(OnDirFileRead); W(OnFileWrite); W(OnService); W(OnEndService); W(OnTool3); W(OnTool4); W(OnTool5);
    W(OnTool6); W(OnTool7); W(OnStatus); W(OnDesktopRead); W(OnDesktopWrite); W(OnDesktopColorRead);
    W(OnDesktopColorWrite); W(OnGraphicRead); W(OnGraphicWrite); W(OnDesktopMainRead); W(OnDesktopMainWrite);
    W(OnRecErase); W(OnRecSuspend); W(OnRecStart); W(OnAlarmWrite); W(OnAlarmRead); W(OnAlarmOn);
    W(OnAlarmOff); W(OnAlarmReset); W(OnAlarmPreset); W(OnRemote);
#undef W
    // The numbering is this dispatcher's own: code 14 is OnModemWrite here and OnWriteSenOpt in
    // TVLExecPBB, and 58 is OnStatus here but has no event there.
    CheckDispatch(q, rec, {
        {1, "OnQuery"}, {2, "OnValue"}, {3, "OnRecord"}, {4, "OnControl"}, {5, "OnControlClear"},
        {6, "OnDelay"}, {7, "OnRead"}, {8, "OnReadAuto"}, {10, "OnCalcWrite"}, {11, "OnCalcRead"},
        {12, "OnViewWrite"}, {13, "OnViewRead"}, {14, "OnModemWrite"}, {15, "OnReport"}, {16, "OnClear"},
        {17, "OnDiag"}, {20, "OnSenOptionAIRead"}, {21, "OnSenOptionAIWrite"}, {22, "OnSenOptionDIRead"},
        {23, "OnSenOptionDIWrite"}, {24, "OnSenOptionPBi8144Read"}, {25, "OnSenOptionPBi8144Write"},
        {26, "OnSenOptionPBSerRead"}, {27, "OnSenOptionPBSerWrite"}, {28, "OnSenOptionParPBi8144Write"},
        {29, "OnSenOptionParPBSerWrite"}, {30, "OnPrbOptionWritePBi8144"}, {31, "OnPrbOptionReadPBI8144"},
        {32, "OnPrbOptionWritePPSer"}, {33, "OnPrbOptionReadPBSer"}, {40, "OnUserText"}, {41, "OnFileRead"},
        {42, "OnFileReadWdlLog"}, {43, "OnFileErase"}, {44, "OnFileReadRecordXml"}, {45, "OnDirFileRead"},
        {46, "OnFileWrite"}, {50, "OnService"}, {51, "OnEndService"}, {53, "OnTool3"}, {54, "OnTool4"},
        {55, "OnTool5"}, {56, "OnTool6"}, {57, "OnTool7"}, {58, "OnStatus"}, {60, "OnDesktopRead"},
        {61, "OnDesktopWrite"}, {62, "OnDesktopColorRead"}, {63, "OnDesktopColorWrite"}, {64, "OnGraphicRead"},
        {65, "OnGraphicWrite"}, {66, "OnDesktopMainRead"}, {67, "OnDesktopMainWrite"}, {70, "OnRecErase"},
        {71, "OnRecSuspend"}, {72, "OnRecStart"}, {80, "OnAlarmWrite"}, {81, "OnAlarmRead"},
        {82, "OnAlarmOn", true}, {83, "OnAlarmOff", true}, {84, "OnAlarmReset", true}, {85, "OnAlarmPreset"},
        {86, "OnRemote"},
        {0, nullptr}, {9, nullptr}, {18, nullptr}, {19, nullptr}, {34, nullptr}, {39, nullptr}, {47, nullptr},
        {49, nullptr}, {52, nullptr}, {59, nullptr}, {68, nullptr}, {69, nullptr}, {73, nullptr}, {79, nullptr},
        {87, nullptr}, {-5, nullptr},
    });
}

TEST(VLExecWDB, LockedQueueTakesNothing)
{
    TVLExecWDB q;
    int runs = 0;
    q.OnRemote = [&](TVLExec*, int, int) { ++runs; };
    q.Insert(VLExecWDB::DO_REMOTE);
    // Locked after the insert: Execute must leave the job in place, not drop it, so that it runs
    // once the lock is gone.
    q.Lock();
    q.Execute();
    EXPECT_EQ(runs, 0);
    EXPECT_EQ(q.NumOfItem, 1);
    q.UnLock();
    q.Execute();
    EXPECT_EQ(runs, 1);
}
