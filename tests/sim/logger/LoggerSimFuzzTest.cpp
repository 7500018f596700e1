// Random and truncated requests of every command in every firmware generation: the
// simulator answers each with a packet, ACK or NAK and never reads past a request
// (the sanitizer build proves it).
#include <gtest/gtest.h>

#include <random>

#include "LoggerSimDevice.h"
#include "LoggerSimTestUtil.h"

using namespace LoggerSim;

TEST(LoggerSimFuzz, RandomAndTruncatedRequests)
{
    std::mt19937 rng(23);
    for (const char* version : {"V2.05.03", "V2.15.00", "V3.01.07"}) {
        TDevice dev;
        dev.Model.Profile = ProfileForVersion(version);
        for (int cmd = 0; cmd < 256; ++cmd) {
            for (int run = 0; run < 12; ++run) {
                const int len = run < 4 ? run : int(rng() % (run % 3 == 0 ? 700 : 48));
                QByteArray payload;
                for (int i = 0; i < len; ++i)
                    payload.append(char(rng() % 5 == 0 ? rng() % 4 : rng()));
                const TDelivery d = dev.Handle(LoggerSimTest::Request(uint8_t(cmd), payload));
                ASSERT_FALSE(d.Bytes.isEmpty()) << version << " " << cmd;
                if (d.Answer.Kind == TAnswer::TKind::Packet) {
                    EXPECT_EQ(d.Answer.Command, cmd);
                }
            }
            dev.Advance(int64_t(rng() % 5000));
        }
        // Whatever the random writes did, the logger still answers its identity.
        EXPECT_EQ(dev.Answer(WDCB_GET_ID).Kind, TAnswer::TKind::Packet);
    }
}
