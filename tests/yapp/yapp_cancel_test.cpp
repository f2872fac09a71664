// The operator's cancel ends a transfer by disconnecting, and only a running one.
#include "yapp/yapp_cancel.h"

#include "support/hex.h"
#include "yapp/yapp_link.h"
#include "yapp_fixture.h"

class YappCancel : public YappFixture {};

TEST_F(YappCancel, DuringAReceiveDisconnects) {
    YappReceiveStart(s, 0, Hex("05 01"));
    Sent();
    out.Clear();
    CancelYappTransfer(s);
    EXPECT_EQ(Converse(), "*** YAPP transfer cancelled - disconnecting...\r\n");
    EXPECT_EQ(SentSpelled(), std::vector<std::string>{"DISC"});
    EXPECT_EQ(s.yapp().YappMode, 0);
    EXPECT_EQ(s.yapp().YappRxState, RX_IDLE);
    EXPECT_FALSE(s.yapp().YappRxActive);
}

TEST_F(YappCancel, AfterTheTransferOrTheLinkHasEndedDoesNothing) {
    CancelYappTransfer(s);
    s.yapp().YappMode = 2;
    s.conn().SessionActive = false;
    CancelYappTransfer(s);
    EXPECT_TRUE(Sent().empty());
    EXPECT_EQ(Converse(), "");
}
