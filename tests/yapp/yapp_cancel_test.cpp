// The operator's cancel ends a transfer by disconnecting, and only a running one.
#include "yapp/yapp_cancel.h"

#include "support/hex.h"
#include "yapp/yapp_link.h"
#include "yapp_fixture.h"

class YappCancel : public YappFixture {};

// Sent() and out.Clear() throw away what the start itself produced, so only the cancel's DISC and
// notice remain to be checked.
TEST_F(YappCancel, DuringAReceiveDisconnects) {
    YappReceiveStart(s, 0);
    Sent();
    out.Clear();
    CancelYappTransfer(s, 0);
    EXPECT_EQ(Converse(), "*** YAPP transfer cancelled - disconnecting...\r\n");
    EXPECT_EQ(SentSpelled(), std::vector<std::string>{"DISC"});
    EXPECT_EQ(s.yapp(0).YappMode, 0);
    EXPECT_EQ(s.yapp(0).YappRxState, RX_IDLE);
    EXPECT_FALSE(s.yapp(0).YappRxActive);
}

// The first call meets no transfer. The second meets a mode of 2 with no session. Neither sends a
// frame or prints anything.
TEST_F(YappCancel, AfterTheTransferOrTheLinkHasEndedDoesNothing) {
    CancelYappTransfer(s, 0);
    s.yapp(0).YappMode = 2;
    s.link(0).SessionActive = false;
    CancelYappTransfer(s, 0);
    EXPECT_TRUE(Sent().empty());
    EXPECT_EQ(Converse(), "");
}
