// The service tick: elapsed time across midnight, serial KISS input taken as
// soon as a frame is complete, and the re-entry guard.
#include "link/service_tick.h"

#include <gtest/gtest.h>

#include "link/kiss_framing.h"
#include "support/ax25_frames.h"
#include "support/test_station.h"

namespace {

TEST(ElapsedSeconds, WrapsAtMidnight) {
    struct Row {
        float start, now, elapsed;
    };
    for (const Row r : {Row{10, 15, 5}, Row{5, 5, 0}, Row{86399, 1, 2}, Row{86398, 0.5f, 2.5f}})
        EXPECT_FLOAT_EQ(ElapsedSeconds(r.start, r.now), r.elapsed) << r.start << " -> " << r.now;
}

class SerialTick : public testing::Test {
  protected:
    void SetUp() override {
        t.s.links.transport = Transport::Serial;
        t.s.serialLink.Mode = "KISS";
        t.carrier.serial = true;
    }
    TestStation t;
    const Bytes frame = Kiss(Ax25("CQ", "Q1AB", Marking::Command, 0x03, 0xF0, "hello"));
};

TEST_F(SerialTick, ProcessesAFrameAtTheTickItsLastByteArrivesAndNotBefore) {
    t.carrier.serialInput.assign(frame.begin(), frame.begin() + 10);
    t.RunFor(0.3);
    EXPECT_TRUE(t.out.Of("monitor").empty()) << "the frame is not complete yet";
    t.carrier.serialInput.assign(frame.begin() + 10, frame.end());
    t.RunFor(0.1);
    EXPECT_EQ(t.out.Of("monitor"), std::vector<std::string>{"Q1AB > CQ [UI] hello"});
}

TEST_F(SerialTick, ClearsStrayBytesAfterAQuietTick) {
    t.carrier.serialInput = {0x41, 0x42, 0x43};
    t.RunFor(0.1);
    EXPECT_EQ(t.s.links.kiss.KissRxCount, 3);
    t.RunFor(0.1);
    EXPECT_EQ(t.s.links.kiss.KissRxCount, 0);
}

// A TNC passing on a busy channel never pauses for a whole tick: every tick
// brings the next `chunk` bytes of one long run of frames. Each frame is
// handed on, once and in order, and the buffer holds no more than what is
// still open.
TEST_F(SerialTick, StreamWithoutQuietTicksIsDeliveredInFullWithinBoundedMemory) {
    Bytes stream;
    std::vector<std::string> lines;
    for (int i = 0; i < 100; ++i) {
        const std::string text = "frame " + std::to_string(i);
        const Bytes one = Kiss(Ax25("CQ", "Q1AB", Marking::Command, 0x03, 0xF0, text));
        stream.insert(stream.end(), one.begin(), one.end());
        lines.push_back("Q1AB > CQ [UI] " + text);
    }
    for (const std::size_t chunk : {7u, 37u, 500u}) {
        TestStation serial;
        serial.s.links.transport = Transport::Serial;
        serial.s.serialLink.Mode = "KISS";
        serial.carrier.serial = true;
        for (std::size_t at = 0; at < stream.size(); at += chunk) {
            const auto end = stream.begin() + std::min(stream.size(), at + chunk);
            serial.carrier.serialInput.assign(stream.begin() + at, end);
            serial.RunFor(0.1);
            EXPECT_LE(serial.s.links.kiss.KissRxCount, 64) << "chunk " << chunk << " at " << at;
        }
        EXPECT_EQ(serial.out.Of("monitor"), lines) << "chunk " << chunk;
        EXPECT_EQ(serial.s.links.kiss.KissRxBuffer.size(), 8193u) << "chunk " << chunk;
    }
}

TEST_F(SerialTick, LeavesThePortAloneInPlainTextMode) {
    t.s.serialLink.Mode = "NORMAL";
    t.carrier.serialInput = frame;
    t.RunFor(0.5);
    EXPECT_EQ(t.carrier.serialInput, frame);
    EXPECT_EQ(t.s.links.kiss.KissRxCount, 0);
}

TEST_F(SerialTick, WaitsWhileAnotherPassHoldsTheBuffer) {
    t.carrier.serialInput = frame;
    t.s.links.Processing = true;
    t.RunFor(0.5);
    EXPECT_TRUE(t.out.Of("monitor").empty());
    t.s.links.Processing = false;
    t.RunFor(0.1);
    EXPECT_EQ(t.out.Of("monitor").size(), 1u);
}

}  // namespace
