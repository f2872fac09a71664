// Calls from the address book on a station with the real link layer: what
// "C name" sends, the entry's own link settings, its connect script fed by
// the node's I-frames, and what the entry keeps of the call.
#include "terminal/address_book_call.h"

#include <gtest/gtest.h>

#include <functional>

#include "link/ax25_codec.h"
#include "link/connection.h"
#include "station/station.h"
#include "support/ax25_frames.h"
#include "support/hex.h"
#include "support/test_station.h"
#include "terminal/address_book_store.h"
#include "terminal/converse_input.h"

namespace {

class AddressBookCallTest : public testing::Test {
  public:  // the table rows below act on the fixture
    AddressBookCallTest() {
        t.s.addressBook.Put({.name = "node1", .callsign = "NODE1", .path = {"DIGI1"}});
        t.s.addressBook.Put({.name = "Q9XYZ", .callsign = "Q1AB"});
        t.s.addressBook.Put({.name = "bbs",
                             .callsign = "NODE1",
                             .script = "wait for Connected (10)\nsend C BBS\n"
                                       "wait for Connected to BBS (20)\nsend L"});
    }

    // The typed line at the prompt, as Enter hands it over.
    void Type(const std::string& line) { ConverseEnter(t.s, 0, "cmd:" + line); }
    // The remote's UA to our SABM, then the tick that starts a script.
    void Answer(const std::string& remote = "NODE1") {
        t.Receive(Ax25("N0CALL", remote, Marking::Response, 0x73));
        t.RunFor(0.1);
    }
    // The node's text in its next I-frame, acknowledging all we sent.
    void NodeSays(const std::string& text) {
        t.Receive(Ax25("N0CALL", "NODE1", Marking::Command, IControl(t.s.link(0).SendSeq, ns_++),
                       0xF0, text));
    }
    // The information of every I-frame sent since the last look.
    std::vector<std::string> SentTexts() {
        std::vector<std::string> texts;
        for (const std::string& hex : t.Sent()) {
            const Bytes frame = Hex(hex);
            if (frame.size() > 16 && (frame[14] & 1) == 0)
                texts.push_back(std::string(frame.begin() + 16, frame.end()));
        }
        return texts;
    }
    const AddressEntry& Entry(const std::string& name) { return *t.s.addressBook.Find(name); }

    TestStation t;
    int ns_ = 0;
};

TEST_F(AddressBookCallTest, NamesGoBeforeCallsignsAndATypedPathIsAPlainCall) {
    const struct {
        std::string typed;
        Bytes sabm;
        std::string shown;
    } rows[] = {
        {"c node1", Via(Ax25("NODE1", "N0CALL", Marking::Command, 0x3F), {"DIGI1"}),
         "NODE1 via DIGI1"},
        {"C NoDe1", Via(Ax25("NODE1", "N0CALL", Marking::Command, 0x3F), {"DIGI1"}),
         "NODE1 via DIGI1"},
        {"c q9xyz", Ax25("Q1AB", "N0CALL", Marking::Command, 0x3F), "Q1AB"},
        {"c node1 v digi2", Via(Ax25("NODE1", "N0CALL", Marking::Command, 0x3F), {"DIGI2"}),
         "NODE1 via DIGI2"},
        {"c q1ab", Ax25("Q1AB", "N0CALL", Marking::Command, 0x3F), "Q1AB"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.typed);
        t.s.link(0).ConnectPending = false;
        t.Sent();
        t.out.Clear();
        Type(row.typed);
        EXPECT_EQ(t.Sent(), std::vector<std::string>{ToHex(row.sabm)});
        EXPECT_EQ(t.out.All("converse"), "\r\n*** Connecting to " + row.shown + "...\r\n\r\ncmd:");
    }
}

TEST_F(AddressBookCallTest, AnEntrysLinkSettingsHoldForItsCallOnly) {
    t.s.links.parameters.window = 2;
    AddressEntry fast = Entry("Q9XYZ");
    fast.window = 5;
    fast.version = Ax25Version::V22First;
    t.s.addressBook.Put(fast);
    Type("c q9xyz");
    ASSERT_EQ(t.Sent().size(), 1u);
    EXPECT_EQ(t.carrier.written.back().at(16), 0x7F);  // SABME
    t.Receive(Ax25("N0CALL", "Q1AB", Marking::Response, 0x73));
    EXPECT_EQ(t.s.link(0).MaxOutstanding, 5);
    EXPECT_EQ(Entry("Q9XYZ").lastResult, "Connected");
    EXPECT_EQ(Entry("Q9XYZ").lastConnected, "2024-05-01 18:02:09");

    DisconnectTerminal(t.s.links, t.s.link(0));
    t.Receive(Ax25("N0CALL", "Q1AB", Marking::Response, 0x73));  // UA to the DISC
    Type("c q1ab");
    EXPECT_EQ(t.carrier.written.back().at(16), 0x3F);  // the operator's 2.0 SABM
    t.Receive(Ax25("N0CALL", "Q1AB", Marking::Response, 0x73));
    EXPECT_EQ(t.s.link(0).MaxOutstanding, 2);
}

TEST_F(AddressBookCallTest, ScriptLeadsThroughTheNodeAndTheEntryKeepsItSaved) {
    Type("c bbs");
    Answer();
    NodeSays("Welcome to NODE1\rConnected\r");
    EXPECT_EQ(SentTexts(), std::vector<std::string>{"C BBS\r"});
    NodeSays("Connected to BBS\r");
    EXPECT_EQ(SentTexts(), std::vector<std::string>{"L\r"});
    const std::string shown = t.out.All("converse");
    EXPECT_NE(shown.find("*** Script step 1: wait for Connected (10 s)\r\n"), std::string::npos);
    EXPECT_NE(shown.find("*** Script step 4: send L\r\n*** Script done\r\n"), std::string::npos);
    EXPECT_EQ(Entry("bbs").lastResult, "Connected");

    AddressBook saved;
    saved.Load(t.settings.values[{"AddressBook", "Entries"}]);
    ASSERT_NE(saved.Find("bbs"), nullptr);
    EXPECT_EQ(saved.Find("bbs")->lastResult, "Connected");
}

TEST_F(AddressBookCallTest, FailureTimeoutAndCancelStopTheScriptWithTheirStep) {
    const struct {
        const char* name;
        std::function<void(AddressBookCallTest&)> act;
        std::string line;
        std::string result;
    } rows[] = {
        {"failure text",
         [](AddressBookCallTest& f) {
             f.NodeSays("Connected\r");
             f.NodeSays("Failure with BBS\r");
         },
         "*** Script stopped at step 3 (wait for Connected to BBS (20 s)): Failure received",
         "Script stopped at step 3"},
        {"timeout", [](AddressBookCallTest& f) { f.t.RunFor(10.5); },
         "*** Script stopped at step 1 (wait for Connected (10 s)): no answer in 10 s",
         "Script stopped at step 1"},
        {"typed B", [](AddressBookCallTest& f) { ConverseEnter(f.t.s, 0, "b"); },
         "*** Script cancelled at step 1 (wait for Connected (10 s)): B",
         "Script cancelled at step 1"},
        {"link ended",
         [](AddressBookCallTest& f) {
             f.t.Receive(Ax25("N0CALL", "NODE1", Marking::Command, 0x53));  // DISC
         },
         "*** Script stopped at step 1 (wait for Connected (10 s)): the link ended",
         "Script stopped at step 1"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        InitLinkState(t.s.links, t.s.link(0));
        ns_ = 0;
        Type("c bbs");
        Answer();
        t.Sent();
        t.out.Clear();
        row.act(*this);
        EXPECT_NE(t.out.All("converse").find(row.line + "\r\n"), std::string::npos)
            << t.out.All("converse");
        EXPECT_EQ(Entry("bbs").lastResult, row.result);
        for (const std::string& text : SentTexts()) EXPECT_NE(text, "B\r");
    }
}

TEST_F(AddressBookCallTest, UnansweredOrCancelledCallsCountAsNotWorking) {
    Type("c node1");
    t.RunFor(25);  // the SABM's tries run out
    EXPECT_EQ(Entry("node1").lastResult, "Not connected");
    Type("c bbs");
    EXPECT_FALSE(CancelAddressCall(t.s, 0, "Manual Disconnect"));
    EXPECT_EQ(Entry("bbs").lastResult, "Cancelled");
}

}  // namespace
