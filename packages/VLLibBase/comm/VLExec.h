// The job queue that serialises device work: an operator command, a dialog or an
// action's result handler inserts a job code; the form's queue timer calls Execute,
// which hands out one job and marks the queue pending; the action that does the job
// calls SignalOK when it ends. So at most one job is in progress at a time.
#pragma once

#include <cstdint>
#include <functional>

#include "VLTraceSink.h"

constexpr int MAX_EXE_ITEM = 128;

struct TVLExecItem {
    int32_t What = 0;     // job code
    int32_t StartAt = 0;  // step at which the job's action starts
    int32_t Delay = 0;    // a delay or time value for the job
    int32_t Param1 = 0;
    int32_t Param2 = 0;
};

class TVLExec;
using TOnExecute = std::function<void(TVLExec* Sender, int AStartAt, int ADelay)>;
using TOnExecuteParam = std::function<void(TVLExec* Sender, int AStartAt, int ADelay, int AParam)>;

class TVLExec {
public:
    TVLExec();
    virtual ~TVLExec() = default;

    void Clear();
    // Empties the queue; pending, locked and protected stay as they are.
    void Flush();
    // Queues a job. A locked, protected or full queue refuses it: the result is false
    // and the refusal is traced, so that no job vanishes unnoticed.
    bool Insert(int AWhat, int AStartAt = 0, int ADelay = 0, int AParam1 = 0, int AParam2 = 0);
    // -1 on an empty queue (AItem and Actual unchanged); otherwise 0.
    int GetNext(TVLExecItem& AItem);
    void SignalOK() { IsPending = false; }
    void Lock() { IsLocked = true; }
    void UnLock() { IsLocked = false; }
    void Protect() { IsProtected = true; }
    void UnProtect() { IsProtected = false; }

    // Hands out the next job unless one is pending, the queue is locked or empty. A job
    // whose code has no assigned handler is traced and releases the queue at once;
    // otherwise the queue stays pending until the handler's action calls SignalOK.
    void Execute();

    bool IsPending = false;
    bool IsLocked = false;
    bool IsProtected = false;
    int32_t InPtr = 0;
    int32_t OutPtr = 0;
    int32_t NumOfItem = 0;
    TVLExecItem Items[MAX_EXE_ITEM];
    TVLExecItem Actual;

    TVLTraceSink Trace;

protected:
    // Calls the handler of the item's code; false when the code has none or its
    // handler is not assigned.
    virtual bool Dispatch(const TVLExecItem& AItem) { return false; }

    void TraceIt(int ALevel, const QString& AText) const;

    // Calls a job's event when it is assigned and tells whether it did: the body of
    // every per-event operation of the dispatchers.
    bool Fire(const TOnExecute& AEvent, int AStartAt, int ADelay)
    {
        if (!AEvent)
            return false;
        AEvent(this, AStartAt, ADelay);
        return true;
    }
    bool Fire(const TOnExecuteParam& AEvent, int AStartAt, int ADelay, int AParam)
    {
        if (!AEvent)
            return false;
        AEvent(this, AStartAt, ADelay, AParam);
        return true;
    }
};
