// The option actions of analog and digital inputs on both generations, against the
// simulated logger on a scripted line: what goes out, what the logger then holds, what
// the read side receives.
#include <gtest/gtest.h>

#include "LoggerSimDecl.h"
#include "LoggerSimProfile.h"
#include "VLAction_WDLV2Option.h"
#include "VLAction_WDLV2Query.h"
#include "VLDecl_WDLV2.h"
#include "WDBBench.h"
#include "WDBModelCheck.h"

namespace {

// Joins the option actions to one bench and one target model, so that a test can follow a value
// from the WRITE side over the line into the simulated logger, or from the logger into the READ
// side. Query() comes first, because the profile it sets decides which command an action sends.
// After that a test sets its values and the index, runs the action and compares events, payload
// and texts.
class SenOptionWDB : public ::testing::Test {
protected:
    void SetUp() override
    {
        b.Wire(query);
        query.SetTarget(b.Target.get());
        query.SetUseXL(true);
        // The four actions have different types, so the list names their common base; a bare
        // braced list of these addresses would give the loop no type to deduce.
        for (TVLSenOptionWDB* a : std::initializer_list<TVLSenOptionWDB*>{&writeAI, &readAI, &writeDI, &readDI}) {
            b.Wire(*a);
            a->SetTarget(b.Target.get());
        }
    }
    // The profile has to be in place before the query runs against it; an unknown name ends the
    // helper without a query. RunBefore leaves no events or requests behind, so tests can compare
    // Result() and Commands() afterwards and find only their own action's there.
    void Query(const char* AProfile)
    {
        ASSERT_TRUE(LS::ProfileByName(AProfile, b.Sim().Profile));
        b.RunBefore(query);
    }
    void EditAI3()
    {
        // Only WRITE changes, so what the simulator holds later must have come through the action.
        // Both range limits are exact binary fractions (120.25 is 120 + 1/4), so even a
        // single-precision float would carry them without rounding.
        TSenWDLParam& w = b.Target->AI[3].WRITE;
        w.sAlias = "Durchfluss";
        w.sAliasUnit = "l/s";
        w.dRangeMin = -0.5;
        w.dRangeMax = 120.25;
        w.iLen = 7;
        w.iPrec = 3;
        w.iMedian = 2;
    }
    void EditDI2()
    {
        TSenWDLParam& w = b.Target->DI[2].WRITE;
        w.sAlias = "T\xFC" "r";  // Windows-1252
        w.sAliasOFF = "zu";
        w.sAliasON = "offen";
    }
    // Events in the order they came, as name, step and a second number: "reset 1 2" is a reset in
    // step 1 with Credit at 2. The list grows until a test clears it.
    std::string Result() const { return WDB_Join(b.Results); }
    // Takes the latest request, so at least one must have been sent before the call.
    QByteArray SentPayload() const { return b.Requests().back().Payload; }

    TWDBBench b;
    TVLQueryWDB query;
    TVLSenOptionWriteAIWDB writeAI;
    TVLSenOptionReadAIWDB readAI;
    TVLSenOptionWriteDIWDB writeDI;
    TVLSenOptionReadDIWDB readDI;
};

TEST_F(SenOptionWDB, AThirdGenerationAnalogWriteSendsTheAliasMedianAndViewBlocks)
{
    Query("third");
    EditAI3();
    writeAI.SetIndexAI(3);
    ASSERT_TRUE(b.StartAndRun(writeAI));
    EXPECT_EQ(Result(), "ok 1 0");
    EXPECT_EQ(NameOfAction, writeAI.Name);
    ASSERT_EQ(b.Requests().back().Command, WDCB_KRV_WRITE_AI);
    const QByteArray p = SentPayload();
    ASSERT_EQ(p.size(), 60);
    // The first byte is the channel index 3. The second, 0e, is 2 + 4 + 8: three bits set, as many
    // as the blocks in the test's name.
    EXPECT_EQ(p.left(4).toHex(' '), "03 0e 00 00");
    const LS::TAnalogInput& a = b.Sim().AI[3];
    EXPECT_EQ(a.Alias, "Durchfluss");
    EXPECT_EQ(a.AliasUnit, "l/s");
    EXPECT_DOUBLE_EQ(a.AliasMin, -0.5);
    EXPECT_DOUBLE_EQ(a.AliasMax, 120.25);
    EXPECT_EQ(a.Len, 7);
    EXPECT_EQ(a.Prec, 3);
    EXPECT_EQ(a.Median, 2);
}

TEST_F(SenOptionWDB, AnOlderAnalogWriteSendsTheOptionRecord)
{
    Query("channel");
    EditAI3();
    writeAI.SetIndexAI(3);
    ASSERT_TRUE(b.StartAndRun(writeAI));
    EXPECT_EQ(Result(), "ok 1 0");
    // The same edit as in the third-generation test, but the channel profile leads to another
    // command and to 36 payload bytes in place of 60.
    ASSERT_EQ(b.Requests().back().Command, WDCB_SENOPTION_WRITE_AI);
    EXPECT_EQ(SentPayload().size(), 36);
    const LS::TAnalogInput& a = b.Sim().AI[3];
    EXPECT_EQ(a.Alias, "Durchfluss");
    EXPECT_DOUBLE_EQ(a.AliasMin, -0.5);
    EXPECT_DOUBLE_EQ(a.AliasMax, 120.25);
    EXPECT_EQ(a.Len, 7);
    EXPECT_EQ(a.Median, 2);
}

struct WriteCase {
    // Goes to Query() and also into the test's name, so it has to consist of letters and digits.
    const char* Profile;
    bool Digital;
};

class SenOptionWDBWrites : public SenOptionWDB, public ::testing::WithParamInterface<WriteCase> {};

TEST_P(SenOptionWDBWrites, ARefusedWriteIsARetryAndWithoutCreditTheError)
{
    Query(GetParam().Profile);
    // The cast to the base lets the conditional choose between two action types and still bind to
    // the fixture's object, not to a copy.
    TVLAction& a = GetParam().Digital ? static_cast<TVLAction&>(writeDI) : writeAI;
    // With -1 in the command's place the same line hits whichever write command the case sends.
    // One added fault refuses one request.
    b.AddFault(LS::TFaultKind::Nak, -1);
    ASSERT_TRUE(b.StartAndRun(a));
    EXPECT_EQ(Result(), "reset 1 0 error 1 0");
    b.Results.clear();
    // Credit turns the reset into a second attempt: the single refusal is used up by then, so the
    // repeat of step 1 succeeds. In the first run Credit is 0, and the reset is followed by the
    // error.
    a.Credit = 2;
    b.AddFault(LS::TFaultKind::Nak, -1);
    ASSERT_TRUE(b.StartAndRun(a));
    EXPECT_EQ(Result(), "reset 1 2 ok 1 0");
}

INSTANTIATE_TEST_SUITE_P(Generations, SenOptionWDBWrites,
                         ::testing::Values(WriteCase{"channel", false}, WriteCase{"channel", true},
                                           WriteCase{"third", false}, WriteCase{"third", true}),
                         [](const auto& info) {
                             return std::string(info.param.Profile) + (info.param.Digital ? "Digital" : "Analog");
                         });

TEST_F(SenOptionWDB, TheDigitalWriteSendsTheThreeTexts)
{
    for (const char* profile : {"channel", "third"}) {
        SCOPED_TRACE(profile);
        // Without this the second pass would compare "ok 1 0 ok 1 0".
        b.Results.clear();
        Query(profile);
        EditDI2();
        writeDI.SetIndexDI(2);
        ASSERT_TRUE(b.StartAndRun(writeDI));
        EXPECT_EQ(Result(), "ok 1 0");
        const bool third = std::string(profile) == "third";
        ASSERT_EQ(b.Requests().back().Command, third ? WDCB_KRV_WRITE_DI : WDCB_SENOPTION_WRITE_DI);
        if (third) {
            EXPECT_EQ(SentPayload().left(4).toHex(' '), "02 02 00 00");
        }
        const LS::TDigitalInput& d = b.Sim().DI[2];
        EXPECT_EQ(d.Alias, "T\xFC" "r");
        EXPECT_EQ(d.AliasOff, "zu");
        EXPECT_EQ(d.AliasOn, "offen");
        // Empties the simulated input, so the second pass cannot succeed on texts the first one
        // left there.
        b.Sim().DI[2] = LS::TDigitalInput{};
    }
}

TEST_F(SenOptionWDB, AnOlderAnalogReadAlwaysSetsTheDisplayLengthTo10)
{
    Query("channel");
    LS::TAnalogInput& a = b.Sim().AI[1];
    a.Alias = "Leitf\xE4higkeit";
    a.Len = 4;
    a.Prec = 1;
    a.AliasMin = 2.5;
    // A third value beside the logger's 4 and the expected 10: neither a length left untouched nor
    // one copied from the logger could pass.
    b.Target->AI[1].READ.iLen = 3;
    readAI.SetIndexAI(1);
    ASSERT_TRUE(b.StartAndRun(readAI));
    EXPECT_EQ(Result(), "ok 1 0");
    EXPECT_EQ(b.Commands(), "48");
    const TSenWDLParam& r = b.Target->AI[1].READ;
    EXPECT_EQ(r.sAlias, "Leitf\xE4higkeit");
    EXPECT_EQ(r.iLen, 10);
    EXPECT_EQ(r.iPrec, 1);
    EXPECT_DOUBLE_EQ(r.dRangeMin, 2.5);
}

TEST_F(SenOptionWDB, AThirdGenerationAnalogReadAsksForOneChannel)
{
    Query("third");
    LS::TAnalogInput& a = b.Sim().AI[2];
    a.Alias = "Niederschlag";
    a.Len = 4;
    a.Median = 1;
    a.Value = 12345;
    readAI.SetIndexAI(2);
    ASSERT_TRUE(b.StartAndRun(readAI));
    EXPECT_EQ(Result(), "ok 2 0");
    ASSERT_EQ(b.Requests().back().Command, WDCB_KRV_READ_AI);
    // Channel 2 first, then 4e, which is the 0e of the analog write plus 40.
    EXPECT_EQ(SentPayload().toHex(' '), "02 00 00 00 4e 00 00 00");
    const TSenWDL& s = b.Target->AI[2];
    EXPECT_EQ(s.READ.sAlias, "Niederschlag");
    EXPECT_EQ(s.READ.iLen, 4);
    EXPECT_EQ(s.READ.iMedian, 1);
    EXPECT_EQ(s.ValueDig, 12345);
}

TEST_F(SenOptionWDB, AThirdGenerationDigitalReadUpdatesTheStatesOfAllInputs)
{
    Query("third");
    LS::TModel& m = b.Sim();
    m.DI[1].Alias = "Klappe";
    m.DI[0].State = true;
    m.DI[3].State = true;
    // Only input 1 is asked for, while 0 and 3 are the ones switched on, so their states must
    // arrive with the same exchange.
    readDI.SetIndexDI(1);
    ASSERT_TRUE(b.StartAndRun(readDI));
    EXPECT_EQ(Result(), "ok 2 0");
    EXPECT_EQ(SentPayload().toHex(' '), "01 00 00 00 42 00 00 00");
    const TVLTarget_WDLV2& t = *b.Target;
    EXPECT_EQ(t.DI[1].READ.sAlias, "Klappe");
    // Bit n belongs to input n: inputs 0 and 3 give 1 + 8 = 9.
    EXPECT_EQ(t.STATUS.iValueDI, 0x9u);
    EXPECT_EQ(t.DI[0].ValueDig, 1);
    EXPECT_EQ(t.DI[1].ValueDig, 0);
    EXPECT_EQ(t.DI[3].ValueDig, 1);
}

TEST_F(SenOptionWDB, AnOlderDigitalReadFillsTheTexts)
{
    Query("channel");
    b.Sim().DI[3].AliasOn = "Alarm";
    readDI.SetIndexDI(3);
    ASSERT_TRUE(b.StartAndRun(readDI));
    EXPECT_EQ(Result(), "ok 1 0");
    EXPECT_EQ(b.Commands(), "50");
    EXPECT_EQ(b.Target->DI[3].READ.sAliasON, "Alarm");
}

TEST_F(SenOptionWDB, AFaultyReadLeavesTheReadSideAsItWas)
{
    Query("third");
    b.Sim().AI[0].Alias = "neu";
    b.Target->AI[0].READ.sAlias = "alt";
    for (LS::TFaultKind kind : {LS::TFaultKind::Truncate, LS::TFaultKind::BadChecksum, LS::TFaultKind::Nak}) {
        b.Results.clear();
        // The fault is tied to the read command. "alt" is set once before the loop, so each pass
        // also relies on the earlier ones having left it alone.
        b.AddFault(kind, WDCB_KRV_READ_AI, 0, 1, 3);
        readAI.SetIndexAI(0);
        ASSERT_TRUE(b.StartAndRun(readAI));
        EXPECT_EQ(Result(), "reset 2 0 error 2 0") << int(kind);
        EXPECT_EQ(b.Target->AI[0].READ.sAlias, "alt");
    }
}

TEST_F(SenOptionWDB, AChannelTheLoggerDoesNotHaveIsRefusedWithoutSending)
{
    Query("channel");
    // Channel 3 works with this profile in other tests, so 4 is the first index past the end and
    // -1 the last one before the start.
    for (int index : {-1, 4, 32, 1000}) {
        b.Results.clear();
        readAI.SetIndexAI(index);
        ASSERT_TRUE(b.StartAndRun(readAI));
        EXPECT_EQ(Result(), "error 0 0") << index;
        writeDI.SetIndexDI(index);
        b.Results.clear();
        ASSERT_TRUE(b.StartAndRun(writeDI));
        EXPECT_EQ(Result(), "error 0 0") << index;
    }
    // Fits the step 0 in the errors: the index is rejected before the first exchange, for reads
    // and writes alike.
    EXPECT_EQ(b.Count(), 0);
}

}  // namespace
