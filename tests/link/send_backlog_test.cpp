// The bytes a link still owes its remote, read from the link's own state as
// text is queued, the window fills and the remote acknowledges.
#include "link/send_backlog.h"

#include <gtest/gtest.h>

#include "link/information_transfer.h"
#include "link/retransmission.h"
#include "support/ax25_frames.h"
#include "support/test_station.h"

namespace {

Bytes RemoteRR(int nr) { return Ax25("N0CALL", "Q1AB", Marking::Response, SControl(kRR, nr)); }

TEST(SendBacklog, QueuedTextGoesOutInFramesTheRemoteAcknowledges) {
    TestStation t;
    t.Connect();
    Link& link = t.s.link(0);
    EXPECT_EQ(SendBacklogOf(link), (SendBacklog{0, 0}));
    QueueTxText(t.s.links, link, std::string(450, 'x'));
    EXPECT_EQ(SendBacklogOf(link), (SendBacklog{450, 0}));
    ServiceTxQueue(t.s.links, link);  // one text field in flight; k is 1
    EXPECT_EQ(SendBacklogOf(link), (SendBacklog{250, 200}));
    t.Receive(RemoteRR(1));
    ServiceTxQueue(t.s.links, link);
    EXPECT_EQ(SendBacklogOf(link), (SendBacklog{50, 200}));
    t.Receive(RemoteRR(2));
    ServiceTxQueue(t.s.links, link);
    EXPECT_EQ(SendBacklogOf(link), (SendBacklog{0, 50}));
    t.Receive(RemoteRR(3));
    EXPECT_EQ(SendBacklogOf(link), (SendBacklog{0, 0}));
}

// Information offered with the window full (a file transfer's blocks) waits
// beside the text queue and is counted with it until the window opens.
TEST(SendBacklog, InformationHeldByAFullWindowCountsAsQueued) {
    TestStation t;
    t.s.links.parameters.window = 2;
    t.Connect();
    Link& link = t.s.link(0);
    for (const char* info : {"abc", "defg", "hi"}) SendInformation(t.s.links, link, ToBytes(info));
    QueueTxText(t.s.links, link, "queued\r");
    EXPECT_EQ(SendBacklogOf(link), (SendBacklog{2 + 7, 3 + 4}));
    t.Receive(RemoteRR(1));  // frees one place: the held frame takes it
    EXPECT_EQ(SendBacklogOf(link), (SendBacklog{7, 4 + 2}));
}

// A link reset (the session lost or ended) drops what it owed.
TEST(SendBacklog, AnEndedSessionOwesNothing) {
    TestStation t;
    t.Connect();
    QueueTxText(t.s.links, t.s.link(0), std::string(300, 'x'));
    ServiceTxQueue(t.s.links, t.s.link(0));
    t.Receive(Ax25("N0CALL", "Q1AB", Marking::Command, 0x53));  // DISC with P
    EXPECT_EQ(SendBacklogOf(t.s.link(0)), (SendBacklog{0, 0}));
}

}  // namespace
