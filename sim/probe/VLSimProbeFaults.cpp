/*
 * Turns the text form of a fault into a rule, picks the rules that apply to a request or its
 * reply, and builds the bytes and pauses of the changed reply. TakeBefore belongs ahead of
 * carrying out a request and TakeAfter behind it, once the kind of reply is known; the rules
 * TakeAfter returns fit VLSimProbe_WireReply. Taking is not a mere query: it counts down the
 * stored rules, so a second call for the same reply uses up more of them.
 */
#include "VLSimProbeFaults.h"

#include <algorithm>

#include "VLSimFrame.h"
#include "VLSimProbeDecl.h"

namespace VLSimProbe {

// The names double as the keywords VLSimProbe_ParseFault accepts and as the entries of
// TVLSimWire::Applied, so changing one changes the text form too.
QString FaultName(EFault kind)
{
    switch (kind) {
    case EFault::IgnoreRequest: return QStringLiteral("ignore");
    case EFault::DropReply: return QStringLiteral("drop");
    case EFault::Delay: return QStringLiteral("delay");
    case EFault::Nak: return QStringLiteral("nak");
    case EFault::AckInsteadOfData: return QStringLiteral("ack");
    case EFault::BadChecksum: return QStringLiteral("badsum");
    case EFault::ZeroChecksum: return QStringLiteral("zerosum");
    case EFault::WrongEtx: return QStringLiteral("etx");
    case EFault::Truncate: return QStringLiteral("truncate");
    case EFault::Split: return QStringLiteral("split");
    case EFault::Trailing: return QStringLiteral("trailing");
    case EFault::OtherSerialID: return QStringLiteral("serial");
    case EFault::OtherCommand: return QStringLiteral("command");
    case EFault::Relabel: return QStringLiteral("relabel");
    }
    return QStringLiteral("?");
}

std::optional<TVLSimFault> VLSimProbe_ParseFault(const QString& text, QString* error)
{
    auto fail = [&](const QString& why) -> std::optional<TVLSimFault> {
        if (error)
            *error = why;
        return std::nullopt;
    };
    // split keeps empty parts, so parts[0] exists even for an empty text, which then fails as an
    // unknown fault.
    const QStringList parts = text.split(QLatin1Char(':'));
    TVLSimFault f;
    bool known = false;
    // Relabel has to stay the last enumerator: a kind added after it would not be found here.
    for (int k = 0; k <= int(EFault::Relabel); ++k)
        if (parts[0].trimmed().compare(FaultName(EFault(k)), Qt::CaseInsensitive) == 0) {
            f.Kind = EFault(k);
            known = true;
        }
    if (!known)
        return fail(QStringLiteral("unknown fault \"%1\"").arg(parts[0]));
    for (int i = 1; i < parts.size(); ++i) {
        const int eq = int(parts[i].indexOf(QLatin1Char('=')));
        // Rejects a part without '=' (-1) and one with an empty key (0); an empty value fails
        // further down.
        if (eq <= 0)
            return fail(QStringLiteral("\"%1\" is not key=value").arg(parts[i]));
        const QString key = parts[i].left(eq).trimmed().toLower();
        const QString value = parts[i].mid(eq + 1).trimmed();
        if (key == QLatin1String("bytes")) {
            const QByteArray hex = value.toLatin1();
            f.Bytes = QByteArray::fromHex(hex);
            // fromHex skips characters that are not hex digits, so the length check catches those
            // as well as an odd digit count: "FF0" gives 2 bytes, which is 4 digits against 3.
            if (f.Bytes.isEmpty() || f.Bytes.size() * 2 != hex.size())
                return fail(QStringLiteral("bad bytes \"%1\"").arg(value));
            continue;
        }
        bool ok = false;
        // Base 0 goes by the prefix: 0x10 is 16, and a leading zero means octal, so 010 is 8.
        const int n = value.toInt(&ok, 0);
        if (!ok)
            return fail(QStringLiteral("bad number \"%1\"").arg(value));
        // An unknown key and a value out of range end in the same error.
        if (key == QLatin1String("cmd") && n >= -1 && n <= 255)
            f.iCommand = n;
        else if (key == QLatin1String("count") && n >= -1)
            f.iCount = n;
        else if (key == QLatin1String("skip") && n >= 0)
            f.iSkip = n;
        else if (key == QLatin1String("param") && n >= -1)
            f.iParam = n;
        else if (key == QLatin1String("gap") && n >= 0)
            f.iGapMs = n;
        else
            return fail(QStringLiteral("bad \"%1\"").arg(parts[i]));
    }
    return f;
}

// These kinds decide whether the request is carried out at all, so they cannot wait for a reply.
static bool IsBefore(EFault k)
{
    return k == EFault::IgnoreRequest || k == EFault::Nak;
}

// Kinds that need a data frame to work on. Delay, DropReply and Trailing are left out because they
// can change a lone ACK or NAK too.
static bool IsFrameFault(EFault k)
{
    switch (k) {
    case EFault::AckInsteadOfData:
    case EFault::BadChecksum:
    case EFault::ZeroChecksum:
    case EFault::WrongEtx:
    case EFault::Truncate:
    case EFault::Split:
    case EFault::OtherSerialID:
    case EFault::OtherCommand:
    case EFault::Relabel: return true;
    default: return false;
    }
}

int TVLSimFaultScript::Pending() const
{
    // Spent rules stay in the list with count 0; an endless rule (-1) counts as pending.
    return int(std::count_if(fRules.begin(), fRules.end(), [](const TVLSimFault& f) { return f.iCount != 0; }));
}

// The two forms of a read-out data reply.
static bool IsDataReply(int replyCommand)
{
    return replyCommand == PBCB_DATA_READ_UNPACKED || replyCommand == PBCB_DATA_READ_PACKED;
}

// Every matching rule is taken, not just the first. The filters come before the counters, so a
// request or reply that a rule cannot change costs it nothing.
std::vector<TVLSimFault> TVLSimFaultScript::Take(uint8_t command, bool before, TVLSimReply::EKind kind,
                                                 int replyCommand)
{
    std::vector<TVLSimFault> out;
    for (TVLSimFault& f : fRules) {
        if (f.iCount == 0 || IsBefore(f.Kind) != before)
            continue;
        if (f.iCommand >= 0 && f.iCommand != command)
            continue;
        if (!before) {
            if (kind == TVLSimReply::EKind::None)
                continue;
            if (IsFrameFault(f.Kind) && kind != TVLSimReply::EKind::Frame)
                continue;
            if (f.Kind == EFault::Relabel && !IsDataReply(replyCommand))
                continue;
        }
        // Skip runs out before count starts: with skip=2 and count=1 two matches pass, the third
        // is changed and the rule is spent.
        if (f.iSkip > 0) {
            --f.iSkip;
            continue;
        }
        if (f.iCount > 0)
            --f.iCount;
        out.push_back(f);
    }
    return out;
}

std::vector<TVLSimFault> TVLSimFaultScript::TakeBefore(uint8_t command)
{
    // There is no reply yet; Take does not look at the last two arguments when before is true.
    return Take(command, true, TVLSimReply::EKind::None, -1);
}

std::vector<TVLSimFault> TVLSimFaultScript::TakeAfter(uint8_t command, TVLSimReply::EKind kind, int replyCommand)
{
    return Take(command, false, kind, replyCommand);
}

int TVLSimWire::Size() const
{
    // Pauses are not counted, and a dropped reply still has its full size.
    int n = 0;
    for (const TPiece& p : Pieces)
        n += int(p.Bytes.size());
    return n;
}

TVLSimWire VLSimProbe_WireReply(const TVLSimReply& reply, uint8_t typeID, uint16_t serialID, uint8_t requestCommand,
                                const std::vector<TVLSimFault>& faults)
{
    TVLSimWire w;
    // If several rules of one kind were taken, the first supplies the parameters.
    auto find = [&](EFault k) -> const TVLSimFault* {
        for (const TVLSimFault& f : faults)
            if (f.Kind == k)
                return &f;
        return nullptr;
    };
    auto applied = [&](EFault k) { w.Applied << FaultName(k); };

    TVLSimReply r = reply;
    // From here the reply is a single ACK byte, so faults that edit the frame are neither applied
    // nor listed, while Truncate and Split still act on that byte.
    if (r.Kind == TVLSimReply::EKind::Frame && find(EFault::AckInsteadOfData)) {
        r = TVLSimReply::Ack();
        applied(EFault::AckInsteadOfData);
    }
    QByteArray bytes;
    switch (r.Kind) {
    case TVLSimReply::EKind::None: return w;
    case TVLSimReply::EKind::Ack: bytes = QByteArray(1, char(VLSim::ACK)); break;
    case TVLSimReply::EKind::Nak: bytes = QByteArray(1, char(VLSim::NAK)); break;
    case TVLSimReply::EKind::Frame: {
        uint8_t cmd = r.iCommand;
        uint16_t serial = serialID;
        // Command and serial id change before EncodeFrame, so the frame is encoded with the new
        // values. The defaults wrap around: request 0xFF gives 0x00.
        if (const TVLSimFault* f = find(EFault::OtherCommand)) {
            cmd = uint8_t(f->iParam >= 0 ? f->iParam : requestCommand + 1);
            applied(EFault::OtherCommand);
        }
        if (find(EFault::Relabel) && IsDataReply(cmd)) {
            cmd = cmd == PBCB_DATA_READ_UNPACKED ? PBCB_DATA_READ_PACKED : PBCB_DATA_READ_UNPACKED;
            applied(EFault::Relabel);
        }
        if (const TVLSimFault* f = find(EFault::OtherSerialID)) {
            serial = uint16_t(f->iParam >= 0 ? f->iParam : serialID + 1);
            applied(EFault::OtherSerialID);
        }
        bytes = VLSim::EncodeFrame(cmd, r.Payload, typeID, serial);
        const int n = int(bytes.size());
        if (find(EFault::BadChecksum)) {
            // Flipping the lowest bit makes the sum wrong but leaves its top bit as it was.
            bytes[n - 2] = char(uint8_t(bytes[n - 2]) ^ 0x01);
            applied(EFault::BadChecksum);
        }
        // Comes after BadChecksum, so the zero wins when both apply.
        if (find(EFault::ZeroChecksum)) {
            bytes[n - 2] = '\0';
            applied(EFault::ZeroChecksum);
        }
        if (const TVLSimFault* f = find(EFault::WrongEtx)) {
            bytes[n - 1] = char(f->iParam >= 0 ? f->iParam : 0x04);
            applied(EFault::WrongEtx);
        }
        break;
    }
    }
    // Added before Truncate and Split, so the extra bytes count in their lengths.
    if (const TVLSimFault* f = find(EFault::Trailing)) {
        bytes.append(f->Bytes.isEmpty() ? QByteArray(1, char(0xFF)) : f->Bytes);
        applied(EFault::Trailing);
    }
    if (const TVLSimFault* f = find(EFault::Truncate)) {
        // Half is rounded down: 11 bytes keep 5. The clamp lets an iParam beyond the end keep
        // everything.
        const int keep = f->iParam >= 0 ? f->iParam : int(bytes.size()) / 2;
        bytes.truncate(std::clamp(keep, 0, int(bytes.size())));
        applied(EFault::Truncate);
    }
    int piece = int(bytes.size());
    int gap = 0;
    if (const TVLSimFault* f = find(EFault::Split)) {
        // The default third is rounded up to give at most three pieces: 10 bytes go as 4, 4 and 2.
        // A size of 0 would keep the loop below from advancing.
        piece = std::max(1, f->iParam > 0 ? f->iParam : (int(bytes.size()) + 2) / 3);
        gap = std::max(0, f->iGapMs);
        applied(EFault::Split);
    }
    for (int pos = 0; pos < bytes.size(); pos += piece)
        w.Pieces.push_back({pos == 0 ? 0 : gap, bytes.mid(pos, piece)});
    if (const TVLSimFault* f = find(EFault::Delay)) {
        w.iDelayMs = f->iParam >= 0 ? f->iParam : 25000;
        applied(EFault::Delay);
    }
    // The pieces stay filled, so whoever sends them has to check bDropped.
    if (find(EFault::DropReply)) {
        w.bDropped = true;
        applied(EFault::DropReply);
    }
    return w;
}

}  // namespace VLSimProbe
