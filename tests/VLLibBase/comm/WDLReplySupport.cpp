/*
 * Builds logger replies for decoder tests and reduces a logger model to a short hash that can be
 * compared before and after a decode. A payload is written with TPayload or one of the record
 * builders, framed by WDLReply through the outgoing packet class and handed over as a received
 * packet. WDLFillModel puts values into a model, also beyond its own counts, and WDLFingerprint
 * then streams its fields through one running hash. Fields must be streamed in a fixed order,
 * because the hash depends on it.
 */
#include "WDLReplySupport.h"

#include <QString>
#include <cstdio>
#include <cstring>
#include <string>
#include <type_traits>

#include "VLTarget_WDLV2.h"

std::unique_ptr<TVLPktIN> WDLReply(quint8 cmd, const QByteArray& payload, quint8 typeID, quint16 serialID)
{
    // The outgoing packet class serves as the framer, so header, length and checksum come from the
    // library's own code and are not rebuilt by hand here.
    auto out = std::make_unique<TVLPktOUT>();
    out->SetSTXByte(STX);
    out->SetTypeID(typeID);
    out->SetSerialID(serialID);
    out->SetUseChecksum(true);
    out->CreatePkt(uint32_t(payload.size()));
    out->InsertCommand(cmd);
    // The length goes in as 16 bits, so a payload has to stay within 65535 bytes.
    out->InsertArray(0, quint16(payload.size()), payload.constData());
    // The checksum goes in last, when command and payload are already in place to be summed.
    out->InsertCheckSum();
    auto in = std::make_unique<TVLPktIN>();
    // The whole frame is copied byte by byte, the way a line would deliver it.
    for (uint32_t i = 0; i < out->iSizeMax; ++i)
        in->InsertByte(out->Data[i]);
    // No detector runs here, so its final work is done by hand. The borders are derived from the
    // header, which means that all bytes must be in before GetBorders is called.
    in->What = TVLPktType::pkData;
    in->GetBorders();
    return in;
}

namespace {

// Hashes the fields as they are stored, without building texts: the robustness tests
// take one fingerprint per refused reply, thousands of them.
class TSink {
public:
    // The type of the field picks the way it is hashed: numbers by their raw bytes, texts and byte
    // arrays with their length in front. Doubles count by bit pattern, so 0.0 and -0.0 differ.
    // Enums are not arithmetic and must be cast to int by the caller.
    template <class T>
    TSink& operator<<(const T& v)
    {
        if constexpr (std::is_arithmetic_v<T>) {
            add(&v, sizeof v);
        } else if constexpr (std::is_same_v<T, QByteArray>) {
            addSized(v.constData(), size_t(v.size()));
        } else if constexpr (std::is_same_v<T, QString>) {
            addSized(v.constData(), size_t(v.size()) * sizeof(QChar));
        } else {
            // The condition depends on T, so it stops the build only when a field of an
            // unsupported type is really streamed, and no field can drop out of the fingerprint
            // silently.
            static_assert(std::is_arithmetic_v<T>, "field type without a fingerprint");
        }
        return *this;
    }
    std::string str() const
    {
        // 16 hex digits and the closing zero make 17 characters.
        char buf[17];
        std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(fHash));
        return buf;
    }

private:
    void add(const void* p, size_t n)
    {
        const auto* b = static_cast<const unsigned char*>(p);
        // One FNV-1a step per byte: xor first, then multiply by the 64-bit prime. The unsigned
        // product wraps, which is intended.
        for (size_t i = 0; i < n; ++i)
            fHash = (fHash ^ b[i]) * 0x100000001B3ull;
    }
    void addSized(const void* p, size_t n)
    {
        // The length goes in first to keep neighbouring fields apart: without it "AB","C" and
        // "A","BC" would both feed the bytes ABC and hash alike.
        add(&n, sizeof n);
        add(p, n);
    }
    unsigned long long fHash = 0xCBF29CE484222325ull;
};

void Sen(TSink& o, const TSenWDL& s)
{
    o << s.iTypeID << s.SensorID << s.UnitID << s.Digits << s.RangeMin << s.RangeMax << s.FactorBase2Dig
      << s.FactorDig2Base << s.ValueDig << s.IsRec << s.GroupSubIdx << s.GroupIdx << s.Group << s.ByteOffset
      << s.ValueOffset.Get() << int(s.ui8UserRights);
    // Both parameter sets pass through the same list, so a decoder that touches WRITE while it
    // should fill READ changes the fingerprint too.
    for (const TSenWDLParam* p : {&s.READ, &s.WRITE})
        o << p->sAlias << p->sAliasUnit << p->sAliasOFF << p->sAliasON << p->dRangeMin << p->dRangeMax << p->iModeID
          << p->iUnitID << p->iPrec << p->iLen << p->dParam1 << p->dParam2 << p->dROK << p->dGOK << p->iParamUnitID
          << p->bParamExist << p->iMin << p->iMax << p->dMin << p->dMax << p->iMedian;
}

void Rec(TSink& o, const TRecordWDL& r)
{
    o << r.iNumOfCtrl << r.iActiveCtrl << r.MaxCtrl << r.iMaskAI << r.iMaskDI << r.iMaskPB << r.iOptions << r.Name
      << r.User << r.TS_Name << r.MP_Name << r.iNumOfRec << r.iNumOfLog << r.iRecSizeWithT << r.iRecCounter;
    // All program slots are hashed, not just the first iNumOfCtrl, so a write behind the valid
    // count shows up as well. The table items below are treated the same way.
    for (const TControlWDL& c : r.CTRL) {
        o << c.iOptions << c.Priority << c.User << c.Name << c.Start << c.Stop << c.StartIs << c.StopIs << c.DELTA
          << c.TABLE.iOptions << c.TABLE.NumOfItem;
        for (const TVLCtrlTableItem& i : c.TABLE.Item)
            o << i.ui32Count << i.ui32Delta;
    }
}

}  // namespace

std::string WDLFingerprint(const TVLTarget_WDLV2& t)
{
    TSink o;
    const TMainWDL& m = t.MAIN;
    o << int(m.iTypeID) << m.iSerialID << m.sVersion << m.sOSVersion << m.i64WinConID << m.sNameID << m.iNumOfAI
      << m.iNumOfDI << m.iNumOfPB << m.iNumOfAO << m.iNumOfDO << m.bCanDoXL << m.bCanDoFSP << m.bV3xx << m.bCanDoAO
      << m.bCanDoDO << m.iMaxPCtoWDLPktSize << m.iMaxWDLtoPCPktSize << m.sFLASH << m.sROOT << m.sBIN << m.sREC << m.sLOG
      << m.sUSR;
    o << t.TIME.First << t.TIME.Last << t.TIME.Access << t.TIME.Actual << t.TIME.Next;
    o << t.STATUS.iRecStatus << t.STATUS.iErrStatus << t.STATUS.iFlags << t.STATUS.iOptions << t.STATUS.iValueDI;
    Rec(o, t.READ);
    Rec(o, t.WRITE);
    // The PIN is hashed as plain bytes, but only the hash leaves this function.
    o << t.MODEM.sPIN.RevealForPacket() << t.MODEM.bUseModem << t.MODEM.bUsePIN;
    for (const TSenWDL& s : t.AI)
        Sen(o, s);
    for (const TSenWDL& s : t.DI)
        Sen(o, s);
    for (const TPbWDL& p : t.PB) {
        o << int(p.iTypeID) << p.iSerialID << p.Battery << p.BatteryVolt << p.NumOfSen << p.PrsSenIdx << p.PrsExist
          << p.ValueOffset.Get() << p.IsRec << int(p.ui8ChangeMask);
        for (const TPbWDLParam* q : {&p.READ, &p.WRITE})
            o << q->GOK << q->GOKUnit << q->GOKInBaseUnit << q->ROK << q->ROKUnit << q->ROKInBaseUnit << q->MediaDensity
              << q->Name;
        for (const TSenWDL& s : p.SEN)
            Sen(o, s);
    }
    for (bool b : t.PB_BAK)
        o << b;
    for (const TVLDesktopTabs& tab : t.DESK.Tabs) {
        o << tab.Name << tab.TabIdx << tab.NumOfItems << tab.IsChanged << tab.IsVisible;
        // Pointers count only as set or not set. Their addresses differ from model to model and
        // would make equal models look different.
        for (const TVLDesktopElem& e : tab.Items)
            o << (e.Sensor != nullptr) << (e.Panel != nullptr) << e.Top << e.Left << e.Group << e.GroupIdx
              << e.GroupSubIdx << e.ModeID << e.UnitID << e.Len << e.Prec << e.ColorBG << e.Color << e.ColorValBG
              << e.ColorVal << e.ColorHeaderBG << e.ColorHeader << e.Reserved << e.Header;
    }
    for (const TVLGraphElemWDL& g : t.GRAPHIC.InitList())
        o << g.iGroup << g.iGroupIdx << g.iGroupSubIdx << g.iColor;
    const TVLChangeStatus& c = t.CHANGES;
    for (uint8_t b : c.ui8MaskCHA_PB)
        o << int(b);
    for (uint8_t b : c.ui8MaskCLR_PB)
        o << int(b);
    o << c.ui32MaskCHA_PB;
    return o.str();
}

void WDLFillModel(TVLTarget_WDLV2& t)
{
    t.MAIN.iNumOfAI = 4;
    t.MAIN.iNumOfDI = 20;
    t.MAIN.iNumOfPB = 3;
    t.MAIN.sVersion = "V2.15.00";
    t.MAIN.bCanDoXL = true;
    t.TIME.Actual = 1234;
    t.STATUS.iRecStatus = 5;
    t.READ.iNumOfCtrl = 1;
    t.READ.Name = "OLD";
    t.READ.CTRL[0].Name = "PRG";
    t.READ.CTRL[0].TABLE.NumOfItem = 1;
    t.READ.CTRL[0].TABLE.Item[0] = {3, 60};
    t.MODEM.sPIN = TVLModemPIN("4711");
    // 32 channels are filled although the counts above say 4 and 20, so that a decoder clearing or
    // writing behind the counts is noticed. The last Init argument runs from 4 to 66.
    for (int i = 0; i < 32; ++i) {
        t.AI[size_t(i)].Init(1, 224, 153, 20000, 0, 20, 1, i, 0, 4 + 2 * i);
        t.AI[size_t(i)].READ.sAlias = "AI";
        t.AI[size_t(i)].ValueDig = 100 + i;
        t.DI[size_t(i)].SensorID = 240;
        t.DI[size_t(i)].READ.sAliasON = "EIN";
        t.DI[size_t(i)].ValueDig = i & 1;
    }
    for (int p = 0; p < 8; ++p) {
        TPbWDL& port = t.PB[size_t(p)];
        port.NumOfSen = 2;
        port.iTypeID = 9;
        port.iSerialID = quint16(1000 + p);
        port.READ.Name = "PORT";
        port.READ.ROKUnit = 33;
        port.READ.ROK = 1500;
        port.ui8ChangeMask = 1;
        // Eight sensors are filled while NumOfSen is 2, for the same reason.
        for (int k = 0; k < 8; ++k) {
            port.SEN[size_t(k)].Init(9, 16, 16, 65000, 0, 100000, 4, p, k, 0);
            port.SEN[size_t(k)].READ.dROK = 7;
            port.SEN[size_t(k)].ValueDig = 4000 + k;
        }
    }
    t.DESK.Tabs[0].Name = QStringLiteral("Alt");
    t.DESK.Tabs[0].Items[0].Group = 1;
    t.DESK.Tabs[0].Items[0].Reserved = true;
    // This item lies behind NumOfItems = 1 and is there to reveal changes to unused items.
    t.DESK.Tabs[0].Items[1].ColorBG = 77;
    t.DESK.Tabs[0].NumOfItems = 1;
    t.DESK.Tabs[3].Items[5].Header = QStringLiteral("Kopf");
    t.GRAPHIC.AddToInitList(TVLGraphElemWDL{1, 0, -1, 0, 0, 255, 0, 0, 0});
    t.CHANGES.ui8MaskCLR_PB[2] = 4;
}

std::unique_ptr<TVLTarget_WDLV2> WDLModel()
{
    return std::make_unique<TVLTarget_WDLV2>();
}

std::unique_ptr<TVLTarget_WDLV2> WDLFilledModel()
{
    auto t = WDLModel();
    WDLFillModel(*t);
    return t;
}

TPayload WDLCtrlRecord(quint8 kind, int items)
{
    // The size follows the kind: a table of 2 items takes 30 + 8 = 38 bytes, with the items at 30
    // and 34.
    TPayload p(kind == 1 ? 32 : (kind == 2 ? 30 + 4 * items : 28));
    // The low byte goes first, so 0x4241 puts 'A' at offset 2 and 'B' at 3.
    p.U8(0, kind).U16(2, 0x4241).I32(4, 1000).I32(8, 2000).Text(12, "PROG");
    if (kind == 1)
        p.I32(28, 900);
    if (kind == 2) {
        p.U8(28, 1).U8(29, quint8(items));
        for (int i = 0; i < items; ++i)
            p.U16(30 + 4 * i, quint16(i + 1)).U16(32 + 4 * i, quint16(43200 + i));
    }
    return p;
}

QByteArray WDLRecordProgram(quint8 numOfCtrl, quint8 active, quint8 maxCtrl)
{
    // Offsets not written below stay zero. The name takes 28 to 34, which leaves 35 to 43 as zero
    // padding. The counts are not checked against each other, so a test can pass contradictory
    // ones.
    TPayload p(44);
    p.U16(0, 0x4241).U8(2, 4).U8(4, numOfCtrl).U8(5, active).U16(6, 12).U16(8, 77).U8(10, maxCtrl);
    p.U32(12, 0x3).U32(16, 0x5).U32(20, 0x1).Text(28, "MESSUNG");
    return p.Bytes();
}

// ---- TPayload ----

void TPayload::grow(int end)
{
    // The buffer only grows. A write behind the end fills the gap with zeros, and a write inside
    // leaves the size alone.
    if (end > fBytes.size())
        fBytes.resize(end, '\0');
}

TPayload& TPayload::U8(int at, quint8 v)
{
    grow(at + 1);
    fBytes[at] = char(v);
    return *this;
}

TPayload& TPayload::U16(int at, quint16 v)
{
    U8(at, quint8(v));
    return U8(at + 1, quint8(v >> 8));
}

TPayload& TPayload::I32(int at, qint32 v)
{
    // Shifting the unsigned copy keeps negative values well defined: -2 becomes FE FF FF FF.
    const quint32 u = quint32(v);
    for (int i = 0; i < 4; ++i)
        U8(at + i, quint8(u >> (8 * i)));
    return *this;
}

TPayload& TPayload::I64(int at, qint64 v)
{
    // The low half goes first, so the eight bytes are little-endian as a whole.
    I32(at, qint32(quint64(v) & 0xFFFFFFFFu));
    return I32(at + 4, qint32(quint64(v) >> 32));
}

TPayload& TPayload::Single(int at, float v)
{
    quint32 u;
    // Copying the bits avoids reading a float through an integer pointer.
    std::memcpy(&u, &v, 4);
    return U32(at, u);
}

TPayload& TPayload::Text(int at, const QByteArray& text)
{
    // Growing comes first, because a resize may move the buffer that data() points to. No
    // terminator or length is written.
    grow(at + int(text.size()));
    std::memcpy(fBytes.data() + at, text.constData(), size_t(text.size()));
    return *this;
}
