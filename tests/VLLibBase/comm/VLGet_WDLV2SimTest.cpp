// The decoders against the replies of the simulated logger, which lays them out by
// itself: each request is built by the product's builders, answered by the simulator,
// framed on the line and collected by the receive detector, then decoded.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "LoggerSim.h"
#include "VLDecl.h"
#include "VLDetect.h"
#include "VLGet_WDLV2.h"
#include "VLMake_WDLV2.h"

namespace {

// Drives the packet decoders with answers from a simulated logger instead of hand-written bytes. A
// test edits the simulator's model, calls Ask with a builder, and hands the packet it gets back to
// a decoder that writes into fTarget; the expectations then compare fTarget with the edited model.
// Ask returns the one shared receive packet, so a reply has to be decoded before the next Ask
// overwrites it. Most tests call Identify first, because the channel counts and capabilities it
// stores belong to the later queries.
class WDLSimReplies : public ::testing::Test {
protected:
    // Both packets work with a checksum, so the detector judges the simulator's line with
    // checksums on. The four callbacks reduce the detector's outcome to fGot. An error sets
    // pkNone, which Ask treats just like a line on which nothing was recognised.
    WDLSimReplies()
    {
        fSend->SetSTXByte(STX);
        fSend->SetUseChecksum(true);
        fRecv->SetUseChecksum(true);
        fDetect.SetReceivePkt(fRecv.get());
        fDetect.OnRsComPkt = [this](TVLDetect*) { fGot = TVLPktType::pkData; };
        fDetect.OnRsComACK = [this](TVLDetect*) { fGot = TVLPktType::pkAck; };
        fDetect.OnRsComNAK = [this](TVLDetect*) { fGot = TVLPktType::pkNak; };
        fDetect.OnRsComErr = [this](TVLDetect*) { fGot = TVLPktType::pkNone; };
    }

    // Sends the request the builder makes and returns the packet the detector collected
    // from the simulator's answer; nullptr unless a data packet arrived.
    const TVLPktIN* Ask(const std::function<void(TVLPktOUT&)>& ABuild)
    {
        ABuild(*fSend);
        // The simulator is given the command and the bare payload, not the framed request: the
        // payload starts at iOffset and is iSizeUse bytes long. The QByteArray is a copy, so it
        // does not depend on fSend afterwards.
        const QByteArray payload(reinterpret_cast<const char*>(fSend->Data + fSend->iOffset),
                                 qsizetype(fSend->iSizeUse));
        const QByteArray line = fSim.AnswerBytes(fSend->GetCommand(), payload);
        // The packet and fGot are both reset before detection. Without the second reset, an answer
        // that triggers no callback would leave the pkData of the previous request standing, and
        // Ask would return a packet that never arrived.
        fRecv->Clear();
        fGot = TVLPktType::pkNone;
        fDetect.Detect(reinterpret_cast<const uint8_t*>(line.constData()), int(line.size()));
        return fGot == TVLPktType::pkData ? fRecv.get() : nullptr;
    }

    // The query's common start: identity and version.
    void Identify()
    {
        // The ASSERT macros return from the function they stand in, which is why this helper
        // returns void. The identity is decoded before the version is requested, since id and v
        // point to the same receive packet.
        const TVLPktIN* id = Ask([](TVLPktOUT& p) { MakeWDBCmd(p, WDCB_GET_ID); });
        ASSERT_NE(id, nullptr);
        ASSERT_TRUE(GetWDBId(*id, *fTarget));
        const TVLPktIN* v = Ask([](TVLPktOUT& p) { MakeWDBCmd(p, WDCB_VERSION); });
        ASSERT_NE(v, nullptr);
        ASSERT_TRUE(GetWDBVersion(*v, *fTarget));
    }

    // The fixture owns both ends of the exchange. fDetect keeps a raw pointer to the packet in
    // fRecv, so it is declared after fRecv and is therefore destroyed before it.
    LoggerSim::TLoggerSim fSim;
    std::unique_ptr<TVLTarget_WDLV2> fTarget = std::make_unique<TVLTarget_WDLV2>();
    std::unique_ptr<TVLPktOUT> fSend = std::make_unique<TVLPktOUT>();
    std::unique_ptr<TVLPktIN> fRecv = std::make_unique<TVLPktIN>();
    TVLDetect fDetect;
    TVLPktType fGot = TVLPktType::pkNone;
};

}  // namespace

TEST_F(WDLSimReplies, Identity)
{
    Identify();
    EXPECT_EQ(fTarget->MAIN.iTypeID, 58);
    EXPECT_EQ(fTarget->MAIN.iSerialID, 4711);
    EXPECT_EQ(fTarget->MAIN.sNameID, "WDL-SIM");
    EXPECT_EQ(fTarget->MAIN.i64WinConID, 0x0123456789ABCDEFLL);
    EXPECT_EQ(fTarget->MAIN.iNumOfAI, 4);
    EXPECT_EQ(fTarget->MAIN.iNumOfDI, 4);
    EXPECT_EQ(fTarget->MAIN.iNumOfPB, 4);
}

// A version reply of 84 bytes carries packet sizes and folders, one of 83 does not; the
// capabilities follow the version.
TEST_F(WDLSimReplies, VersionOf83And84Bytes)
{
    // One case: the version and reply size set in the simulator, then the three capabilities
    // expected from them. The output capabilities have no column because they are expected to
    // equal v3.
    struct Row {
        const char* version;
        int size;
        bool xl, fsp, v3;
    };
    // V2.15.00 appears with both sizes, so the pair differs in nothing but the length: the flags
    // must stay the same while the packet size and folder change.
    const Row rows[] = {{"V2.05.03", 83, false, false, false},
                        {"V2.15.00", 83, true, true, false},
                        {"V2.15.00", 84, true, true, false},
                        {"V3.00.00", 84, true, true, true}};
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.version) + " " + std::to_string(row.size));
        // The profile is assigned first because that replaces it whole; the reply size and packet
        // size set before it would be lost. The packet size, root folder and output count are set
        // for every row, so a row that expects 1000, "wdl\\" or 0 outputs shows that the decoder
        // did not take them, not that the simulator had none.
        fSim.Edit([&](LoggerSim::TModel& m) {
            m.Profile = LoggerSim::ProfileForVersion(row.version);
            m.Profile.VersionReplySize = row.size;
            m.Profile.MaxWDLtoPCPktSize = 4096;
            m.FolderRoot = "root\\";
            m.NumAO = 2;
        });
        // One target serves all rows, so it is initialised again before each; values from the
        // previous row must not pass for decoded ones.
        fTarget->InitWDL();
        const TVLPktIN* v = Ask([](TVLPktOUT& p) { MakeWDBCmd(p, WDCB_VERSION); });
        ASSERT_NE(v, nullptr);
        EXPECT_EQ(v->iSizeUse, quint32(row.size));
        ASSERT_TRUE(GetWDBVersion(*v, *fTarget));
        const TMainWDL& m = fTarget->MAIN;
        EXPECT_EQ(m.sVersion, row.version);
        EXPECT_EQ(m.bCanDoXL, row.xl);
        EXPECT_EQ(m.bCanDoFSP, row.fsp);
        EXPECT_EQ(m.bV3xx, row.v3);
        EXPECT_EQ(m.bCanDoAO, row.v3);
        EXPECT_EQ(m.bCanDoDO, row.v3);
        // The simulator has two analog outputs in every row, but only a third generation version
        // makes the decoder take the count.
        EXPECT_EQ(m.iNumOfAO, row.v3 ? 2 : 0);
        EXPECT_EQ(m.iMaxWDLtoPCPktSize, row.size == 84 ? 4096 : 1000);
        EXPECT_EQ(m.sROOT, row.size == 84 ? "root\\" : "wdl\\");
    }
}

TEST_F(WDLSimReplies, RecordProgramActiveAndMaximum)
{
    // Covers the special values: no active program is -1 in the model, and a maximum of 0 is
    // expected back as 16. MaskAI 0x3 has bits 0 and 1 set, so input 1 is recorded and input 2 is
    // not. ComputeLayout comes last because it works from the model as it stands, and the record
    // size checked below has to match the final mask.
    fSim.Edit([](LoggerSim::TModel& m) {
        m.RecStatus = LoggerSim::WDDB_REC_PROGRAMMED;
        m.ActiveCtrl = -1;
        m.Rec.MaxCtrl = 0;
        m.Rec.Name = "MESSUNG";
        m.Rec.MaskAI = 0x3;
        m.Rec.Ctrl.resize(2);
        m.Layout = LoggerSim::ComputeLayout(m);
    });
    Identify();
    const TVLPktIN* r = Ask([](TVLPktOUT& p) { MakeWDBCmd(p, WDCB_RECDATA_READ); });
    ASSERT_NE(r, nullptr);
    ASSERT_TRUE(GetWDBRecData(*r, *fTarget));
    EXPECT_EQ(fTarget->READ.iActiveCtrl, -1);
    EXPECT_EQ(fTarget->READ.MaxCtrl, 16);
    EXPECT_EQ(fTarget->READ.iNumOfCtrl, 2);
    EXPECT_EQ(fTarget->READ.Name, "MESSUNG");
    EXPECT_TRUE(fTarget->AI[1].IsRec);
    EXPECT_FALSE(fTarget->AI[2].IsRec);
    EXPECT_EQ(fTarget->READ.iRecSizeWithT, fSim.Model().Layout.SizeWithT);

    // Ordinary values now replace the special ones: 1 and 8 must come through unchanged. The
    // request is the same as before, but the reply goes to the decoder that takes only the counts.
    fSim.Edit([](LoggerSim::TModel& m) {
        m.ActiveCtrl = 1;
        m.Rec.MaxCtrl = 8;
    });
    r = Ask([](TVLPktOUT& p) { MakeWDBCmd(p, WDCB_RECDATA_READ); });
    ASSERT_NE(r, nullptr);
    ASSERT_TRUE(GetWDBRecDataCounts(*r, *fTarget));
    EXPECT_EQ(fTarget->READ.iActiveCtrl, 1);
    EXPECT_EQ(fTarget->READ.MaxCtrl, 8);
}

// A probe of 9 sensors is more than a port holds: its sensor list initialises no
// sensor, and its port status gives the probe without them.
TEST_F(WDLSimReplies, PortWithNineSensors)
{
    fSim.Edit([](LoggerSim::TModel& m) { m.PB[0].Probe = LoggerSim::MakeProbe(20, 1234, 9); });
    Identify();
    // A marker that no reply contains. The list is accepted, yet the 99 must survive, which tells
    // a reply that was taken but left unused from one that wrote its first sensor.
    fTarget->PB[0].SEN[0].SensorID = 99;
    const TVLPktIN* list = Ask([](TVLPktOUT& p) { MakeWDBCmdParamChn(p, WDCB_SENDATA_PB, 0); });
    ASSERT_NE(list, nullptr);
    EXPECT_TRUE(GetWDBSenDataPB(*list, *fTarget, 0));
    EXPECT_EQ(fTarget->PB[0].SEN[0].SensorID, 99);
    const TVLPktIN* status = Ask([](TVLPktOUT& p) { MakeWDBCmdParamChn(p, WDCB_STATUS_PB, 0); });
    ASSERT_NE(status, nullptr);
    EXPECT_TRUE(GetWDBStatusPB(*status, *fTarget, 0));
    // No earlier reply has given this port a sensor count, so it is still 0, while the serial
    // number of the nine-sensor probe is stored.
    EXPECT_EQ(fTarget->PB[0].NumOfSen, 0);
    EXPECT_EQ(fTarget->PB[0].iSerialID, 1234);

    // Port 2 has the demo probe of three sensors.
    list = Ask([](TVLPktOUT& p) { MakeWDBCmdParamChn(p, WDCB_SENDATA_PB, 2); });
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(GetWDBSenDataPB(*list, *fTarget, 2));
    EXPECT_EQ(fTarget->PB[2].SEN[2].Group, WDL_GROUP_PB);
    // GroupIdx is the port and GroupSubIdx the sensor's position on it. Both are 2 here because
    // the third sensor of port 2 is examined.
    EXPECT_EQ(fTarget->PB[2].SEN[2].GroupIdx, 2);
    EXPECT_EQ(fTarget->PB[2].SEN[2].GroupSubIdx, 2);
}

TEST_F(WDLSimReplies, ColourReplyOf50Bytes)
{
    // An element takes 24 bytes, six colours of four bytes each, so 50 bytes are two elements and
    // two bytes of a third. Offset 24 + 20 is the sixth colour of element 1, its ColorHeader.
    // Offset 48 is where element 2 begins, and its 0x33 must not reach the model.
    fSim.Edit([](LoggerSim::TModel& m) {
        QByteArray colours(50, '\0');
        colours[0] = 0x11;
        colours[24 + 20] = 0x22;
        colours[48] = 0x33;
        m.DesktopColor[3] = colours;
    });
    Identify();
    // Clearing the tab first gives every element known colours, so an element the reply does not
    // fill can be recognised afterwards.
    fTarget->DESK.ClearTab(3);
    const TVLPktIN* r = Ask([](TVLPktOUT& p) { MakeWDBDesktopColorRead(p, 3); });
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->iSizeUse, 50u);
    ASSERT_TRUE(GetWDBDesktopColor(*r, *fTarget, 3));
    const auto& items = fTarget->DESK.Tabs[3].Items;
    EXPECT_EQ(items[0].ColorBG, 0x11);
    EXPECT_EQ(items[1].ColorHeader, 0x22);
    // The third element did not arrive whole and keeps the cleared tab's colours.
    EXPECT_EQ(items[2].ColorBG, 0x80FF);
}

TEST_F(WDLSimReplies, OverviewAndGraph)
{
    Identify();
    // The model is not edited in this test: the visible tab, its two elements and the two graph
    // entries are what the simulator holds from the start.
    const TVLPktIN* main = Ask([](TVLPktOUT& p) { MakeWDBCmd(p, WDCB_DESKTOPMAIN_READ); });
    ASSERT_NE(main, nullptr);
    ASSERT_TRUE(GetWDBDesktopMain(*main, *fTarget));
    EXPECT_TRUE(fTarget->DESK.Tabs[0].IsVisible);
    const TVLPktIN* tab = Ask([](TVLPktOUT& p) { MakeWDBDesktopRead(p, 0); });
    ASSERT_NE(tab, nullptr);
    ASSERT_TRUE(GetWDBDesktop(*tab, *fTarget, 0));
    EXPECT_EQ(fTarget->DESK.Tabs[0].NumOfItems, 2);
    const TVLPktIN* graph = Ask([](TVLPktOUT& p) { MakeWDBCmd(p, WDCB_GRAPHIC_READ); });
    ASSERT_NE(graph, nullptr);
    ASSERT_TRUE(GetWDBGraphic(*graph, *fTarget));
    EXPECT_EQ(fTarget->GRAPHIC.InitList().size(), 2u);
}

// The channel path of an older logger, reply by reply.
TEST_F(WDLSimReplies, ChannelPath)
{
    // The values are chosen for their conversions. 70000 does not fit into 16 bits, so the value
    // rules give different results, and a ROK of 1500 in unit 33 becomes 15000 in the base unit, a
    // factor of ten.
    fSim.Edit([](LoggerSim::TModel& m) {
        m.AI[1].Alias = "PUMPE";
        m.AI[1].AliasMin = -0.5;
        m.AI[1].AliasMax = 0.0625;
        m.AI[1].Value = 70000;
        m.DI[2].State = true;
        m.DI[2].AliasOn = "EIN";
        m.PB[0].ROKUnit = 33;
        m.PB[0].ROK = 1500;
        m.PB[0].Name = "NORD";
        m.Modem.PIN = "2468";
        m.Modem.UsePIN = true;
    });
    Identify();
    const TVLPktIN* r = Ask([](TVLPktOUT& p) { MakeWDBCmdParamChn(p, WDCB_SENDATA_AI, 1); });
    ASSERT_NE(r, nullptr);
    ASSERT_TRUE(GetWDBSenDataAI(*r, *fTarget, 1));
    EXPECT_EQ(fTarget->AI[1].SensorID, 224);
    EXPECT_EQ(fTarget->AI[1].Digits, 20000);
    r = Ask([](TVLPktOUT& p) { MakeWDBCmdParamChn(p, WDCB_SENOPTION_READ_AI, 1); });
    ASSERT_NE(r, nullptr);
    ASSERT_TRUE(GetWDBSenOptionAI(*r, *fTarget, 1));
    EXPECT_EQ(fTarget->AI[1].READ.sAlias, "PUMPE");
    EXPECT_DOUBLE_EQ(fTarget->AI[1].READ.dRangeMin, -0.5);
    EXPECT_EQ(fTarget->AI[1].READ.iLen, 10);
    r = Ask([](TVLPktOUT& p) { MakeWDBCmd(p, WDCB_SENVALUE_AI); });
    ASSERT_NE(r, nullptr);
    // The same reply is decoded twice, which works because no Ask lies between. Whole keeps 70000;
    // Low16 keeps the low word, 70000 - 65536 = 4464.
    ASSERT_TRUE(GetWDBSenValueAI(*r, *fTarget, TWDBValueRule::Whole));
    EXPECT_EQ(fTarget->AI[1].ValueDig, 70000);
    ASSERT_TRUE(GetWDBSenValueAI(*r, *fTarget, TWDBValueRule::Low16));
    EXPECT_EQ(fTarget->AI[1].ValueDig, 4464);

    r = Ask([](TVLPktOUT& p) { MakeWDBCmdParamChn(p, WDCB_SENOPTION_READ_DI, 2); });
    ASSERT_NE(r, nullptr);
    ASSERT_TRUE(GetWDBSenOptionDI(*r, *fTarget, 2));
    EXPECT_EQ(fTarget->DI[2].READ.sAliasON, "EIN");
    r = Ask([](TVLPktOUT& p) { MakeWDBCmd(p, WDCB_SENVALUE_DI); });
    ASSERT_NE(r, nullptr);
    ASSERT_TRUE(GetWDBSenValueDI(*r, *fTarget));
    EXPECT_EQ(fTarget->DI[2].ValueDig, 1);

    r = Ask([](TVLPktOUT& p) { MakeWDBCmdParamChn(p, WDCB_PRBOPTION_READ_PB, 0); });
    ASSERT_NE(r, nullptr);
    ASSERT_TRUE(GetWDBPrbOptionPB(*r, *fTarget, 0));
    EXPECT_EQ(fTarget->PB[0].READ.Name, "NORD");
    EXPECT_DOUBLE_EQ(fTarget->PB[0].READ.ROKInBaseUnit, 15000.0);
    // The port's status is decoded before its sensor list, options and values, so that the port
    // knows it has two sensors by the time replies about single sensors come in.
    r = Ask([](TVLPktOUT& p) { MakeWDBCmdParamChn(p, WDCB_STATUS_PB, 0); });
    ASSERT_NE(r, nullptr);
    ASSERT_TRUE(GetWDBStatusPB(*r, *fTarget, 0));
    EXPECT_EQ(fTarget->PB[0].NumOfSen, 2);
    EXPECT_EQ(fTarget->PB[0].iSerialID, 1001);
    r = Ask([](TVLPktOUT& p) { MakeWDBCmdParamChn(p, WDCB_SENDATA_PB, 0); });
    ASSERT_NE(r, nullptr);
    ASSERT_TRUE(GetWDBSenDataPB(*r, *fTarget, 0));
    r = Ask([](TVLPktOUT& p) { MakeWDBCmdParamChn(p, WDCB_SENOPTION_READ_PB, 0); });
    ASSERT_NE(r, nullptr);
    ASSERT_TRUE(GetWDBSenOptionPB(*r, *fTarget, 0, TWDBRefCopy::DefinedOnly));
    r = Ask([](TVLPktOUT& p) { MakeWDBCmdParamChn(p, WDCB_SENVALUE_PB, 0); });
    ASSERT_NE(r, nullptr);
    ASSERT_TRUE(GetWDBSenValuePB(*r, *fTarget, 0, TWDBValueRule::Limit16));

    r = Ask([](TVLPktOUT& p) { MakeWDBCmd(p, WDCB_MODEM_READ); });
    ASSERT_NE(r, nullptr);
    ASSERT_TRUE(GetWDBModem(*r, *fTarget));
    // The PIN is compared with the model and with the literal, so a simulator and decoder that
    // agreed on a wrong text would still be noticed. The trace is searched for the ASCII codes of
    // the four digits, 32 34 36 38.
    EXPECT_EQ(fTarget->MODEM.sPIN.RevealForPacket(), fSim.Model().Modem.PIN);
    EXPECT_EQ(fTarget->MODEM.sPIN.RevealForPacket(), "2468");
    EXPECT_FALSE(WDB_PktTraceText(*r, WDCB_MODEM_READ).contains(QStringLiteral("32 34 36 38")));
}

// The block path: one reply per channel class.
TEST_F(WDLSimReplies, BlockPath)
{
    // The V2.15.00 profile makes the version decoder set bCanDoXL, which is asserted before the
    // first block request. Input 1 is the only digital input set on, so the input word ends as
    // 0b10.
    fSim.Edit([](LoggerSim::TModel& m) {
        m.Profile = LoggerSim::ProfileForVersion("V2.15.00");
        m.AI[3].Alias = "Q";
        m.DI[1].State = true;
        m.PB[2].GOKUnit = 33;
        m.PB[2].GOK = 500;
    });
    Identify();
    ASSERT_TRUE(fTarget->MAIN.bCanDoXL);
    const TVLPktIN* r = Ask([](TVLPktOUT& p) { MakeWDBCmd(p, WDCB_XL_AI); });
    ASSERT_NE(r, nullptr);
    ASSERT_TRUE(GetWDBXlAI(*r, *fTarget));
    EXPECT_EQ(fTarget->AI[3].READ.sAlias, "Q");
    EXPECT_EQ(fTarget->AI[3].Group, WDL_GROUP_AI);
    r = Ask([](TVLPktOUT& p) { MakeWDBCmd(p, WDCB_XL_DI); });
    ASSERT_NE(r, nullptr);
    ASSERT_TRUE(GetWDBXlDI(*r, *fTarget));
    EXPECT_EQ(fTarget->DI[1].ValueDig, 1);
    EXPECT_EQ(fTarget->DI[0].ValueDig, 0);
    r = Ask([](TVLPktOUT& p) { MakeWDBCmd(p, WDCB_XL_PB); });
    ASSERT_NE(r, nullptr);
    ASSERT_TRUE(GetWDBXlPB(*r, *fTarget));
    EXPECT_EQ(fTarget->PB[0].NumOfSen, 2);
    EXPECT_EQ(fTarget->PB[1].NumOfSen, 0);
    EXPECT_EQ(fTarget->PB[2].NumOfSen, 3);
    EXPECT_EQ(fTarget->PB[2].iSerialID, 1002);
    EXPECT_TRUE(fTarget->PB[2].IsGOKDefined());
    EXPECT_EQ(fTarget->PB[2].SEN[2].GroupSubIdx, 2);
    // The values come last because their reply has no counts of its own: the decoder splits it by
    // the inputs and sensors it already knows, and the probe block has just supplied the sensor
    // counts.
    r = Ask([](TVLPktOUT& p) { MakeWDBCmd(p, WDCB_SENVALUE_ALL); });
    ASSERT_NE(r, nullptr);
    ASSERT_TRUE(GetWDBSenValueAll(*r, *fTarget));
    EXPECT_EQ(fTarget->STATUS.iValueDI, 0b10u);
}

// The third generation: content blocks.
TEST_F(WDLSimReplies, ThirdGenerationPath)
{
    fSim.Edit([](LoggerSim::TModel& m) {
        m.Profile = LoggerSim::ProfileForVersion("V3.01.07");
        m.AI[0].Alias = "ZULAUF";
        m.AI[0].Value = 4321;
        m.DI[3].State = true;
        m.DI[3].Alias = "TOR";
        m.PB[0].Name = "NORD";
        m.PB[0].ROKUnit = 36;
        m.PB[0].ROK = 2;
    });
    Identify();
    ASSERT_TRUE(fTarget->MAIN.bV3xx);
    // One bit per analog input: four inputs give (1 << 4) - 1 = 0xF. The shift needs a count below
    // 32, the width of the operand.
    const quint32 all = (1u << fTarget->MAIN.iNumOfAI) - 1;
    const TVLPktIN* r = Ask([&](TVLPktOUT& p) { MakeWDBKrvCmd(p, WDCB_KRV_READ_AI, all, WDBB_SENSOR_ALL); });
    ASSERT_NE(r, nullptr);
    ASSERT_TRUE(GetWDBKrvReadAIAll(*r, *fTarget));
    EXPECT_EQ(fTarget->AI[0].READ.sAlias, "ZULAUF");
    EXPECT_EQ(fTarget->AI[0].ValueDig, 4321);
    EXPECT_EQ(fTarget->AI[0].RangeMax, 20);
    EXPECT_EQ(fTarget->AI[3].Group, WDL_GROUP_AI);
    r = Ask([&](TVLPktOUT& p) { MakeWDBKrvCmd(p, WDCB_KRV_READ_DI, 0xF, WDBB_SENSOR_ALL); });
    ASSERT_NE(r, nullptr);
    ASSERT_TRUE(GetWDBKrvReadDIAll(*r, *fTarget));
    EXPECT_EQ(fTarget->DI[3].READ.sAlias, "TOR");
    EXPECT_EQ(fTarget->DI[3].ValueDig, 1);
    // These decoders handle a single channel and get its number from the caller, so the builder
    // and the decoder are given the same one: 0 for the analog and 3 for the digital input.
    r = Ask([&](TVLPktOUT& p) { MakeWDBKrvCmd(p, WDCB_KRV_READ_AI, 0, 78); });
    ASSERT_NE(r, nullptr);
    ASSERT_TRUE(GetWDBKrvReadAI(*r, *fTarget, 0));
    r = Ask([&](TVLPktOUT& p) { MakeWDBKrvCmd(p, WDCB_KRV_READ_DI, 3, 66); });
    ASSERT_NE(r, nullptr);
    ASSERT_TRUE(GetWDBKrvReadDI(*r, *fTarget, 3));
    EXPECT_EQ(fTarget->STATUS.iValueDI, 0b1000u);

    // Port 1 is asked for nothing: it keeps what it had, apart from its change bits.
    fTarget->PB[1].iSerialID = 77;
    fTarget->PB[1].ui8ChangeMask = 3;
    // One entry per port. The four entries not listed are zero, so ports 4 to 7 are asked for
    // nothing, just like port 1.
    const std::array<quint8, 8> request{WDBB_SENSOR_LIMNEX_ALL, 0, 0x80 | WDBB_SENSOR_LIMNEX_ALL, WDBB_SENSOR_ALIAS};
    r = Ask([&](TVLPktOUT& p) { MakeKrvReadPB(p, *fTarget, false, request); });
    ASSERT_NE(r, nullptr);
    ASSERT_TRUE(GetWDBKrvReadPB(*r, *fTarget));
    EXPECT_EQ(fTarget->PB[0].NumOfSen, 2);
    EXPECT_EQ(fTarget->PB[0].READ.Name, "NORD");
    // The reference set as 2 in unit 36 is expected in millimetres, 2 * 1000 = 2000, and its unit
    // changes along with the number.
    EXPECT_EQ(fTarget->PB[0].READ.ROK, 2000);
    EXPECT_EQ(fTarget->PB[0].READ.ROKUnit, UNIT_ID_LVL_MM);
    EXPECT_EQ(fTarget->PB[1].iSerialID, 77);
    EXPECT_EQ(fTarget->PB[1].ui8ChangeMask, 0);
    EXPECT_EQ(fTarget->PB[2].NumOfSen, 3);
    // Port 3 has no probe: marked removed.
    EXPECT_TRUE(fTarget->PB[3].IsRemoved());

    r = Ask([](TVLPktOUT& p) { MakeWDBKrvStatus(p, 3, 0); });
    ASSERT_NE(r, nullptr);
    ASSERT_TRUE(GetWDBKrvStatus(*r, *fTarget));
    // The logger's clock is compared with the simulator's own time, as the test sets no time
    // itself.
    EXPECT_EQ(quint32(fTarget->TIME.Actual), fSim.LoggerTime());
    r = Ask([&](TVLPktOUT& p) { MakeWDBKrvValue(p, 7, 1, 1, 1, 0, 0); });
    ASSERT_NE(r, nullptr);
    ASSERT_TRUE(GetWDBKrvValue(*r, *fTarget));
    EXPECT_EQ(fTarget->AI[0].ValueDig, 4321);
}
