// Recording requests of the simulated logger.
#include "LoggerSimRecording.h"

#include "LoggerSimBytes.h"
#include "LoggerSimRecorder.h"

namespace LoggerSim {

// Serves the recording requests: each one becomes a call on a short-lived TRecorder over the
// model, or a fixed-offset byte record laid out from it. HandleRecording checks the payload size
// before it reads fields, then answers with a packet, an ACK or a NAK. ParseCtrl reads control
// programs at the same offsets at which LayoutCtrl writes them, so the two must change together.
// What lasts between requests is kept in the model.
QByteArray LayoutRecData(const TModel& AModel)
{
    const TRecordProgram& r = AModel.Rec;
    TWriter w(44);
    w.PutU16(0, r.User);
    w.PutU8(2, r.Options);
    w.PutU8(4, uint8_t(r.Ctrl.size()));
    // A negative ActiveCtrl goes out as 255, since the byte has no room for a sign.
    w.PutU8(5, AModel.ActiveCtrl < 0 ? 255 : AModel.ActiveCtrl);
    w.PutU16(6, uint16_t(AModel.Layout.SizeWithT));
    w.PutU16(8, r.RecCounter);
    w.PutU8(10, r.MaxCtrl);
    w.PutU32(12, r.MaskDI);
    w.PutU32(16, r.MaskAI);
    w.PutU32(20, r.MaskPB);
    w.PutText(28, 16, r.Name);
    return w.Data();
}

QByteArray LayoutCtrl(const TControlProgram& AProgram)
{
    TWriter w(CTRL_RECORD_SIZE);
    w.PutU8(0, AProgram.Kind);
    w.PutU16(2, AProgram.User);
    w.PutI32(4, AProgram.Start);
    w.PutI32(8, AProgram.Stop);
    w.PutText(12, 16, AProgram.Name);
    if (AProgram.Kind == WDDB_OPT_TABLE) {
        // The clamp keeps the items inside the fixed record size, and the count byte below states
        // what was really written.
        const int n = qMin<int>(int(AProgram.Table.size()), CTRL_TABLE_MAX_ITEMS);
        w.PutU8(28, AProgram.TableOptions);
        w.PutU8(29, n);
        for (int i = 0; i < n; ++i) {
            // Each item takes four bytes from offset 30: item 2 has its count at 38 and its packed
            // interval at 40.
            w.PutU16(30 + 4 * i, AProgram.Table[i].Count);
            w.PutU16(32 + 4 * i, AProgram.Table[i].PackedInterval);
        }
    } else {
        // The interval shares offset 28 with the table's options and count; the kind at offset 0
        // tells a reader which form follows.
        w.PutI32(28, AProgram.Delta);
    }
    return w.Data();
}

QByteArray LayoutRecInfo(const TModel& AModel)
{
    TWriter w(64);
    w.PutText(0, 28, AModel.Rec.SiteName);
    w.PutText(32, 28, AModel.Rec.PointName);
    return w.Data();
}

bool ParseCtrl(const QByteArray& APayload, TControlProgram& AProgram)
{
    TReader r(APayload);
    TControlProgram c;
    c.Kind = r.U8(0);
    c.User = r.U16(2);
    c.Start = r.I32(4);
    c.Stop = r.I32(8);
    c.Name = r.Text(12, 16);
    if (c.Kind == WDDB_OPT_DELTA) {
        // The interval fills bytes 28 to 31, hence 32 bytes at least.
        if (r.Size() < 32)
            return false;
        c.Delta = r.I32(28);
    } else if (c.Kind == WDDB_OPT_TABLE) {
        c.TableOptions = r.U8(28);
        const int n = r.U8(29);
        // Checked before the loop, so that a count from the request can't lead it past the
        // payload: 3 items need 30 + 12 = 42 bytes.
        if (n > CTRL_TABLE_MAX_ITEMS || r.Size() < 30 + 4 * n)
            return false;
        for (int i = 0; i < n; ++i)
            c.Table.push_back(TTableItem{r.U16(30 + 4 * i), r.U16(32 + 4 * i)});
    } else {
        return false;
    }
    if (r.Failed())
        return false;
    // Assigned last, so a rejected request leaves the caller's program as it was.
    AProgram = c;
    return true;
}

bool HandleRecording(TModel& AModel, uint8_t ACommand, const QByteArray& APayload, TAnswer& AAnswer)
{
    TReader r(APayload);
    TRecorder rec(AModel);
    switch (ACommand) {
    case WDCB_RECDATA_READ:
        AAnswer = TAnswer::Packet(ACommand, LayoutRecData(AModel));
        // The PC has seen the control programs; the flag waits for the next change.
        AModel.SetCtrlChanged(false);
        return true;
    case WDCB_RECDATA_WRITE:
        // The name is the last field: 16 bytes from offset 24 end at 40.
        if (r.Size() < 40) {
            AAnswer = TAnswer::Nak();
            return true;
        }
        rec.Program(r.U16(0), r.U8(2), r.U32(4), r.U32(8), r.U32(12), r.U32(16), r.Text(24, 16));
        AAnswer = TAnswer::Ack();
        return true;
    case WDCB_RECDATA_CTRL_READ: {
        // An empty payload gives -1, which fails the range check below and is answered with NAK
        // like an index past the list.
        const int j = r.Size() >= 1 ? r.U8(0) : -1;
        AAnswer = j >= 0 && j < int(AModel.Rec.Ctrl.size()) ? TAnswer::Packet(ACommand, LayoutCtrl(AModel.Rec.Ctrl[j]))
                                                             : TAnswer::Nak();
        return true;
    }
    case WDCB_RECDATA_CTRL_WRITE: {
        TControlProgram c;
        // AddControl runs after a successful parse only; a full list or a missing recording gives
        // the same NAK as a malformed program.
        AAnswer = TAnswer::AckOrNak(ParseCtrl(APayload, c) && rec.AddControl(c));
        return true;
    }
    case WDCB_RECDATA_CTRL_CLEAR:
        rec.ClearControls();
        AAnswer = TAnswer::Ack();
        return true;
    case WDCB_RECCTRL_START:
        AAnswer = TAnswer::AckOrNak(r.Size() >= 6 && rec.Start(r.U16(0), r.U32(2)));
        return true;
    case WDCB_RECCTRL_SUSPEND:
        AAnswer = TAnswer::AckOrNak(r.Size() >= 2 && rec.Suspend(r.U16(0)));
        return true;
    case WDCB_RECCTRL_ERASE:
        rec.Erase();
        AAnswer = TAnswer::Ack();
        return true;
    case WDCB_RECINFO_READ:
        AAnswer = TAnswer::Packet(ACommand, LayoutRecInfo(AModel));
        return true;
    case WDCB_RECINFO_WRITE:
        // The second text is 28 bytes from offset 32, so 60 bytes are enough, although the read
        // answer has 64.
        if (r.Size() < 60) {
            AAnswer = TAnswer::Nak();
            return true;
        }
        AModel.Rec.SiteName = r.Text(0, 28);
        AModel.Rec.PointName = r.Text(32, 28);
        AAnswer = TAnswer::Ack();
        return true;
    case WDCB_REP_USRTXT_WRITE:
        if (r.Size() < 2) {
            AAnswer = TAnswer::Nak();
            return true;
        }
        // The text is what follows the user number, at most 24 bytes: a payload of 10 bytes gives
        // 8, one of 2 gives an empty text.
        rec.AddUserText(r.U16(0), r.Text(2, qMin(24, r.Size() - 2)));
        AAnswer = TAnswer::Ack();
        return true;
    default:
        return false;
    }
}

}  // namespace LoggerSim
