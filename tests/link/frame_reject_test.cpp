// FRMR information fields of both moduli: the rejected control field, the
// peer's sequence variables and the reason bits.
#include "link/frame_reject.h"

#include <gtest/gtest.h>

#include "link/ax25_codec.h"
#include "support/hex.h"

namespace {

TEST(FrameReject, Modulo8TellsWhatWasRejectedAndWhy) {
    // A 2.0 station refusing our SABME (P set): V(R) 5, V(S) 3, command, W.
    FrameRejectInformation r;
    ASSERT_TRUE(ParseFrameRejectInformation(Hex("7F A6 01"), r));
    EXPECT_EQ(r.modulo, Modulo::Eight);
    EXPECT_EQ(r.rejectedControl[0] & ~kPollFinal, kSABME);
    EXPECT_EQ(r.vr, 5);
    EXPECT_EQ(r.vs, 3);
    EXPECT_FALSE(r.rejectedResponse);
    EXPECT_TRUE(r.controlUndefined);
    EXPECT_FALSE(r.informationRefused || r.informationTooLong || r.invalidNr);

    // Our XID response refused for its information field.
    ASSERT_TRUE(ParseFrameRejectInformation(Hex("AF 10 03"), r));
    EXPECT_EQ(r.rejectedControl[0], kXID);
    EXPECT_TRUE(r.rejectedResponse);
    EXPECT_TRUE(r.controlUndefined && r.informationRefused);
}

TEST(FrameReject, Modulo128ReadsTwoControlBytesAndSevenBitVariables) {
    FrameRejectInformation r;
    ASSERT_TRUE(ParseFrameRejectInformation(Hex("C8 37 FE 0B 0C"), r));
    EXPECT_EQ(r.modulo, Modulo::OneTwentyEight);
    EXPECT_EQ(r.rejectedControl[0], 0xC8);
    EXPECT_EQ(r.rejectedControl[1], 0x37);
    EXPECT_EQ(r.vs, 127);
    EXPECT_EQ(r.vr, 5);
    EXPECT_TRUE(r.rejectedResponse);
    EXPECT_TRUE(r.informationTooLong && r.invalidNr);
    EXPECT_FALSE(r.controlUndefined || r.informationRefused);
}

TEST(FrameReject, OtherLengthsAreRefused) {
    FrameRejectInformation r;
    for (const char* info : {"", "7F A6", "7F A6 01 00", "C8 37 FE 0B 0C 00"})
        EXPECT_FALSE(ParseFrameRejectInformation(Hex(info), r)) << info;
}

}  // namespace
