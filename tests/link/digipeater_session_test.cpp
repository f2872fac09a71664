// A connection through digipeaters, frame by frame: every frame we send
// carries the path (ours when we call, the caller's reversed when called),
// and a frame of the remote acts only in the copy the last digipeater sends.
// The station is N0CALL; the remote Q1AB.
#include <gtest/gtest.h>

#include <functional>

#include "link/connection.h"
#include "link/information_transfer.h"
#include "support/ax25_frames.h"
#include "support/hex.h"
#include "support/test_station.h"

namespace {

constexpr auto Cmd = Marking::Command;
constexpr auto Rsp = Marking::Response;

// A frame of Q1AB through its path, and one of ours to it (hex).
Bytes FromRemote(Marking m, std::uint8_t control, const std::vector<std::string>& path,
                 const std::string& info = {}) {
    // Without info the frame ends at its control byte; with it, a PID of F0 precedes the text. Via
    // then writes the given path into the address field.
    const Bytes f = info.empty() ? Ax25("N0CALL", "Q1AB", m, control)
                                 : Ax25("N0CALL", "Q1AB", m, control, 0xF0, info);
    return Via(f, path);
}
std::string ToRemote(Marking m, std::uint8_t control, const std::vector<std::string>& path,
                     const std::string& info = {}) {
    // The callsigns are swapped relative to FromRemote, and the frame is returned as hex to
    // compare with Sent().
    const Bytes f = info.empty() ? Ax25("Q1AB", "N0CALL", m, control)
                                 : Ax25("Q1AB", "N0CALL", m, control, 0xF0, info);
    return ToHex(Via(f, path));
}

// A step is either a heard frame or, when heard is empty, an operator action named by what,
// followed by the frames we must have sent and whether the link must be up.
struct Step {
    const char* what;
    Bytes heard;                    // empty: the operator's step below
    std::vector<std::string> sent;  // our frames in answer
    bool connected;
};

void Play(TestStation& t, const std::vector<Step>& steps,
          const std::function<void(const char*)>& operatorStep) {
    for (const auto& step : steps) {
        SCOPED_TRACE(step.what);
        if (step.heard.empty())
            operatorStep(step.what);
        else
            t.Receive(step.heard);
        // Checking after every step means a frame that must be ignored shows up as an empty sent
        // list and an unchanged connected flag.
        EXPECT_EQ(t.Sent(), step.sent);
        EXPECT_EQ(t.s.link(0).SessionActive, step.connected);
    }
}

// Only the names send and disconnect act; any other name does nothing.
void Operator(TestStation& t, const char* what) {
    const std::string step = what;
    if (step == "send") {
        QueueTxText(t.s.links, t.s.link(0), "hi\r");
        ServiceTxQueue(t.s.links, t.s.link(0));
    } else if (step == "disconnect") {
        DisconnectTerminal(t.s.links, t.s.link(0));
    }
}

TEST(DigipeaterSession, CalledThroughTwoAnswersAlongTheReversedPath) {
    TestStation t;
    // Our answers go back along the caller's path in reverse order.
    const std::vector<std::string> back{"DIGI2", "DIGI1"};
    // Each frame of Q1AB comes twice: heard directly, and from the last digipeater with every path
    // entry starred. Only the starred copy may change state or draw an answer. After the text our
    // RR 0x21 carries N(R) 1, our I-frame 0x20 has N(S) 0 and N(R) 1, and the link drops only at
    // the starred UA after our DISC.
    Play(
        t,
        {
            {"sabm heard directly", FromRemote(Cmd, 0x3F, {"DIGI1", "DIGI2"}), {}, false},
            {"sabm from the first digipeater",
             FromRemote(Cmd, 0x3F, {"DIGI1*", "DIGI2"}),
             {},
             false},
            {"sabm from the last digipeater",
             FromRemote(Cmd, 0x3F, {"DIGI1*", "DIGI2*"}),
             {ToRemote(Rsp, 0x73, back)},
             true},
            {"text heard directly", FromRemote(Cmd, 0x00, {"DIGI1", "DIGI2"}, "hello\r"), {}, true},
            {"text from the last digipeater",
             FromRemote(Cmd, 0x00, {"DIGI1*", "DIGI2*"}, "hello\r"),
             {ToRemote(Cmd, 0x21, back)},
             true},
            {"send", {}, {ToRemote(Cmd, 0x20, back, "hi\r")}, true},
            {"rr from the last digipeater", FromRemote(Rsp, 0x21, {"DIGI1*", "DIGI2*"}), {}, true},
            {"disconnect", {}, {ToRemote(Cmd, 0x53, back)}, true},
            {"ua heard directly", FromRemote(Rsp, 0x73, {"DIGI1", "DIGI2"}), {}, true},
            {"ua from the last digipeater", FromRemote(Rsp, 0x73, {"DIGI1*", "DIGI2*"}), {}, false},
        },
        [&](const char* what) { Operator(t, what); });
    // The text is shown once, from the starred copy only.
    EXPECT_EQ(t.out.All("received"), "hello\r\n");
}

TEST(DigipeaterSession, CallingThroughOneCarriesThePathInEveryFrame) {
    TestStation t;
    // Our own path is used unreversed in every frame we send.
    const std::vector<std::string> path{"RELAY-3"};
    t.s.link(0).RemoteCallsign = "Q1AB";
    t.s.link(0).DigipeaterPath = path;
    // The SABM goes out along the path at once, before any step is played.
    ConnectToRemote(t.s.links, t.s.link(0));
    EXPECT_EQ(t.Sent(), std::vector<std::string>{ToRemote(Cmd, 0x3F, path)});
    // The unstarred UA leaves the link down. After our I-frame 0x00 (N(S) 0, N(R) 0), the remote's
    // RR poll 0x31 with N(R) 1 draws RR with F and N(R) 0, since nothing was received from it.
    Play(t,
         {
             {"ua heard directly", FromRemote(Rsp, 0x73, {"RELAY-3"}), {}, false},
             {"ua from the digipeater", FromRemote(Rsp, 0x73, {"RELAY-3*"}), {}, true},
             {"send", {}, {ToRemote(Cmd, 0x00, path, "hi\r")}, true},
             {"rr poll from the digipeater",
              FromRemote(Cmd, 0x31, {"RELAY-3*"}),
              {ToRemote(Rsp, 0x11, path)},
              true},
         },
         [&](const char* what) { Operator(t, what); });
    // Connection is reported once, when the starred UA arrives.
    EXPECT_EQ(t.out.All("converse"), "\r\n*** Connected to Q1AB\r\n");
}

}  // namespace
