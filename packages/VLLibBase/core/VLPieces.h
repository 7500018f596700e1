// Long passes over a record file split into pieces of whole records that run side by
// side on the machine's cores: a million records of a recording are read in a fraction
// of the time one core takes. Each piece keeps what it finds apart; the caller joins
// the pieces in file order, so the result is the one a single pass gives.
#pragma once

#include <QtGlobal>
#include <functional>

// The most pieces a pass is split into.
constexpr int VL_MAX_PIECES = 64;

// How many pieces a pass over records records is split into: one per core, none
// shorter than minPerPiece records (at least one piece, at most VL_MAX_PIECES).
int VL_PieceCount(qint64 records, qint64 minPerPiece);

// The records [first, end) of piece i of n over records records.
void VL_PieceRange(qint64 records, int n, int i, qint64& first, qint64& end);

// Runs work(i) for every piece i of n and returns when all are done: piece 0 on the
// calling thread, the others on the shared pool (or here too when it has no thread
// free).
void VL_RunPieces(int n, const std::function<void(int)>& work);
