// The recording and control-program actions against a scripted logger: what they
// send in which order, the UTC bit, the start time 0, clearing the probes' references
// port by port, a retry after the start that does not program a new recording, and
// control programs that cannot be sent as programmed.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "VLAction_WDLV2Rec.h"
#include "VLDecl_WDLV2.h"
#include "VLTarget_WDLV2.h"
#include "WDBReadRig.h"

using namespace wdbread;

namespace {

constexpr uint16_t USER_AB = 0x4241;  // "AB": first character in the low byte

// Every test starts from the same record program with one delta control program in slot 0, and
// changes only what it needs. The rig plays the logger, and the events of the action end up as
// text in results.
class RecordWDB : public ::testing::Test {
protected:
    void SetUp() override
    {
        TRecordWDL& w = target.WRITE;
        // The UTC bit is left out here, so a test can see the action add it.
        w.iOptions = 0x01;
        w.iMaskDI = 0x3;
        w.iMaskAI = 0x5;
        w.iMaskPB = 0x2;
        w.Name = "BRUNNEN";
        w.TS_Name = "WERK SUED";
        w.MP_Name = "B12";
        TControlWDL& c = w.CTRL[0];
        c.iOptions = WDDB_OPT_DELTA;
        c.Name = "TAKT";
        c.Start = 930000000;
        c.Stop = 940000000;
        c.DELTA = 900;
        rec.SetTarget(&target);
        rec.SetUser("AB");
        rec.SetSysTime(920368800);
        rig.Attach(rec);
        rec.OnActionOK = [this](TVLAction*, int, int) { results.push_back("ok"); };
        // The step and the info code go into the text, so one comparison covers where the action
        // ended and why.
        rec.OnActionError = [this](TVLAction*, int step, int info) {
            results.push_back("error " + std::to_string(step) + " " + std::to_string(info));
        };
    }

    // Answers every request with ACK and lets every pause pass.
    void AckAll()
    {
        // A pending pause is passed first, and only when there is none does an ACK answer the
        // request. The guard ends the loop after 100 rounds, so an action that never finishes
        // fails its test instead of hanging it.
        for (int guard = 0; guard < 100 && rec.Enabled(); ++guard) {
            if (!rig.Pause())
                rig.Ack();
        }
    }
    // Gives the first n ports two temperature channels each and no pressure sensor. A test that
    // needs one overwrites a SensorID afterwards.
    void Ports(int n)
    {
        target.MAIN.iNumOfPB = n;
        for (int p = 0; p < n; ++p) {
            target.PB[size_t(p)].NumOfSen = 2;
            target.PB[size_t(p)].SEN[0].SensorID = 48;  // temperature
            target.PB[size_t(p)].SEN[1].SensorID = 48;
        }
    }

    TRig rig;
    TVLTarget_WDLV2 target;
    TVLRecordWDB rec;
    std::vector<std::string> results;
};

}  // namespace

TEST_F(RecordWDB, ProgramsControlsNamesAndStartsTheRecordingInUTC)
{
    rec.Start();
    AckAll();
    EXPECT_EQ(results, std::vector<std::string>{"ok"});
    // The order matters: the record program, its control program and the names must all be in the
    // logger before the start request makes use of them.
    EXPECT_EQ(rig.Commands(),
              (std::vector<int>{WDCB_RECDATA_WRITE, WDCB_RECDATA_CTRL_WRITE, WDCB_RECINFO_WRITE, WDCB_RECCTRL_START}));
    const QByteArray prog = rig.Line.Sent[0].Payload;
    // The offsets checked below are user 0, options 2, time 4, the three masks 8, 12 and 16, and
    // the name from 24.
    ASSERT_EQ(prog.size(), 40);
    EXPECT_EQ(GetLE16(prog, 0), USER_AB);
    EXPECT_EQ(uint8_t(prog[2]), 0x05);  // the UTC bit beside the option the model had
    EXPECT_EQ(GetLE32(prog, 4), 920368800u);
    EXPECT_EQ(GetLE32(prog, 8), 0x3u);
    EXPECT_EQ(GetLE32(prog, 12), 0x5u);
    EXPECT_EQ(GetLE32(prog, 16), 0x2u);
    EXPECT_EQ(prog.mid(24, 7), "BRUNNEN");
    // The action writes the bit back into the model as well, 0x01 becoming 0x05, so the model
    // agrees with what was sent.
    EXPECT_EQ(target.WRITE.iOptions, 0x05u);

    // The control program carries its own start and stop; the recording starts at once.
    const QByteArray ctrl = rig.Line.Sent[1].Payload;
    // A delta program ends with its four-byte interval at offset 28, which gives 28 + 4 = 32
    // bytes.
    ASSERT_EQ(ctrl.size(), 32);
    EXPECT_EQ(uint8_t(ctrl[0]), WDDB_OPT_DELTA);
    EXPECT_EQ(GetLE16(ctrl, 2), USER_AB);
    EXPECT_EQ(GetLE32(ctrl, 4), 930000000u);
    EXPECT_EQ(GetLE32(ctrl, 8), 940000000u);
    EXPECT_EQ(GetLE32(ctrl, 28), 900u);
    // The start request is six bytes long: the user word, then a 32-bit start time of 0.
    EXPECT_EQ(rig.Line.Sent[3].Payload, LE16(USER_AB) + LE32(0));
    EXPECT_EQ(rig.Line.Sent[2].Payload.mid(32, 3), "B12");
}

TEST_F(RecordWDB, AMeasurementTableTravelsAsTheTableRequest)
{
    TControlWDL& c = target.WRITE.CTRL[0];
    c.iOptions = WDDB_OPT_TABLE;
    c.TABLE.NumOfItem = 2;
    c.TABLE.Item[0] = {10, 60};
    c.TABLE.Item[1] = {5, 3600};
    rec.Start();
    AckAll();
    const QByteArray ctrl = rig.Line.Sent[1].Payload;
    // The item count sits in byte 29 and the items follow from byte 30, each as two 16-bit words.
    // Two items make 30 + 8 = 38 bytes, and the second one would begin at 34.
    ASSERT_EQ(ctrl.size(), 30 + 2 * 4);
    EXPECT_EQ(uint8_t(ctrl[0]), WDDB_OPT_TABLE);
    EXPECT_EQ(uint8_t(ctrl[29]), 2);
    EXPECT_EQ(GetLE16(ctrl, 30), 10);
    EXPECT_EQ(GetLE16(ctrl, 32), 60);
}

// A recording must never run on a schedule other than the one programmed: a control
// program the logger cannot be sent stops the action before anything is sent.
TEST_F(RecordWDB, AControlProgramThatCannotBeSentStopsBeforeTheFirstRequest)
{
    // The kind goes into iOptions and items into NumOfItem of the control program. For the table
    // of 17 only the count is raised; no items are filled in.
    struct Row {
        const char* name;
        int kind;
        int items;
    };
    for (const Row r : {Row{"none", 0, 0}, Row{"event", WDDB_OPT_EVENT, 0}, Row{"trigger", WDDB_OPT_TRIGGER, 0},
                        Row{"table of 17", WDDB_OPT_TABLE, 17}}) {
        SCOPED_TRACE(r.name);
        results.clear();
        rig.Line.Sent.clear();
        target.WRITE.CTRL[0].iOptions = r.kind;
        target.WRITE.CTRL[0].TABLE.NumOfItem = r.items;
        // The action that sends a control program on its own has to refuse the same programs as
        // the recording, so both run against each row.
        TVLControlWDB ctrl;
        rig.Attach(ctrl);
        ctrl.SetTarget(&target);
        ctrl.OnActionError = [this](TVLAction*, int step, int info) {
            results.push_back("error " + std::to_string(step) + " " + std::to_string(info));
        };
        rec.Start();
        ctrl.Start();
        // ctrl lives for one round only, so it is taken off the link before it goes out of scope.
        rig.Link.Remove(ctrl);
        const std::string refused = "error 0 " + std::to_string(WDB_INFO_REFUSED);
        // One entry comes from rec, through the handler set in SetUp, and one from ctrl. Step 0
        // means that neither had got as far as a request.
        EXPECT_EQ(results, (std::vector<std::string>{refused, refused}));
        EXPECT_TRUE(rig.Line.Sent.empty());
    }
}

TEST_F(RecordWDB, ClearingTheLevelParameterWritesOnlyPortsWithAPressureSensor)
{
    Ports(2);
    target.PB[1].SEN[1].SensorID = 16;  // pressure, the second channel of port 1
    rec.SetClearTOCx(true);
    rec.Start();
    AckAll();
    EXPECT_EQ(results, std::vector<std::string>{"ok"});
    // Port 0 has only temperature channels and gets no request. Port 1 gets a single one, for its
    // channel 1.
    ASSERT_EQ(rig.Requests(WDCB_SENOPTION_WRITE_PB), 1);
    const QByteArray opt = rig.Last().Payload;
    ASSERT_EQ(rig.Last().Command, WDCB_SENOPTION_WRITE_PB);
    // Port, sensor, the user word and the flag take 5 bytes, and 11 zero bytes fill up the 16.
    ASSERT_EQ(opt.size(), 16);
    EXPECT_EQ(uint8_t(opt[0]), 1);  // port
    EXPECT_EQ(uint8_t(opt[1]), 1);  // sensor
    EXPECT_EQ(GetLE16(opt, 2), USER_AB);
    EXPECT_EQ(uint8_t(opt[4]), WDBB_PARAM_NORM_DEFINED);
    EXPECT_EQ(opt.mid(5), QByteArray(11, '\0'));
}

TEST_F(RecordWDB, ClearingThePortsWritesEveryPortWithTheDefaultDensity)
{
    Ports(3);
    rec.SetClearPBx(true);
    rec.Start();
    AckAll();
    EXPECT_EQ(results, std::vector<std::string>{"ok"});
    std::vector<int> ports;
    for (const TSent& s : rig.Line.Sent)
        if (s.Command == WDCB_PRBOPTION_WRITE_PB) {
            // The layout adds up to 34 bytes: a 4-byte head, 10 zero bytes, the density at 14 to
            // 17, and 16 zero bytes from 18.
            ASSERT_EQ(s.Payload.size(), 34);
            ports.push_back(uint8_t(s.Payload[0]));
            EXPECT_EQ(GetLE32(s.Payload, 14), 999800u);
            EXPECT_EQ(s.Payload.mid(4, 10), QByteArray(10, '\0'));
            EXPECT_EQ(s.Payload.mid(18), QByteArray(16, '\0'));
        }
    // One request per port, in rising order, whatever sensors the port has.
    EXPECT_EQ(ports, (std::vector<int>{0, 1, 2}));
}

// Once the recording runs, programming it again would drop what it stored: a failed
// clearing request is repeated for its own port.
TEST_F(RecordWDB, AFailedClearingRequestRepeatsItsPortNotTheRecording)
{
    Ports(2);
    rec.SetClearPBx(true);
    // A credit of 2 allows one failure to be repeated; the second one ends the action.
    rec.Credit = 2;
    rec.Start();
    // Runs the action up to the first clearing request and leaves that one unanswered, so the
    // time-out below hits port 0 after the recording was started.
    for (int guard = 0; guard < 100 && rig.Last().Command != WDCB_PRBOPTION_WRITE_PB; ++guard)
        if (!rig.Pause())
            rig.Ack();
    ASSERT_EQ(uint8_t(rig.Last().Payload[0]), 0);
    rig.Timeout();
    ASSERT_EQ(rig.Last().Command, WDCB_PRBOPTION_WRITE_PB);
    EXPECT_EQ(uint8_t(rig.Last().Payload[0]), 0);
    AckAll();
    EXPECT_EQ(results, std::vector<std::string>{"ok"});
    EXPECT_EQ(rig.Requests(WDCB_RECDATA_WRITE), 1);
    // Port 0 was written twice and port 1 once.
    EXPECT_EQ(rig.Requests(WDCB_PRBOPTION_WRITE_PB), 3);
}

TEST_F(RecordWDB, AFailedProgrammingRequestStartsOverFromTheRecordProgram)
{
    rec.Credit = 2;
    rec.Start();
    // The ACK completes the record program, and the control program goes out only after the pause
    // that follows.
    rig.Ack();
    rig.Pause();
    ASSERT_EQ(rig.Last().Command, WDCB_RECDATA_CTRL_WRITE);
    rig.Nak();
    // Before the start nothing is being recorded yet, so the retry goes back to the first request
    // and not just to the one refused.
    EXPECT_EQ(rig.Last().Command, WDCB_RECDATA_WRITE);
    rig.Nak();
    // The second NAK uses up the credit of 2. The error names step 1, the record program, with
    // info 0.
    EXPECT_EQ(results, std::vector<std::string>{"error 1 0"});
}

// A refusal by the logger is a cancel and silence is an error, so a caller can tell the two apart.
// Each row has its own rig and action, and nothing carries over from the row before.
TEST(ControlWDB, TheLoggersAnswerDecidesTheEvent)
{
    struct Row {
        const char* name;
        int answer;  // ACTRES_ code
        std::string result;
    };
    for (const Row& r : {Row{"ack", ACTRES_ACK, "ok"}, Row{"nak", ACTRES_NAK, "cancel"},
                         Row{"time-out", ACTRES_TIMEOUT, "error"}}) {
        SCOPED_TRACE(r.name);
        TRig rig;
        TVLTarget_WDLV2 target;
        target.WRITE.CTRL[0].iOptions = WDDB_OPT_DELTA;
        target.WRITE.CTRL[0].DELTA = 60;
        TVLControlWDB ctrl;
        rig.Attach(ctrl);
        ctrl.SetTarget(&target);
        ctrl.SetUser("AB");
        // Stays empty if no event is raised, which matches none of the rows.
        std::string result;
        ctrl.OnActionOK = [&](TVLAction*, int, int) { result = "ok"; };
        ctrl.OnActionCancel = [&](TVLAction*, int, int) { result = "cancel"; };
        ctrl.OnActionError = [&](TVLAction*, int, int) { result = "error"; };
        ctrl.Start();
        ASSERT_EQ(rig.Last().Command, WDCB_RECDATA_CTRL_WRITE);
        EXPECT_EQ(rig.Timer.Interval(), 3000);
        EXPECT_EQ(GetLE32(rig.Last().Payload, 28), 60u);
        if (r.answer == ACTRES_ACK)
            rig.Ack();
        else if (r.answer == ACTRES_NAK)
            rig.Nak();
        else
            rig.Timeout();
        EXPECT_EQ(result, r.result);
    }
}
