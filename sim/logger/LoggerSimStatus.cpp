// Identity, version, status and modem replies.
#include "LoggerSimStatus.h"

#include "LoggerSimBytes.h"
#include "LoggerSimRecorder.h"

namespace LoggerSim {

namespace {

QByteArray LayoutVersion(const TModel& AModel)
{
    const TProfile& p = AModel.Profile;
    TWriter w(13);
    w.PutText(0, 8, p.VersionText);
    // The counts travel in one byte, so they stop at 255; a plain cast would turn 256 channels
    // into 0.
    w.PutU8(8, uint8_t(qMin<size_t>(AModel.AI.size(), 255)));
    w.PutU8(9, uint8_t(qMin<size_t>(AModel.DI.size(), 255)));
    w.PutU8(10, uint8_t(qMin<size_t>(AModel.PB.size(), 255)));
    w.PutU8(11, AModel.NumAO);
    w.PutU8(12, AModel.NumDO);
    // Older firmware stops before the packet sizes and folder names.
    if (p.VersionReplySize >= 84) {
        // The last field starts at 76 and takes 8 bytes, so this block ends at byte 84, the limit
        // tested above.
        w.PutU16(24, p.MaxPCtoWDLPktSize);
        w.PutU16(26, p.MaxWDLtoPCPktSize);
        w.PutText(28, 16, AModel.FolderFlash);
        w.PutText(44, 8, AModel.FolderRoot);
        w.PutText(52, 8, AModel.FolderBin);
        w.PutText(60, 8, AModel.FolderRec);
        w.PutText(68, 8, AModel.FolderLog);
        w.PutText(76, 8, AModel.FolderUsr);
    }
    // Brings the reply to the length the profile gives, whichever fields were written.
    w.Resize(p.VersionReplySize);
    return w.Data();
}

}  // namespace

// Reads the time from the first four bytes of the record, which starts at AIndex times the record
// size: with 20-byte records, record 3 starts at byte 60. An index outside the stored records
// gives 0.
uint32_t RecordTime(const TModel& AModel, int AIndex)
{
    const int r = AModel.Layout.SizeWithT;
    if (AIndex < 0 || AIndex >= AModel.RecordCount())
        return 0;
    TReader rd(AModel.Records);
    return rd.U32(AIndex * r) & ~MARKER_BIT;
}

// With no records the first and last time are both 0, so the count must be read first to tell that
// from a real time.
QByteArray LayoutStatusRec(const TModel& AModel)
{
    const int n = AModel.RecordCount();
    TWriter w(16);
    w.PutI32(0, n);
    w.PutU32(4, n > 0 ? RecordTime(AModel, 0) : 0);
    w.PutU32(8, n > 0 ? RecordTime(AModel, n - 1) : 0);
    // A next time of 0 means that no further sample is due.
    w.PutU32(12, NextSampleTime(AModel).value_or(0));
    return w.Data();
}

// True means the command was handled, even when the answer is Nak.
bool HandleStatus(TModel& AModel, uint8_t ACommand, const QByteArray& APayload, TAnswer& AAnswer)
{
    switch (ACommand) {
    case WDCB_GET_ID: {
        TWriter w(24);
        // Eight bytes of number and 16 of name fill the 24 bytes.
        w.PutI64(0, AModel.WinConID);
        w.PutText(8, 16, AModel.NameID);
        AAnswer = TAnswer::Packet(ACommand, w.Data());
        return true;
    }
    case WDCB_VERSION:
        AAnswer = TAnswer::Packet(ACommand, LayoutVersion(AModel));
        return true;
    case WDCB_OS_VERSION: {
        TWriter w(32);
        w.PutText(0, 32, AModel.OSVersion);
        AAnswer = TAnswer::Packet(ACommand, w.Data());
        return true;
    }
    case WDCB_STATUS_WDL: {
        TWriter w(8);
        w.PutU8(0, AModel.RecStatus);
        w.PutU8(1, AModel.ErrStatus);
        w.PutU8(2, AModel.Flags);
        w.PutU8(3, AModel.Rec.Options);
        w.PutU32(4, AModel.LoggerTime());
        AAnswer = TAnswer::Packet(ACommand, w.Data());
        return true;
    }
    case WDCB_STATUS_REC:
        // A recording that exists but holds no records is still answered, with a count of 0.
        AAnswer = AModel.RecordingExists() ? TAnswer::Packet(ACommand, LayoutStatusRec(AModel)) : TAnswer::Nak();
        return true;
    case WDCB_MODEM_READ: {
        TWriter w(8);
        w.PutText(0, 4, AModel.Modem.PIN);
        w.PutU8(4, AModel.Modem.UseModem ? 1 : 0);
        w.PutU8(5, AModel.Modem.UsePIN ? 1 : 0);
        AAnswer = TAnswer::Packet(ACommand, w.Data());
        return true;
    }
    default:
        Q_UNUSED(APayload);
        return false;
    }
}

}  // namespace LoggerSim
