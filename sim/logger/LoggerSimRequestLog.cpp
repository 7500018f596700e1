// The request log of the simulated logger.
#include "LoggerSimRequestLog.h"

#include "LoggerSimDecl.h"

namespace LoggerSim {

// Keeps the latest requests in a bounded queue, with counts per command that still include entries
// already dropped from it.
bool IsSecretRequest(uint8_t ACommand)
{
    return ACommand == WDCB_MODEM_WRITE;
}

uint64_t TRequestLog::Add(TRequest ARequest)
{
    ARequest.Seq = ++fSeq;
    ++fCounts[ARequest.Command];
    ++fTotal;
    fEntries.push_back(std::move(ARequest));
    while (fEntries.size() > MAX_ENTRIES)
        fEntries.pop_front();
    return fSeq;
}

int TRequestLog::Count(int ACommand) const
{
    if (ACommand < 0)
        return fTotal;
    return ACommand < 256 ? fCounts[ACommand] : 0;
}

// fSeq is left alone, so sequence numbers go on rising and stay unique across a Clear.
void TRequestLog::Clear()
{
    fEntries.clear();
    fCounts.fill(0);
    fTotal = 0;
}

}  // namespace LoggerSim
