// What the recording, read-out and download actions of the multi-channel logger share:
// the AInfo values of their error events beside 0 (the logger did not answer, attempts
// spent) and WDB_INFO_DISCONNECTED (the line closed), so that the program can tell the
// operator what went wrong without parsing a message text; and, for the two transfers,
// the wait for an answer that lets a late answer to an earlier request pass.
#pragma once

#include "VLAction_WDLV2Base.h"

// A request could not be built as the model asks for it (a control program of a kind
// the logger cannot be sent, a table it cannot carry, a path too long for a packet);
// nothing was sent.
constexpr int WDB_INFO_REFUSED = 2;
// The action was set up so that it cannot work safely: a record size of 0 or one that
// does not match the channel layout, a packet size that cannot hold one record, a
// target file missing or not aligned to whole records. Nothing was written.
constexpr int WDB_INFO_SETUP = 3;
// A file of the PC could not be written, flushed or renamed. What was written before
// stays; a download keeps the old copy.
constexpr int WDB_INFO_IO = 4;
// A downloaded file came shorter than the logger announced; the old copy stays.
constexpr int WDB_INFO_INCOMPLETE = 5;
// The destination of a download lies outside the recording folder or names no file.
constexpr int WDB_INFO_DESTPATH = 6;

// An action that moves data in many requests. An answer that comes after its time-out
// answers the earlier request: taken for the answer of the repeated one, it would store
// data twice or out of place. The logger answers every request in order and echoes its
// command, so a packet with another command than the one just sent is such a late
// answer.
class TVLTransferWDB : public TVLActionWDB {
public:
    using TVLActionWDB::TVLActionWDB;

protected:
    // Sends the request the packet holds and waits ATimeout for its answer in AStep.
    void Ask(int ATimeout, int AStep);
    // A late answer: dropped, and the step goes on waiting for its own answer, its
    // time-out not restarted.
    bool IsLateReply(int AWhat);
};
