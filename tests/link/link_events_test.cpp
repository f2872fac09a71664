// The link reports to whatever receiver the station is given, and every
// report names the channel whose link it comes from, not the one shown.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "station/link_router.h"
#include "support/ax25_frames.h"
#include "support/test_station.h"

namespace {

// Records the connection's reports and lets the station's router do the work.
struct RecordingEvents : LinkRouter {
    using LinkRouter::LinkRouter;
    std::vector<std::string> reports;

    void Connected(int channel, LinkOpening opening) override {
        const bool mailbox = opening == LinkOpening::MailboxCalled;
        reports.push_back(std::to_string(channel) + (mailbox ? " mailbox called" : " called"));
        LinkRouter::Connected(channel, opening);
    }
    void TextReceived(int channel, const std::string& text) override {
        reports.push_back(std::to_string(channel) + " text " + text);
        LinkRouter::TextReceived(channel, text);
    }
    void Ended(int channel) override {
        reports.push_back(std::to_string(channel) + " ended");
        LinkRouter::Ended(channel);
    }
};

TEST(LinkEvents, ReportsNameTheChannelOfTheLink) {
    TestStation t;
    RecordingEvents events(t.s);
    t.s.ReportLinksTo(events);
    t.s.links.Count = 2;
    t.s.mailbox.PersonalMailboxEnabled = true;
    t.s.mailbox.MailboxCallsign = "N0CALL-3";

    t.Receive(Ax25("N0CALL", "Q1AB", Marking::Command, 0x3F));
    t.Receive(Ax25("N0CALL-3", "Q1CD", Marking::Command, 0x3F));
    t.Receive(Ax25("N0CALL", "Q1AB", Marking::Command, IControl(0, 0), 0xF0, "hello"));
    t.Receive(Ax25("N0CALL-3", "Q1CD", Marking::Command, 0x53));

    EXPECT_EQ(events.reports, (std::vector<std::string>{"0 called", "1 mailbox called",
                                                        "0 text hello", "1 ended"}));
}

}  // namespace
