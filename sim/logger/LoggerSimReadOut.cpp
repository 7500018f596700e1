// Data, event-log and file read-out of the simulated logger.
#include "LoggerSimReadOut.h"

#include <algorithm>

#include "LoggerSimBytes.h"
#include "LoggerSimStatus.h"

namespace LoggerSim {

namespace {

constexpr int MAX_OPEN_FILES = 4;

// The marker bit shares the word with the time and is masked off, or a marked item would compare
// as far later than it is. AIndex must be a valid item.
uint32_t ItemTime(const TModel& AModel, int AIndex)
{
    TReader r(AModel.EventLog);
    return r.U32(AIndex * LOG_ITEM_SIZE) & ~MARKER_BIT;
}

// Records (or items) from index AFirst, as many whole ones as the chunk allows.
TAnswer Chunk(uint8_t ACommand, const QByteArray& AStore, int ASize, int AFirst, int AChunk)
{
    // The factors are widened before multiplying, so a large store does not overflow int. mid()
    // shortens a chunk that reaches past the end.
    return TAnswer::Packet(ACommand, AStore.mid(qsizetype(AFirst) * ASize, qsizetype(AChunk) * ASize));
}

// Serves four commands: first read and "next", for records and for log items. The references pick
// the cursor and chunk kept in the model, so the two read-outs go on independently of each other.
TAnswer ReadRecords(TModel& AModel, uint8_t ACommand, const QByteArray& APayload)
{
    const bool data = ACommand == WDCB_DATA_DTA_READ || ACommand == WDCB_DATA_DTA_READ_NEXT;
    const bool next = ACommand == WDCB_DATA_DTA_READ_NEXT || ACommand == WDCB_DATA_LOG_READ_NEXT;
    const int size = data ? AModel.Layout.SizeWithT : LOG_ITEM_SIZE;
    const int count = data ? AModel.RecordCount() : AModel.EventLogCount();
    int& cursor = data ? AModel.DtaCursor : AModel.LogCursor;
    int& chunk = data ? AModel.DtaChunk : AModel.LogChunk;
    if (!next) {
        TReader r(APayload);
        if (r.Size() < 6)
            return TAnswer::Nak();
        const uint32_t from = r.U32(0) & ~MARKER_BIT;
        // Whole records only: a limit of 1000 with 30-byte records gives 33. At least one is sent,
        // even when it is larger than the requested size.
        chunk = std::max(1, ReplyLimit(AModel, r.U16(4)) / size);
        // Stays at the end when no entry is late enough, which leads to the refusal below. A
        // cursor of -1, as Program and Erase set it, is refused there too.
        cursor = count;
        for (int i = 0; i < count; ++i)
            if ((data ? RecordTime(AModel, i) : ItemTime(AModel, i)) >= from) {
                cursor = i;
                break;
            }
    }
    // Nothing (more) to send: the refusal ends the PC's part.
    if (cursor < 0 || cursor >= count)
        return TAnswer::Nak();
    const int n = std::min(chunk, count - cursor);
    const TAnswer a = Chunk(ACommand, data ? AModel.Records : AModel.EventLog, size, cursor, n);
    // This is what makes the following "next" request continue behind the last record sent.
    cursor += n;
    return a;
}

// The payload is a requested packet size in two bytes, then the path. The answer carries the
// handle at 0 and the file size at 4. The chunk size is fixed here for all later reads through the
// handle.
TAnswer FileOpen(TModel& AModel, const QByteArray& APayload)
{
    TReader r(APayload);
    if (r.Size() < 3 || int(AModel.Handles.size()) >= MAX_OPEN_FILES)
        return TAnswer::Nak();
    const auto it = AModel.Files.find(FileKey(APayload.mid(2)));
    if (it == AModel.Files.end())
        return TAnswer::Nak();
    uint16_t handle = AModel.NextHandle;
    // Skips 0 and handles still open, also after the 16-bit counter wraps. With at most
    // MAX_OPEN_FILES open, a free number is always found.
    while (handle == 0 || AModel.Handles.count(handle))
        ++handle;
    AModel.NextHandle = uint16_t(handle + 1);
    AModel.Handles[handle] = TModel::THandle{it->second.Data, std::max(1, ReplyLimit(AModel, r.U16(0)))};
    TWriter w(8);
    w.PutU16(0, handle);
    w.PutI32(4, int32_t(it->second.Data.size()));
    return TAnswer::Packet(WDCB_FILE_READ_INIT, w.Data());
}

// The request names its own offset and no position is kept, so a part can be asked for again. The
// handle stays open until WDCB_FILE_READ_DONE.
TAnswer FileBytes(TModel& AModel, const QByteArray& APayload)
{
    TReader r(APayload);
    if (r.Size() < 8)
        return TAnswer::Nak();
    const auto it = AModel.Handles.find(r.U16(0));
    if (it == AModel.Handles.end())
        return TAnswer::Nak();
    const uint32_t offset = r.U32(4);
    const QByteArray& data = it->second.Data;
    // At or beyond the end the logger sends an empty payload.
    const QByteArray part = offset >= uint32_t(data.size()) ? QByteArray() : data.mid(offset, it->second.Chunk);
    return TAnswer::Packet(WDCB_FILE_READ_BYTES, part);
}

}  // namespace

// The profile's limit caps the request, and 0 means no wish: with a limit of 4096, 5000 and 0 both
// give 4096, while 200 stays 200.
int ReplyLimit(const TModel& AModel, int ARequested)
{
    const int limit = std::max<int>(1, AModel.Profile.MaxWDLtoPCPktSize);
    return ARequested <= 0 ? limit : std::min(ARequested, limit);
}

// True means the command belongs here, even when the answer is a refusal. False leaves AAnswer
// untouched so that the caller can try elsewhere.
bool HandleReadOut(TModel& AModel, uint8_t ACommand, const QByteArray& APayload, TAnswer& AAnswer)
{
    TReader r(APayload);
    switch (ACommand) {
    case WDCB_DATA_LOG_INFO: {
        const int n = AModel.EventLogCount();
        TWriter w(12);
        w.PutI32(0, n);
        // An empty log has no first or last item to read, so both times are sent as 0.
        w.PutU32(4, n > 0 ? ItemTime(AModel, 0) : 0);
        w.PutU32(8, n > 0 ? ItemTime(AModel, n - 1) : 0);
        AAnswer = TAnswer::Packet(ACommand, w.Data());
        return true;
    }
    case WDCB_DATA_SET_ID:
        if (r.Size() < 2) {
            AAnswer = TAnswer::Nak();
            return true;
        }
        AModel.ReadingUser = r.U16(0);
        AAnswer = TAnswer::Ack();
        return true;
    case WDCB_DATA_DTA_READ:
    case WDCB_DATA_DTA_READ_NEXT:
    case WDCB_DATA_LOG_READ:
    case WDCB_DATA_LOG_READ_NEXT:
        AAnswer = ReadRecords(AModel, ACommand, APayload);
        return true;
    case WDCB_FILE_READ_INIT:
        AAnswer = FileOpen(AModel, APayload);
        return true;
    case WDCB_FILE_READ_BYTES:
        AAnswer = FileBytes(AModel, APayload);
        return true;
    case WDCB_FILE_READ_DONE:
        // Closing frees one of the MAX_OPEN_FILES places. An unknown or already closed handle is
        // refused.
        AAnswer = TAnswer::AckOrNak(r.Size() >= 2 && AModel.Handles.erase(r.U16(0)) > 0);
        return true;
    case WDCB_FILE_ERASE:
        AAnswer = TAnswer::AckOrNak(!APayload.isEmpty() && AModel.Files.erase(FileKey(APayload)) > 0);
        return true;
    default:
        return false;
    }
}

}  // namespace LoggerSim
