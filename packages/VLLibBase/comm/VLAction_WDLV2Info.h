// Why a recording, read-out or download action of the multi-channel logger ended in its
// error event: the AInfo values beside 0 (the logger did not answer, attempts spent) and
// WDB_INFO_DISCONNECTED (the line closed), so that the program can tell the operator
// what went wrong without parsing a message text.
#pragma once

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
