// The YAPP sender driven by the receiver's answers and the link's
// acknowledgements: the packets it writes, byte for byte, and how it paces them.
#include "yapp/yapp_sender.h"

#include "link/information_transfer.h"
#include "link/received_acknowledgement.h"
#include "support/ax25_frames.h"
#include "support/hex.h"
#include "yapp/yapp_link.h"
#include "yapp_fixture.h"

// Drives YappStartSend and feeds the receiver's answers and the remote's supervisory frames
// through the link's handlers.
class YappSender : public YappFixture {
  protected:
    // Source files go in the temporary folder's root, under the given name.
    std::string WriteSource(const std::string& name, const Bytes& bytes) {
        const auto path = temp.path() / name;
        WriteFile(path, bytes);
        return path.string();
    }
    // The receiver's YAPP packet in an I-frame that acknowledges all we sent.
    void Answer(const Bytes& info) {
        // The frame comes in sequence under N(S) RecvSeq. Its N(R) of SendSeq acknowledges every
        // I-frame sent so far, just as Answer's comment says.
        AcceptIFrame(s.links, s.link(0), s.link(0).RecvSeq, s.link(0).SendSeq, 0xF0, info);
    }
    // The remote's RR for everything sent so far, through the link.
    void Acknowledge() { Supervisory(kRR, s.link(0).SendSeq); }
    // A polled frame is marked a command and any other a response. REJ goes to HandleREJ and every
    // other type to the RR handler.
    void Supervisory(std::uint8_t type, int nr, bool poll = false) {
        const std::uint8_t c = SControl(type, nr, poll);
        const Marking marking = poll ? Marking::Command : Marking::Response;
        Ax25Frame f;
        ParseAx25Frame(Ax25("Q9ZZ", "Q1AB", marking, c), f);
        if (type == kREJ) return HandleREJ(s.links, s.link(0), f);
        HandleRR_KISS(s.links, s.link(0), f);
    }
    // Started and answered up to the first data I-frame.
    std::vector<SentFrame> StartData(const std::string& name, const Bytes& file) {
        YappStartSend(s, 0, WriteSource(name, file));
        Answer(Hex("06 01"));
        Sent();
        Answer(Hex("06 02"));
        return Sent();
    }
    // Acknowledges data I-frames until none follows; every data I-frame sent.
    std::vector<Bytes> RunData(std::vector<SentFrame> first) {
        std::vector<Bytes> frames;
        for (auto sent = first; !sent.empty(); Acknowledge(), sent = Sent())
            for (const auto& f : sent) frames.push_back(f.info);
        return frames;
    }
    static std::vector<std::size_t> Sizes(const std::vector<Bytes>& frames) {
        std::vector<std::size_t> sizes;
        for (const auto& f : frames) sizes.push_back(f.size());
        return sizes;
    }
    static Bytes Joined(const std::vector<Bytes>& frames) {
        Bytes all;
        for (const auto& f : frames) all.insert(all.end(), f.begin(), f.end());
        return all;
    }
};

// YappMode 2 marks a send in progress, and the send-init (05 01) is the only frame out.
TEST_F(YappSender, TestTxtExchangeByteForByte) {
    const Bytes file = Pattern(1000);
    YappStartSend(s, 0, WriteSource("TEST.TXT", file));
    EXPECT_EQ(Converse(), "*** YAPP sending: TEST.TXT (1000 bytes)\r\n");
    EXPECT_EQ(progress.direction, "Sending");
    EXPECT_EQ(progress.size, 1000);
    EXPECT_EQ(SentSpelled(), std::vector<std::string>{"I 05 01"});
    EXPECT_EQ(s.link(0).OutstandingCount, 1);
    EXPECT_EQ(s.yapp(0).YappMode, 2);

    Answer(Hex("06 01"));
    auto sent = Sent();
    ASSERT_EQ(sent.size(), 1u);
    // The header's length byte 0E is 14: "TEST.TXT", its 00, "1000" and its 00.
    EXPECT_EQ(sent[0].info, Concat({Hex("01 0E"), ToBytes("TEST.TXT"), {0}, ToBytes("1000"), {0}}));

    Answer(Hex("06 02"));
    const auto frames = RunData(Sent());
    // Each 256-byte block is 258 bytes, which makes frames of 128, 128 and 2. The final block (02
    // E8, 232 bytes, 03 01) is 236 bytes, which makes 128 and 108.
    EXPECT_EQ(Sizes(frames),
              (std::vector<std::size_t>{128, 128, 2, 128, 128, 2, 128, 128, 2, 128, 108}));
    EXPECT_EQ(Joined(frames), Concat({Hex("02 00"), Slice(file, 0, 256), Hex("02 00"),
                                      Slice(file, 256, 256), Hex("02 00"), Slice(file, 512, 256),
                                      Hex("02 E8"), Slice(file, 768, 232), Hex("03 01")}));
    EXPECT_EQ(progress.done, 1000) << "the last segment's acknowledgement completes the bar";

    Answer(Hex("06 03"));
    // AF is answered with ET (04 01).
    EXPECT_EQ(SentSpelled(), std::vector<std::string>{"I 04 01"});
    out.Clear();
    Answer(Hex("06 04"));
    EXPECT_EQ(SentSpelled(), std::vector<std::string>{"RR"})
        << "AT is acknowledged at once: the receiver's next frame waits for it";
    EXPECT_EQ(Converse(), "*** YAPP complete: TEST.TXT\r\n\r\ncmd:");
    EXPECT_EQ(progress.completed, "TEST.TXT");
    EXPECT_FALSE(progress.open);
    EXPECT_EQ(s.yapp(0).YappMode, 0);
    EXPECT_EQ(s.yapp(0).TxState, TX_IDLE);
}

// The name is shown and reported as the file system gives it; the header
// carries it without its outer spaces, tabs included as text.
TEST_F(YappSender, NameIsShownAsItIsAndTheHeaderLosesOnlyOuterSpaces) {
    // The header length is the name plus 3: its 00, "3" and its 00. For "my notes.txt" that is 15.
    struct Case {
        const char* name;
        std::string file;
        std::string header;
    };
    const Case cases[] = {
        {"outer spaces", "  my notes.txt ", "my notes.txt"},
        {"outer tabs", "\tnotes.txt\t", "\tnotes.txt\t"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        out.Clear();
        YappStartSend(s, 0, WriteSource(c.file, Pattern(3)));
        EXPECT_EQ(Converse(), "*** YAPP sending: " + c.file + " (3 bytes)\r\n");
        EXPECT_EQ(progress.fileName, c.file);
        Sent();
        Answer(Hex("06 01"));
        const auto header = Sent();
        ASSERT_EQ(header.size(), 1u);
        const Bytes length{static_cast<std::uint8_t>(c.header.size() + 3)};
        EXPECT_EQ(header[0].info,
                  Concat({Hex("01"), length, ToBytes(c.header), {0}, ToBytes("3"), {0}}));
        Answer(Hex("06 02"));
        Acknowledge();
        Answer(Hex("06 03"));
        out.Clear();
        Answer(Hex("06 04"));
        EXPECT_EQ(Converse(), "*** YAPP complete: " + c.file + "\r\n\r\ncmd:");
        EXPECT_EQ(progress.completed, c.file);
    }
}

TEST_F(YappSender, BlockFramingAtTheEdges) {
    struct Case {
        const char* name;
        std::size_t size;
        std::vector<std::size_t> frames;
        Bytes framing;  // the blocks' bytes other than data, in order
    };
    const Case cases[] = {
        {"1 byte", 1, {5}, Hex("02 01 03 01")},
        {"255 bytes", 255, {128, 128, 3}, Hex("02 FF 03 01")},
        {"256 bytes: one final block of 260", 256, {128, 128, 4}, Hex("02 00 03 01")},
        {"257 bytes: a plain block, then 02 01", 257, {128, 128, 2, 5}, Hex("02 00 02 01 03 01")},
    };
    // Each case sends the file and walks the joined frames block by block, so the framing bytes
    // and the data can be checked apart.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Bytes file = Pattern(c.size);
        const auto frames = RunData(StartData("EDGE.BIN", file));
        EXPECT_EQ(Sizes(frames), c.frames);
        const Bytes joined = Joined(frames);
        Bytes framing;
        std::size_t data = 0;
        for (std::size_t at = 0; at < joined.size();) {
            // Length byte 00 stands for 256 bytes; for example, 02 00 is followed by 256 bytes of
            // data.
            const std::size_t n = joined[at + 1] ? joined[at + 1] : 256;
            framing.insert(framing.end(), {joined[at], joined[at + 1]});
            EXPECT_EQ(Slice(joined, at + 2, n), Slice(file, data, n));
            at += n + 2;
            data += n;
            // An EF can only follow right after a block's data, and it is collected with the
            // framing.
            if (at < joined.size() && joined[at] == 0x03) {
                framing.insert(framing.end(), {joined[at], joined[at + 1]});
                at += 2;
            }
        }
        EXPECT_EQ(framing, c.framing);
        EXPECT_EQ(data, c.size);
        Answer(Hex("06 03"));
        Answer(Hex("06 04"));
    }
}

// With several frames in flight the same blocks run on from frame to frame:
// every frame but the last is full, whatever the field and the file's size,
// and ET follows the final block without waiting for AF.
TEST_F(YappSender, WithSeveralFramesInFlightTheBlocksFillEveryFrame) {
    struct Case {
        const char* name;
        std::size_t field;
        int window;
        std::size_t size;
        std::vector<std::size_t> frames;
    };
    // The streams, with the ET's 2 bytes added: 1000 bytes is 3 x 258 + 236 + 2 = 1012, which
    // makes frames of 256, 256, 256 and 244. 257 bytes is 258 + 5 + 2 = 265, which makes 128, 128
    // and 9. 252 bytes is a 256-byte final block, so ET fills a third frame alone. 251 bytes
    // leaves 257, so ET's two bytes are cut across two frames.
    const Case cases[] = {
        {"1000 bytes in 256-byte frames", 256, 4, 1000, {256, 256, 256, 244}},
        {"257 bytes in 128-byte frames", 128, 2, 257, {128, 128, 9}},
        {"1 byte", 128, 4, 1, {7}},
        {"ET in a frame of its own", 128, 2, 252, {128, 128, 2}},
        {"ET cut between frames", 128, 2, 251, {128, 128, 1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Bytes file = Pattern(c.size);
        // The first send, with one frame in flight, gives the reference stream of blocks.
        s.link(0).MaxOutstanding = 1;
        s.link(0).Parameters.yappField = 128;
        const Bytes oneInFlight = Joined(RunData(StartData("ONE.BIN", file)));
        Answer(Hex("06 03"));
        Answer(Hex("06 04"));

        s.link(0).MaxOutstanding = s.link(0).RemoteWindow = static_cast<std::int16_t>(c.window);
        s.link(0).Parameters.yappField = c.field;
        const auto first = StartData("FULL.BIN", file);
        // The first batch fills the window, unless fewer frames are needed.
        EXPECT_EQ(first.size(), std::min<std::size_t>(c.window, c.frames.size()));
        const auto frames = RunData(first);
        EXPECT_EQ(Sizes(frames), c.frames);
        EXPECT_EQ(Joined(frames), Concat({oneInFlight, Hex("04 01")}))
            << "the blocks themselves are unchanged";
        EXPECT_EQ(progress.done, static_cast<std::int32_t>(c.size));
        Answer(Hex("06 03"));
        EXPECT_TRUE(Sent().empty()) << "ET went already";
        Answer(Hex("06 04"));
        EXPECT_EQ(s.yapp(0).YappMode, 0);
        // Once the acknowledgement delay has run out, one RR acknowledges both AF and AT.
        clock.now += AcknowledgementDelay(s.link(0)) + 0.1f;
        CheckAcknowledgementDelay(s.links, s.link(0));
        EXPECT_EQ(SentSpelled(), std::vector<std::string>{"RR"})
            << "AF and AT acknowledged by one RR once the receiver has stopped";
    }
}

// A receiver that has room for one frame answers ET behind the file's end
// with AF and AT together.
TEST_F(YappSender, AfAndAtInOneFrameCompleteTheSend) {
    // With window 4, ET has already gone after the final block. The receiver answers AF and AT
    // together in one frame, and that frame ends the send.
    s.link(0).MaxOutstanding = s.link(0).RemoteWindow = 4;
    RunData(StartData("BOTH.BIN", Pattern(300)));
    Answer(Hex("06 03 06 04"));
    EXPECT_EQ(Converse(),
              "*** YAPP sending: BOTH.BIN (300 bytes)\r\n*** YAPP complete: BOTH.BIN\r\n\r\ncmd:");
    EXPECT_EQ(s.yapp(0).YappMode, 0);
}

TEST_F(YappSender, OnlyAx25AcknowledgementsMoveTheDataOn) {
    const auto first = StartData("PACE.BIN", Pattern(600));
    ASSERT_EQ(first.size(), 1u);
    // N(R) equal to the frame's own N(S) acknowledges nothing before it, so the frame stays
    // outstanding and nothing new goes out.
    Supervisory(kRR, first[0].NS());
    EXPECT_TRUE(Sent().empty()) << "an RR that leaves the frame outstanding";
    Answer(Hex("06 01"));
    // A YAPP RR during data moves nothing on; the link only acknowledges it with an RR.
    EXPECT_EQ(SentSpelled(), std::vector<std::string>{"RR"}) << "a YAPP RR during data";
    // A polled RR that acknowledges everything releases the next 128-byte I-frame, and the poll
    // gets its own RR with P/F.
    Supervisory(kRR, s.link(0).SendSeq, true);
    EXPECT_EQ(SentSpelled(), (std::vector<std::string>{"I [128]", "RR P/F response"}));
}

// The receiver rejects the second segment of a block: that very segment goes
// out again under its own N(S), and the file still arrives whole.
TEST_F(YappSender, RejectSendsTheRejectedSegmentAgain) {
    // With one frame in flight, StartData returns the first segment, and Acknowledge brings out
    // the second, which is then rejected.
    const Bytes file = Pattern(300);
    std::vector<Bytes> frames;
    for (const auto& f : StartData("REJ.BIN", file)) frames.push_back(f.info);
    Acknowledge();
    const auto rejected = Sent();
    ASSERT_EQ(rejected.size(), 1u);
    // REJ with N(R) at the second segment's N(S) acknowledges the first and asks again for the
    // second.
    Supervisory(kREJ, rejected[0].NS());
    const auto again = Sent();
    ASSERT_EQ(again.size(), 1u);
    EXPECT_EQ(again[0].NS(), rejected[0].NS());
    EXPECT_EQ(again[0].info, rejected[0].info);
    EXPECT_EQ(s.link(0).OutstandingCount, 1);
    for (const auto& f : RunData(again)) frames.push_back(f);
    // 300 bytes are a 256-byte block and a final block of 44 (2C).
    EXPECT_EQ(Joined(frames), Concat({Hex("02 00"), Slice(file, 0, 256), Hex("02 2C"),
                                      Slice(file, 256, 44), Hex("03 01")}));
}

TEST_F(YappSender, RejectThatAcknowledgesEverythingMovesOn) {
    const auto first = StartData("REJ.BIN", Pattern(300));
    // A REJ whose N(R) covers all that was sent acts as an acknowledgement: the next segment goes
    // out and the block position advances.
    Supervisory(kREJ, s.link(0).SendSeq);
    EXPECT_EQ(SentSpelled(), std::vector<std::string>{"I [128]"});
    EXPECT_EQ(s.yapp(0).YappTxBlockPos, 256);
}

// With several frames in flight a REJ sends the rejected frames again and
// fills the window with new ones; only the frame that fills it carries P, so
// one RR answers the lot.
TEST_F(YappSender, RejectInAWindowRefillsItWithOnePoll) {
    // Window 4 and 2000 bytes fill the window at once.
    s.link(0).MaxOutstanding = 4;
    const auto first = StartData("REJ.BIN", Pattern(2000));
    ASSERT_EQ(first.size(), 4u);
    const int rejected = first[2].NS();
    Supervisory(kREJ, rejected);
    const auto again = Sent();
    ASSERT_EQ(again.size(), 4u);
    for (std::size_t i = 0; i < again.size(); ++i) {
        SCOPED_TRACE(i);
        // N(S) counts modulo 8 from the rejected frame: two frames are sent again and two new ones
        // fill the window.
        EXPECT_EQ(again[i].NS(), (rejected + static_cast<int>(i)) % 8);
        EXPECT_EQ(again[i].PF(), i == 3);
    }
    EXPECT_EQ(again[0].info, first[2].info);
    EXPECT_EQ(again[1].info, first[3].info);
}

// The final block and ET are gone, but the frames are kept until acknowledged:
// a REJ still sends them again.
TEST_F(YappSender, RejectAfterTheEndOfTransmissionWentSendsTheFileEndAgain) {
    s.link(0).MaxOutstanding = 4;
    // With a field of 256, 600 bytes are 258 + 258 + 92 + 2 for ET = 610, which makes frames of
    // 256, 256 and 98. ET goes in the third frame.
    s.link(0).Parameters.yappField = 256;
    const auto first = StartData("END.BIN", Pattern(600));
    std::vector<Bytes> frames;
    for (const auto& f : first) frames.push_back(f.info);
    ASSERT_EQ(Sizes(frames), (std::vector<std::size_t>{256, 256, 98}));
    // The rejected second frame and the third go out again with their stored contents.
    Supervisory(kREJ, first[1].NS());
    const auto again = Sent();
    ASSERT_EQ(again.size(), 2u);
    EXPECT_EQ(again[0].info, first[1].info);
    EXPECT_EQ(again[1].info, first[2].info);
    // AT alone completes the send, though AF was never seen.
    Answer(Hex("06 04"));
    EXPECT_EQ(Converse(),
              "*** YAPP sending: END.BIN (600 bytes)\r\n"
              "*** YAPP complete: END.BIN\r\n\r\ncmd:");
}

TEST_F(YappSender, CancelInEachState) {
    struct Case {
        const char* name;
        std::vector<Bytes> answers;  // from the receiver before its CN
    };
    const Case cases[] = {
        {"waiting for RR", {}},
        {"waiting for RF", {Hex("06 01")}},
        {"sending data", {Hex("06 01"), Hex("06 02")}},
        {"waiting for AT", {Hex("06 01"), Hex("06 02"), Hex("06 03")}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case answers up to the state named, then sends a CN.
        YappStartSend(s, 0, WriteSource("C.BIN", Pattern(10)));
        for (const auto& a : c.answers) Answer(a);
        Sent();
        out.Clear();
        progress.calls.clear();
        // Text queued for the link is discarded by the cancel.
        s.link(0).TxQueue = "typed";
        Answer(Hex("18 20"));
        EXPECT_EQ(SentSpelled(), std::vector<std::string>{"RR"}) << "CN is acknowledged";
        EXPECT_EQ(Converse(), "*** YAPP cancelled\r\n\r\ncmd:");
        EXPECT_EQ(s.yapp(0).YappMode, 0);
        EXPECT_EQ(s.yapp(0).TxState, TX_IDLE);
        EXPECT_TRUE(s.link(0).TxQueue.empty());
        EXPECT_TRUE(progress.calls.empty()) << "the window is left as it was";
    }
}

TEST_F(YappSender, RefusalsBeforeAnythingIsSent) {
    // The files cover each refusal: an empty file, a folder, a 250-character name and a sparse
    // file of 2^31 bytes.
    WriteFile(temp.path() / "EMPTY", {});
    std::filesystem::create_directory(temp.path() / "FOLDER");
    const std::string longName(250, 'N');
    WriteSource(longName, Pattern(1000));
    WriteFile(temp.path() / "HUGE", {});
    std::filesystem::resize_file(temp.path() / "HUGE", std::uintmax_t{1} << 31);  // sparse
    struct Case {
        const char* name;
        std::string path;
        std::string line;
    };
    const auto at = [&](const std::string& name) { return (temp.path() / name).string(); };
    // The long name's header would be 250 + 1 + 4 ("1000") + 1 = 256 bytes, one more than the
    // length byte can hold.
    const Case cases[] = {
        {"missing file", at("NONE"), "*** File not found: " + at("NONE") + "\r\n"},
        {"empty file", at("EMPTY"), "*** Cannot send an empty YAPP file\r\n"},
        {"not a file", at("FOLDER"),
         "*** YAPP ERROR: Cannot read " + at("FOLDER") + ": not a file\r\n"},
        {"2 GiB", at("HUGE"),
         "*** YAPP ERROR: File too large for YAPP (2 GiB or more): " + at("HUGE") + "\r\n"},
        {"header over 255 bytes", at(longName),
         "*** YAPP ERROR: File name too long for a YAPP header: " + longName + "\r\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        out.Clear();
        YappStartSend(s, 0, c.path);
        EXPECT_EQ(Converse(), c.line);
        EXPECT_TRUE(Sent().empty());
        EXPECT_EQ(s.yapp(0).YappMode, 0);
    }
    // The empty file now gives "Not connected", so the connection is checked before the file's
    // size.
    s.link(0).SessionActive = false;
    out.Clear();
    YappStartSend(s, 0, at("EMPTY"));
    EXPECT_EQ(Converse(), "*** Not connected\r\n");
}

// Just under 2 GiB: announced whole, and only the block on its way is read.
TEST_F(YappSender, LargestFileIsReadAsItIsSent) {
    const auto path = temp.path() / "BIG";
    WriteFile(path, {});
    // The file is 2^31 - 1 = 2147483647 bytes, one byte under the limit, and sparse, so the data
    // read back is all zero.
    std::filesystem::resize_file(path, (std::uintmax_t{1} << 31) - 1);  // sparse
    YappStartSend(s, 0, path.string());
    EXPECT_EQ(Converse(), "*** YAPP sending: BIG (2147483647 bytes)\r\n");
    Sent();
    Answer(Hex("06 01"));
    // The length byte 0F is 15: "BIG", its 00, the 10 digits and their 00.
    EXPECT_EQ(Sent()[0].info,
              Concat({Hex("01 0F"), ToBytes("BIG"), {0}, ToBytes("2147483647"), {0}}));
    Answer(Hex("06 02"));
    const auto first = Sent();
    ASSERT_EQ(first.size(), 1u);
    // The first frame holds the block's 02 00 and the first 126 bytes of data.
    EXPECT_EQ(first[0].info, Concat({Hex("02 00"), Bytes(126, 0)}));
}
