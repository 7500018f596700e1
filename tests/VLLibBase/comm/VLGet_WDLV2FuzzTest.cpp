// Every decoder against replies it was not made for: all truncations of a well-formed
// reply, well-formed replies with bytes changed at random, and random bytes of random
// length. Whatever arrives, no read reaches past the payload, and a refused reply
// leaves the model exactly as it was.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "VLGet_WDLV2.h"
#include "WDLReplySupport.h"

namespace {

using TDecode = std::function<TWDBReply(const TVLPktIN&, TVLTarget_WDLV2&)>;

// One decoder together with a reply it accepts. The decode member binds the extra arguments that
// some decoders need, so Trial can call them all alike, and valid is the starting point for
// cutting and changing.
struct TCase {
    const char* name;
    quint8 cmd;
    TDecode decode;
    QByteArray valid;
    // Every truncation shorter than this must be refused; longer ones may be whole
    // replies of their own (a version reply without folders, fewer colour entries).
    int minLen;
};

// Channel counts of the model the cases are built for (WDLFillModel): 4 analog inputs,
// 20 digital inputs, 3 probe ports of 2 sensors each.
constexpr int AI = 4;
// These must follow WDLFillModel, because several decoders work out the expected length from the
// channel counts of the model.
constexpr int DI = 20;
constexpr int PB = 3;
constexpr int SEN = 2;

// Sets single bytes, given as position and value, in a payload of the given size. That is enough
// where only counts and masks decide the layout.
QByteArray Sized(int size, std::initializer_list<std::pair<int, quint8>> bytes = {})
{
    TPayload p(size);
    for (auto [at, v] : bytes)
        p.U8(at, v);
    return p.Bytes();
}

std::vector<TCase> Cases()
{
    // Bytes per channel when the mask 127 asks for all seven blocks: 104 for an analog input, 80
    // for a digital input and 60 for a probe sensor.
    const int krvAI = 20 + 44 + 4 + 8 + 12 + 12 + 4;
    const int krvDI = 8 + 36 + 4 + 8 + 12 + 12;
    const int krvPB = 20 + 4 + 8 + 12 + 12 + 4;
    TPayload version(84);
    version.Text(0, "V3.00.00").U8(8, AI).U8(9, DI).U8(10, PB);
    TPayload ctrlTable(94);
    ctrlTable.U8(0, 2).U8(29, 16);
    TPayload xlPB(2);
    xlPB.U8(0, PB);
    {
        int at = 2;
        for (int p = 0; p < PB; ++p) {
            // Only the sensor count matters for the layout: a port takes 38 + 40 * 2 = 118 bytes,
            // the whole reply 2 + 3 * 118 = 356.
            xlPB.U8(at + 32, SEN);
            at += 38 + 40 * SEN;
        }
        // Writing the last byte brings the payload to its full length; the counts alone would
        // leave it short.
        xlPB.U8(at - 1, 0);
    }
    // Two tables of 94 bytes stand behind the first 124 bytes, at 124 and 218. The second has the
    // same two bytes set as ctrlTable.
    TPayload xlRec(124 + 2 * 94);
    xlRec.U8(20, 2).U8(21, 255).U8(124, 1).U8(124 + 94, 2).U8(124 + 94 + 29, 16);
    // A port takes 8 + 36 + 2 * 60 = 164 bytes, so the reply has 8 + 3 * 164 = 500.
    TPayload krvPorts(8 + PB * (8 + 36 + SEN * krvPB));
    for (int p = 0; p < PB; ++p) {
        krvPorts.U8(p, 127);
        krvPorts.U8(8 + p * (8 + 36 + SEN * krvPB) + 1, SEN);
    }
    TPayload krvValue(16);
    krvValue.U8(0, 7);
    {
        // An analog input with one kind of value takes 8 bytes and a sensor with two kinds takes
        // 12, which makes 16 + 4 * 8 + 4 + 3 * (8 + 2 * 12) = 148.
        int at = 16;
        for (int i = 0; i < AI; ++i, at += 8)
            krvValue.U8(at + 1, 1);
        krvValue.U32(at, 0);
        at += 4;
        for (int p = 0; p < PB; ++p) {
            krvValue.U8(at + 1, SEN);
            at += 8;
            for (int k = 0; k < SEN; ++k, at += 12)
                krvValue.U8(at + 1, 3);
        }
        krvValue.U8(at - 1, 0);
    }
    TPayload desktop(576);
    desktop.U8(0, 4).U8(1, 7).U8(2, 7);

    // The channel numbers bound in the lambdas must exist in the model; some name its last
    // channel, such as 3 of 4 or 19 of 20. Where minLen is smaller than valid, a shorter reply may
    // be complete too, and with minLen 0 no length has to be refused.
    return {
        {"id", WDCB_GET_ID, GetWDBId, Sized(24), 24},
        {"version", WDCB_VERSION, GetWDBVersion, version.Bytes(), 13},
        {"os version", WDCB_OS_VERSION, GetWDBOSVersion, Sized(32), 32},
        {"status", WDCB_STATUS_WDL, GetWDBStatusWDL, Sized(8), 8},
        {"modem", WDCB_MODEM_READ, GetWDBModem, Sized(6, {{0, '1'}, {1, '2'}}), 6},
        {"recording status", WDCB_STATUS_REC, GetWDBStatusRec, Sized(16), 16},
        {"analog data", WDCB_SENDATA_AI, [](auto& p, auto& t) { return GetWDBSenDataAI(p, t, 1); }, Sized(18), 18},
        {"analog option", WDCB_SENOPTION_READ_AI, [](auto& p, auto& t) { return GetWDBSenOptionAI(p, t, 3); },
         Sized(36), 36},
        {"analog values", WDCB_SENVALUE_AI,
         [](auto& p, auto& t) { return GetWDBSenValueAI(p, t, TWDBValueRule::Whole); }, Sized(4 * AI), 4 * AI},
        {"digital data", WDCB_SENDATA_DI, [](auto& p, auto& t) { return GetWDBSenDataDI(p, t, 19); }, Sized(6), 6},
        {"digital option", WDCB_SENOPTION_READ_DI, [](auto& p, auto& t) { return GetWDBSenOptionDI(p, t, 0); },
         Sized(36), 36},
        {"digital values", WDCB_SENVALUE_DI, GetWDBSenValueDI, Sized(4), 4},
        {"port option", WDCB_PRBOPTION_READ_PB, [](auto& p, auto& t) { return GetWDBPrbOptionPB(p, t, 2); }, Sized(32),
         32},
        {"port status", WDCB_STATUS_PB, [](auto& p, auto& t) { return GetWDBStatusPB(p, t, 2); }, Sized(8, {{1, 8}}),
         8},
        {"sensor list", WDCB_SENDATA_PB, [](auto& p, auto& t) { return GetWDBSenDataPB(p, t, 1); },
         Sized(2 + 18 * 8, {{1, 8}}), 2 + 18 * 8},
        {"sensor options", WDCB_SENOPTION_READ_PB,
         [](auto& p, auto& t) { return GetWDBSenOptionPB(p, t, 1, TWDBRefCopy::Always); },
         Sized(16 * SEN, {{0, 3}, {16, 3}}), 16 * SEN},
        {"sensor values", WDCB_SENVALUE_PB,
         [](auto& p, auto& t) { return GetWDBSenValuePB(p, t, 0, TWDBValueRule::Limit16); }, Sized(4 * SEN), 4 * SEN},
        {"all values", WDCB_SENVALUE_ALL, GetWDBSenValueAll, Sized(4 + 2 * AI + 2 * PB * SEN),
         4 + 2 * AI + 2 * PB * SEN},
        {"record program", WDCB_RECDATA_READ, GetWDBRecData, Sized(44, {{4, 32}, {5, 31}}), 44},
        {"record program counts", WDCB_RECDATA_READ, GetWDBRecDataCounts, Sized(11, {{4, 32}}), 11},
        {"control program", WDCB_RECDATA_CTRL_READ, [](auto& p, auto& t) { return GetWDBCtrl(p, t, 31); },
         ctrlTable.Bytes(), 94},
        {"site texts", WDCB_RECINFO_READ, GetWDBRecInfo, Sized(60), 60},
        {"graph list", WDCB_GRAPHIC_READ, GetWDBGraphic, Sized(12 * 16), 0},
        {"overview tabs", WDCB_DESKTOPMAIN_READ, GetWDBDesktopMain, Sized(200), 200},
        {"overview tab", WDCB_DESKTOP_READ, [](auto& p, auto& t) { return GetWDBDesktop(p, t, 7); }, desktop.Bytes(),
         576},
        {"overview colours", WDCB_DESKTOP_COLOR_READ, [](auto& p, auto& t) { return GetWDBDesktopColor(p, t, 7); },
         Sized(576), 0},
        {"analog block", WDCB_XL_AI, GetWDBXlAI, Sized(2 + 58 * AI, {{0, AI}}), 2 + 58 * AI},
        {"digital block", WDCB_XL_DI, GetWDBXlDI, Sized(2 + 38 * DI + 4, {{0, DI}}), 2 + 38 * DI + 4},
        {"port block", WDCB_XL_PB, GetWDBXlPB, xlPB.Bytes(), xlPB.Size()},
        {"recording block", WDCB_XL_REC, GetWDBXlRec, xlRec.Bytes(), xlRec.Size()},
        {"analog inputs, all", WDCB_KRV_READ_AI, GetWDBKrvReadAIAll, Sized(8 + AI * krvAI, {{0, 0x0F}, {4, 127}}),
         8 + AI * krvAI},
        {"digital inputs, all", WDCB_KRV_READ_DI, GetWDBKrvReadDIAll,
         Sized(12 + DI * krvDI, {{0, 0xFF}, {1, 0xFF}, {2, 0x0F}, {4, 127}}), 12 + DI * krvDI},
        {"analog input", WDCB_KRV_READ_AI, [](auto& p, auto& t) { return GetWDBKrvReadAI(p, t, 0); },
         Sized(4 + krvAI, {{1, 127}}), 4 + krvAI},
        {"digital input", WDCB_KRV_READ_DI, [](auto& p, auto& t) { return GetWDBKrvReadDI(p, t, 2); },
         Sized(8 + krvDI, {{1, 127}}), 8 + krvDI},
        {"probe ports", WDCB_KRV_READ_PB, GetWDBKrvReadPB, krvPorts.Bytes(), krvPorts.Size()},
        {"status blocks", WDCB_KRV_STATUS, GetWDBKrvStatus, Sized(48, {{0, 3}}), 48},
        {"values", WDCB_KRV_VALUE, GetWDBKrvValue, krvValue.Bytes(), krvValue.Size()},
        {"records", WDCB_DATA_DTA_READ,
         [](auto& p, auto&) {
             // The result goes into a local, so the comparison of the model has nothing to find
             // here. The read limit and the reason for a refusal are still checked.
             TWDBRecordRun r;
             return GetWDBDataRecords(p, 24, r);
         },
         Sized(96), 24},
        {"log items", WDCB_DATA_LOG_READ,
         [](auto& p, auto&) {
             TWDBRecordRun r;
             return GetWDBLogItems(p, r);
         },
         Sized(64), 32},
        {"log info", WDCB_DATA_LOG_INFO,
         [](auto& p, auto&) {
             TWDBLogInfo i;
             return GetWDBDataLogInfo(p, i);
         },
         Sized(12), 12},
        {"file open", WDCB_FILE_READ_INIT,
         [](auto& p, auto&) {
             quint16 h;
             qint32 s;
             return GetWDBFileReadInit(p, h, s);
         },
         Sized(8), 8},
        {"probe ids", WDCB_STATUS_PB_ALL,
         [](auto& p, auto&) {
             TWDBProbeIds ids;
             return GetWDBStatusPBAll(p, ids);
         },
         Sized(64), 62},
    };
}

// The model before each trial and its fingerprint; a trial that stored something
// gets a fresh one.
class TTrialModel {
public:
    TTrialModel() { Reset(); }
    // Reset destroys the object behind an earlier reference, so fetch it anew for each trial.
    TVLTarget_WDLV2& Get() { return *fModel; }
    const std::string& Before() const { return fBefore; }
    // The fingerprint is taken only the first time, which relies on WDLFillModel producing the
    // same content on each call.
    void Reset()
    {
        fModel = std::make_unique<TVLTarget_WDLV2>();
        WDLFillModel(*fModel);
        if (fBefore.empty())
            fBefore = WDLFingerprint(*fModel);
    }

private:
    std::unique_ptr<TVLTarget_WDLV2> fModel;
    std::string fBefore;
};

// One trial; false when the decoder broke a rule.
::testing::AssertionResult Trial(const TCase& c, const QByteArray& payload, TTrialModel& model, bool& ok)
{
    auto pkt = WDLReply(c.cmd, payload);
    const TWDBReply r = c.decode(*pkt, model.Get());
    ok = bool(r);
    // Comes before the look at ok, so a decoder that read too far and still accepted the reply
    // fails as well.
    if (pkt->IsShort())
        return ::testing::AssertionFailure() << "read past the payload of " << payload.size() << " bytes";
    if (!ok) {
        // This comparison is also what allows the same model to serve the next trial without a
        // refill.
        if (WDLFingerprint(model.Get()) != model.Before())
            return ::testing::AssertionFailure() << "refused reply of " << payload.size() << " bytes changed the model";
        // Why is dereferenced, so a refusing decoder has to set it to a string, and not to an
        // empty one.
        if (*r.Why == '\0')
            return ::testing::AssertionFailure() << "refused without a reason";
        return ::testing::AssertionSuccess();
    }
    // An accepted reply may have changed the model, and the next comparison needs the original
    // content.
    model.Reset();
    return ::testing::AssertionSuccess();
}

}  // namespace

TEST(VLGet_WDLV2Fuzz, WellFormedRepliesAreTaken)
{
    for (const TCase& c : Cases()) {
        SCOPED_TRACE(c.name);
        TTrialModel model;
        bool ok = false;
        EXPECT_TRUE(Trial(c, c.valid, model, ok));
        EXPECT_TRUE(ok);
    }
}

TEST(VLGet_WDLV2Fuzz, TruncatedReplies)
{
    for (const TCase& c : Cases()) {
        SCOPED_TRACE(c.name);
        TTrialModel model;
        // Every length near the start, where the counts and heads are, and near the end;
        // in between every seventh, which still ends inside every kind of block.
        const int n = int(c.valid.size());
        // With 1612 bytes this tries 0 to 127 one by one, then 128, 135 and so on up to 1591, and
        // from 1598 to 1611 one by one again. The full length is left to the test above.
        for (int len = 0; len < n; len += (len < 128 || len > n - 16) ? 1 : 7) {
            bool ok = false;
            ASSERT_TRUE(Trial(c, c.valid.left(len), model, ok)) << "truncated to " << len;
            // From minLen on, both answers are allowed and only the rules in Trial apply.
            if (len < c.minLen) {
                EXPECT_FALSE(ok) << "truncated to " << len;
            }
        }
    }
}

TEST(VLGet_WDLV2Fuzz, ChangedAndRandomReplies)
{
    // The fixed seed makes a failing trial repeatable. All cases draw from one generator, so a new
    // case or an extra draw changes the payloads of those after it.
    std::mt19937 rng(20261221);
    // Here n is the divisor and must be above 0; the loop below stops at an empty payload for that
    // reason.
    auto below = [&](int n) { return int(rng() % unsigned(n)); };
    for (const TCase& c : Cases()) {
        SCOPED_TRACE(c.name);
        TTrialModel model;
        for (int trial = 0; trial < 60; ++trial) {
            QByteArray payload = c.valid;
            // Even trials change the valid reply, odd ones replace it. The loop condition draws
            // its limit anew at each step, so the first change is certain, a second follows in
            // three of four cases, and there are at most four.
            if (trial % 2 == 0) {
                // A few bytes changed, often a count field near the start.
                for (int k = 0; k < 1 + below(4) && !payload.isEmpty(); ++k) {
                    const int size = int(payload.size());
                    // One draw in three picks from the whole payload, the others from its first 40
                    // bytes.
                    const int at = below(3) == 0 ? below(size) : below(std::min(40, size));
                    payload[at] = char(rng());
                }
            } else {
                // The length runs from 0 to twice the valid size plus 15, so up to 31 bytes for a
                // reply of 8.
                payload = QByteArray(below(2 * int(c.valid.size()) + 16), '\0');
                for (char& ch : payload)
                    ch = char(rng());
            }
            bool ok = false;
            ASSERT_TRUE(Trial(c, payload, model, ok)) << "trial " << trial;
        }
    }
}

// Replies in the long framing reach the decoders like any other.
TEST(VLGet_WDLV2Fuzz, LongFramedReplies)
{
    std::mt19937 rng(7);
    for (const TCase& c : Cases()) {
        SCOPED_TRACE(c.name);
        TTrialModel model;
        // Lengths run from 1023 to 4022 bytes, longer than the valid payload of many cases.
        QByteArray payload(1023 + int(rng() % 3000), '\0');
        for (char& ch : payload)
            ch = char(rng());
        bool ok = false;
        // Random content may be accepted or refused, so ok is not checked; only the rules in Trial
        // count.
        EXPECT_TRUE(Trial(c, payload, model, ok));
    }
}
