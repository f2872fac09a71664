// DMs to one source (callsign and SSID) go at most once a second, whatever
// they refuse, on the monotonic clock across its fold at the day's end. The
// station is N0CALL with one channel, connected to Q1AB, so other callers get DM.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "link/ax25_codec.h"
#include "support/ax25_frames.h"
#include "support/hex.h"
#include "support/test_station.h"

namespace {

struct PacedCall {
    const char* what;
    double at;  // seconds after the first, in binary fractions a float holds exactly
    const char* from;
    std::uint8_t control;
    bool dm;
};

void Play(double start, const std::vector<PacedCall>& calls) {
    TestStation t;
    t.Connect("Q1AB");
    for (const PacedCall& call : calls) {
        SCOPED_TRACE(call.what);
        t.SetTime(start + call.at);
        t.Receive(Ax25("N0CALL", call.from, Marking::Command, call.control));
        const std::vector<std::string> dm{
            ToHex(Ax25(call.from, "N0CALL", Marking::Response, kDM | kPollFinal))};
        EXPECT_EQ(t.Sent(), call.dm ? dm : std::vector<std::string>{});
    }
    EXPECT_TRUE(t.s.link(0).SessionActive);
}

constexpr std::uint8_t kSabmP = kSABM | kPollFinal, kSabmeP = kSABME | kPollFinal;

TEST(DmPacing, OneDmASecondToEachSource) {
    Play(12 * 3600, {
                        {"the first refusal", 0.0, "Q2CD", kSabmP, true},
                        {"again within the second", 0.5, "Q2CD", kSabmP, false},
                        {"a SABME within the second", 0.75, "Q2CD", kSabmeP, false},
                        {"another SSID is another source", 0.75, "Q2CD-1", kSabmP, true},
                        {"a second after the first", 1.0, "Q2CD", kSabmP, true},
                        {"a burst of calls", 1.25, "Q2CD", kSabmP, false},
                        {"the other SSID after its second", 1.75, "Q2CD-1", kSabmeP, true},
                        {"the burst's source after its second", 2.0, "Q2CD", kSabmP, true},
                    });
}

TEST(DmPacing, TheSecondRunsOnAcrossTheDaysEnd) {
    Play(86399.5, {
                      {"before the fold", 0.0, "Q2CD", kSabmP, true},
                      {"after the fold, within the second", 0.5, "Q2CD", kSabmP, false},
                      {"after the fold, a second on", 1.0, "Q2CD", kSabmP, true},
                  });
}

}  // namespace
