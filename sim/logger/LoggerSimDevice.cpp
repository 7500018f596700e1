// Dispatch, logging and faults of the simulated logger.
#include "LoggerSimDevice.h"

#include <algorithm>

#include "LoggerSimBlocks.h"
#include "LoggerSimChannels.h"
#include "LoggerSimKrv.h"
#include "LoggerSimReadOut.h"
#include "LoggerSimRecorder.h"
#include "LoggerSimRecording.h"
#include "LoggerSimSettings.h"
#include "LoggerSimStatus.h"

namespace LoggerSim {

// Takes a request frame through answering, fault injection, encoding and logging, all on the one
// Model that the handlers read and change. Handle drives the path: Answer finds the handler,
// ApplyAnswerFault alters the content of the reply, Encode turns it into bytes, and the remaining
// faults then change those bytes or how they are sent. That order matters, because content faults
// must come before encoding to yield a well-formed frame, while a checksum fault needs the
// finished frame.
const char* AnswerKindName(TAnswer::TKind AKind)
{
    switch (AKind) {
    case TAnswer::TKind::Packet: return "packet";
    case TAnswer::TKind::Ack: return "ACK";
    case TAnswer::TKind::Nak: return "NAK";
    case TAnswer::TKind::None: return "none";
    }
    return "?";
}

TAnswer TDevice::Answer(uint8_t ACommand, const QByteArray& APayload)
{
    // The generation check comes before any handler, so a refused command cannot change the model.
    if (!GenerationServes(Model.Profile.Generation, ACommand))
        return TAnswer::Nak();
    TAnswer a = TAnswer::Nak();
    using THandler = bool (*)(TModel&, uint8_t, const QByteArray&, TAnswer&);
    // Handlers are tried in this order and the first to return true ends the search, so a command
    // claimed by two of them would go to the earlier one.
    static constexpr THandler HANDLERS[] = {HandleStatus,    HandleChannels, HandleBlocks,  HandleKrv,
                                            HandleRecording, HandleReadOut,  HandleSettings};
    for (THandler h : HANDLERS)
        if (h(Model, ACommand, APayload, a))
            return a;
    // Commands this logger does not know (or the PC never sends) are refused.
    return TAnswer::Nak();
}

QByteArray TDevice::Encode(const TAnswer& AAnswer) const
{
    switch (AAnswer.Kind) {
    case TAnswer::TKind::Packet:
        // Every reply carries the logger's type and serial number in its header.
        return EncodeFrame(AAnswer.Command, AAnswer.Payload, Model.TypeID, Model.SerialID);
    case TAnswer::TKind::Ack: return QByteArray(1, char(FRAME_ACK));
    case TAnswer::TKind::Nak: return QByteArray(1, char(FRAME_NAK));
    case TAnswer::TKind::None: break;
    }
    return {};
}

void TDevice::ApplyAnswerFault(const TFault& AFault, uint8_t ACommand, TAnswer& AAnswer) const
{
    switch (AFault.Kind) {
    case TFaultKind::Nak:
        AAnswer = TAnswer::Nak();
        break;
    case TFaultKind::Truncate:
        // A NAK or ACK has no payload to cut. A negative Arg counts as 0 and leaves an empty
        // payload in the frame.
        if (AAnswer.Kind == TAnswer::TKind::Packet)
            AAnswer.Payload.truncate(std::max(0, AFault.Arg));
        break;
    case TFaultKind::ShortRecord:
    case TFaultKind::PartialRecord: {
        const bool data = ACommand == WDCB_DATA_DTA_READ || ACommand == WDCB_DATA_DTA_READ_NEXT;
        const int size = data ? Model.Layout.SizeWithT : LOG_ITEM_SIZE;
        // An event-log item of 32 bytes gives 16; the lower bound of 1 keeps the fault visible
        // even for a tiny record size.
        const int half = std::max(1, size / 2);
        if (AFault.Kind == TFaultKind::ShortRecord) {
            // Less than one record, whether or not there was anything to send.
            const QByteArray& store = data ? Model.Records : Model.EventLog;
            // When the answer is not a packet, the start of the store stands in, so this fault
            // turns even a NAK into a packet. Zeros fill it up if the store is empty.
            const QByteArray head = AAnswer.Kind == TAnswer::TKind::Packet ? AAnswer.Payload : store.left(size);
            AAnswer = TAnswer::Packet(ACommand, head.left(half).leftJustified(half, '\0'));
        } else if (AAnswer.Kind == TAnswer::TKind::Packet) {
            // The start of the record that the next reply will carry in full.
            const QByteArray& store = data ? Model.Records : Model.EventLog;
            // The handler has already run, so the cursor is read as it left it. With LogCursor at
            // 3, bytes 96 to 111 of the event log are appended; past the end of the store the
            // piece is all zeros.
            const int next = data ? Model.DtaCursor : Model.LogCursor;
            AAnswer.Payload.append(store.mid(qsizetype(next) * size, half).leftJustified(half, '\0'));
        }
        break;
    }
    default:
        break;
    }
}

TDelivery TDevice::Handle(const TFrame& AFrame, int AConnection, TRequest* ALogged)
{
    TRequest req;
    req.Connection = AConnection;
    req.Valid = AFrame.Valid;
    req.Command = AFrame.Command;
    // A secret never reaches the log, so no trace or dump of it can show it.
    req.Redacted = IsSecretRequest(AFrame.Command) && !AFrame.Payload.isEmpty();
    if (!req.Redacted)
        req.Payload = AFrame.Payload;
    // Both times are taken before the request is answered, because a handler may change the model.
    req.ClockMs = Model.ClockMs;
    req.LoggerTime = Model.LoggerTime();

    TDelivery d;
    if (!AFrame.Valid) {
        // A broken frame is refused; the PC repeats the request.
        d.Answer = TAnswer::Nak();
    } else {
        // The handler runs before any fault is considered, so a request whose answer is then
        // dropped or refused has still acted on the model. Broken frames never get here and use up
        // no faults.
        d.Answer = Answer(AFrame.Command, AFrame.Payload);
        // Strike counts the request, so it is called once and both the content and the delivery
        // faults work from the same list.
        const std::vector<TFault> hits = Faults.Strike(AFrame.Command);
        for (const TFault& f : hits) {
            ApplyAnswerFault(f, AFrame.Command, d.Answer);
            req.Faults += QString::fromLatin1(FaultKindName(f.Kind)) + ' ';
        }
        d.Bytes = Encode(d.Answer);
        // Half is measured on the encoded frame before stray bytes are added. For a single ACK or
        // NAK byte it is 0, so nothing is sent before the close or cut.
        const int half = int(d.Bytes.size()) / 2;
        for (const TFault& f : hits) {
            switch (f.Kind) {
            case TFaultKind::Drop: d.Send = false; break;
            // Several delays add up, whereas for segments, close and cut the last fault in the
            // list wins.
            case TFaultKind::Delay: d.DelayMs += std::max(0, f.Arg); break;
            case TFaultKind::Segments:
                d.Segment = std::max(1, f.Arg);
                d.PaceMs = std::max(0, f.Pace);
                break;
            case TFaultKind::CloseMidReply: d.CloseAfter = f.Arg > 0 ? f.Arg : half; break;
            case TFaultKind::CutFrame: d.CutAfter = f.Arg > 0 ? f.Arg : half; break;
            case TFaultKind::BadChecksum:
                // The checksum is the second-to-last byte of a frame, which is why trailing bytes
                // are added only in a later loop.
                if (d.Answer.Kind == TAnswer::TKind::Packet && d.Bytes.size() >= 2)
                    d.Bytes[d.Bytes.size() - 2] = char(uint8_t(d.Bytes[d.Bytes.size() - 2]) ^ 0x01);
                break;
            default: break;
            }
        }
        // Behind the whole answer, whatever the other faults did to it.
        for (const TFault& f : hits)
            if (f.Kind == TFaultKind::Trailing)
                d.Bytes.append(QByteArray(std::max(1, f.Arg), '\0'));
        req.Faults = req.Faults.trimmed();
    }
    // This encodes the NAK for a broken frame, which skipped the branch above. For an answer of
    // kind None the result stays empty.
    if (d.Bytes.isEmpty())
        d.Bytes = Encode(d.Answer);
    // The log records what the PC gets to see, while d.Answer keeps the answer that was dropped.
    if (!d.Send)
        req.Answer = TAnswer::TKind::None;
    else
        req.Answer = d.Answer.Kind;
    req.AnswerSize = d.Answer.Kind == TAnswer::TKind::Packet ? int(d.Answer.Payload.size()) : 0;
    req.Seq = Log.Add(req);
    if (ALogged)
        *ALogged = req;
    return d;
}

void TDevice::Advance(int64_t AMs)
{
    TRecorder(Model).Advance(AMs);
}

}  // namespace LoggerSim
