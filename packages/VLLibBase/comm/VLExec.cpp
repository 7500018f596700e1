/*
 * Keeps jobs in a fixed ring, first in, first out, and lets one out at a time. Insert fills the
 * slot at InPtr, Execute takes the one at OutPtr and passes it to Dispatch, and IsPending holds
 * back the next until SignalOK. NumOfItem tells a full ring from an empty one, as the two pointers
 * are equal in both.
 */
#include "VLExec.h"

#include <QString>

TVLExec::TVLExec()
{
    Clear();
}

void TVLExec::Clear()
{
    InPtr = 0;
    OutPtr = 0;
    NumOfItem = 0;
    IsPending = false;
    IsLocked = false;
    IsProtected = false;
}

void TVLExec::Flush()
{
    InPtr = 0;
    OutPtr = 0;
    NumOfItem = 0;
}

bool TVLExec::Insert(int AWhat, int AStartAt, int ADelay, int AParam1, int AParam2)
{
    // Only the first reason that holds is traced: a queue both locked and full reports "locked".
    const char* refusal = IsLocked ? "locked" : IsProtected ? "protected" : NumOfItem >= MAX_EXE_ITEM ? "full" : nullptr;
    if (refusal) {
        TraceIt(VL_TRACE_ERROR, QStringLiteral("Job queue %1, job dropped [Job=%2, StartAt=%3]")
                                    .arg(QString::fromLatin1(refusal))
                                    .arg(AWhat)
                                    .arg(AStartAt));
        return false;
    }
    Items[InPtr] = TVLExecItem{AWhat, AStartAt, ADelay, AParam1, AParam2};
    // Slot 127 is followed by slot 0: (127 + 1) % 128.
    InPtr = (InPtr + 1) % MAX_EXE_ITEM;
    ++NumOfItem;
    return true;
}

int TVLExec::GetNext(TVLExecItem& AItem)
{
    if (NumOfItem < 1)
        return -1;
    AItem = Items[OutPtr];
    Actual = AItem;
    OutPtr = (OutPtr + 1) % MAX_EXE_ITEM;
    --NumOfItem;
    return 0;
}

void TVLExec::Execute()
{
    if (IsPending || IsLocked || NumOfItem <= 0)
        return;
    TVLExecItem item;
    GetNext(item);
    // Set before Dispatch, because a handler may finish its job and call SignalOK before it
    // returns; set afterwards, the mark would stay and block the queue.
    IsPending = true;
    if (!Dispatch(item)) {
        // Nothing will ever call SignalOK for a job nobody handles; waiting for it
        // would stop the queue for good.
        TraceIt(VL_TRACE_ERROR, QStringLiteral("Job without handler skipped [Job=%1, StartAt=%2]")
                                    .arg(item.What)
                                    .arg(item.StartAt));
        SignalOK();
    }
}

void TVLExec::TraceIt(int ALevel, const QString& AText) const
{
    if (Trace)
        Trace(ALevel, AText);
}
