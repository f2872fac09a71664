// The YAPP receiver fed I-frame by I-frame through the link's hooks: what it
// answers, byte for byte, what it shows and what it saves.
#include <optional>

#include "support/hex.h"
#include "yapp/yapp_header.h"
#include "yapp_receiver_fixture.h"

// TakeSendInit(3) sets RecvSeq to 4, so the RR that follows the YAPP RR (06 01) carries N(R) 4 and
// acknowledges the send-init taken under N(S) 3.
TEST_F(YappReceiver, TestTxtExchangeByteForByte) {
    TakeSendInit(3);
    auto sent = Sent();
    ASSERT_EQ(Spell(sent), (std::vector<std::string>{"I 06 01", "RR"}));
    EXPECT_EQ(sent[1].NR(), 4);
    EXPECT_EQ(s.yapp(0).YappRxState, WAIT_HEADER);
    EXPECT_EQ(s.yapp(0).YappRxBufferCount, 0) << "bytes behind 05 01 are lost";

    // The length byte 0E is 14: "TEST.TXT" (8), its 00, "1000" (4) and its 00. RF (06 02) answers
    // it, and the announced size is passed to the progress window.
    Receive(Concat({Hex("01 0E"), ToBytes("TEST.TXT"), {0}, ToBytes("1000"), {0}}));
    EXPECT_EQ(SentSpelled(), std::vector<std::string>{"I 06 02"});
    EXPECT_EQ(Converse(), "*** YAPP receiving: TEST.TXT (1000 bytes)\r\n");
    EXPECT_EQ(s.yapp(0).YappRxState, WAIT_DATA);
    EXPECT_EQ(progress.direction, "Receiving");
    EXPECT_EQ(progress.size, 1000);

    const Bytes file = Pattern(1000);
    // Each 256-byte block is 258 bytes on the air (02 00 and the data). In 128-byte I-frames that
    // is 128, 128 and 2, and each frame is answered by an RR.
    for (int b = 0; b < 3; ++b) {
        const auto answers = Feed(Block(Slice(file, b * 256, 256)), 128);
        EXPECT_EQ(answers, (std::vector<std::vector<std::string>>{{"RR"}, {"RR"}, {"RR"}}));
    }
    // Three whole blocks of 256 bytes make 768.
    EXPECT_EQ(progress.done, 768);
    // The final block is 02 E8, 232 bytes and 03 01, which is 236 bytes. That makes frames of 128
    // and 108. The second frame completes the file, and its AF (06 03) carries the acknowledgement
    // in place of an RR.
    const auto answers = Feed(FinalBlock(Slice(file, 768, 232)), 128);
    EXPECT_EQ(answers, (std::vector<std::vector<std::string>>{{"RR"}, {"I 06 03"}}));
    EXPECT_EQ(s.yapp(0).YappRxState, WAIT_EOT);

    out.Clear();
    // ET is answered with AT (06 04) only after the file has been saved. The converse shows the
    // saved path before the "received" line and the prompt.
    Receive(Hex("04 01"));
    EXPECT_EQ(SentSpelled(), std::vector<std::string>{"I 06 04"});
    EXPECT_EQ(ReadFile(ReceivedPath("TEST.TXT")), ToText(file));
    EXPECT_EQ(Converse(), "*** YAPP saved to: " + ReceivedPath("TEST.TXT") +
                              "\r\n*** YAPP received: TEST.TXT\r\n\r\ncmd:");
    EXPECT_EQ(progress.completed, "TEST.TXT");
    EXPECT_FALSE(progress.open);
    EXPECT_EQ(s.yapp(0).YappMode, 0);
    EXPECT_EQ(s.yapp(0).YappRxState, RX_IDLE);
}

// With several frames in flight an RR behind the ack would only keep the
// sender's header off the air a little longer.
TEST_F(YappReceiver, WithAWindowTheAckAloneAnswersTheSendInit) {
    // With a window of 4, the YAPP RR can go at once and carry N(R) itself.
    s.link(0).MaxOutstanding = 4;
    TakeSendInit(3);
    const auto sent = Sent();
    ASSERT_EQ(Spell(sent), std::vector<std::string>{"I 06 01"});
    EXPECT_EQ(sent[0].NR(), 4) << "its N(R) acknowledges the send-init";
}

// Each case gives the answers expected to every 128-byte I-frame of the blocks, in order.
TEST_F(YappReceiver, FinalBlocksOfTheSystemsOwnSender) {
    struct Case {
        const char* name;
        std::size_t size;
        std::vector<std::vector<std::string>> answers;  // to each I-frame of 128 bytes at most
    };
    // A 256-byte final block is 02 00, 256 bytes and 03 01, which is 260 bytes: frames of 128, 128
    // and 4. For 257 bytes, a plain 258-byte block comes first, then a final block of 5 bytes (02
    // 01, one byte, 03 01) in one frame. One byte alone is that same 5-byte frame.
    const Case cases[] = {
        {"256 bytes: one final block of 260", 256, {{"RR"}, {"RR"}, {"I 06 03"}}},
        {"257 bytes: a plain block, then 02 01", 257, {{"RR"}, {"RR"}, {"RR"}, {"I 06 03"}}},
        {"1 byte", 1, {{"I 06 03"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Start(NameAndSize("F", std::to_string(c.size)));
        const Bytes file = Pattern(c.size);
        // Only a file over 256 bytes needs a plain block before the final one. In these cases the
        // final block holds what is left, at most one byte.
        const std::vector<Bytes> blocks =
            c.size > 256 ? std::vector<Bytes>{Block(Slice(file, 0, 256)),
                                              FinalBlock(Slice(file, 256, c.size - 256))}
                         : std::vector<Bytes>{FinalBlock(file)};
        // The sender cuts each block into I-frames on its own.
        std::vector<std::vector<std::string>> answers;
        for (const Bytes& block : blocks)
            for (auto& answer : Feed(block, 128)) answers.push_back(answer);
        EXPECT_EQ(answers, c.answers);
        Receive(Hex("04 01"));
        EXPECT_EQ(ReadFile(ReceivedPath("F")), ToText(file));
    }
}

// A sender that fills every I-frame: a frame that ends one block and begins
// the next is acknowledged once.
TEST_F(YappReceiver, BlocksRunningAcrossFramesAreAcknowledgedOncePerFrame) {
    // The stream is 258 + 258 + 92 = 608 bytes, which makes four full frames of 128 and one of 96.
    // The first block ends inside the third frame, which also begins the second block, and that
    // frame still gets a single RR.
    Start(NameAndSize("RUN.BIN", "600"));
    const Bytes file = Pattern(600);
    const Bytes stream = Concat({Block(Slice(file, 0, 256)), Block(Slice(file, 256, 256)),
                                 FinalBlock(Slice(file, 512, 88))});
    const auto answers = Feed(stream, 128);
    EXPECT_EQ(answers,
              (std::vector<std::vector<std::string>>{{"RR"}, {"RR"}, {"RR"}, {"RR"}, {"I 06 03"}}));
    Receive(Hex("04 01"));
    EXPECT_EQ(ReadFile(ReceivedPath("RUN.BIN")), ToText(file));
}

// The first 5 bytes hold the packet type, the length and "SPL". The header cannot be parsed yet,
// so only the link's RR answers them. RF follows only once the rest completes the header.
TEST_F(YappReceiver, HeaderSplitOverTwoIFrames) {
    ReceiveSendInit();
    Sent();
    const Bytes header = Header(NameAndSize("SPLIT.BIN", "12"));
    Receive(Slice(header, 0, 5));
    EXPECT_EQ(SentSpelled(), std::vector<std::string>{"RR"})
        << "the first part of a header is acknowledged as any frame is";
    Receive(Slice(header, 5, header.size() - 5));
    EXPECT_EQ(SentSpelled(), std::vector<std::string>{"I 06 02"});
    EXPECT_EQ(s.yapp(0).YappRxFileName, "SPLIT.BIN");
    EXPECT_EQ(s.yapp(0).YappRxExpectedSize, 12);
}

// Each case is checked twice: through ParseYappHeader alone, and through a whole Start on the same
// fields, so the parser and the receiver must agree.
TEST_F(YappReceiver, HeaderFieldsAndNames) {
    struct Case {
        const char* name;
        std::string fields;
        std::string fileName;
        std::optional<std::int32_t> size;  // none: unknown, and the file refused
    };
    // In the spaced case the size " 1 2x3" yields 12: spaces are passed over and reading stops at
    // "x". When no size can be read ("x1", an empty or missing field, or a size over 32 bits), the
    // size is empty. A name keeps only its last path component, and an empty name becomes
    // YAPP.DAT.
    const Case cases[] = {
        {"no size field", "A.TXT", "A.TXT", std::nullopt},
        {"empty size field", std::string("A.TXT\0", 6), "A.TXT", std::nullopt},
        {"spaces in name and size", std::string(" A.TXT \0 1 2x3\0", 15), "A.TXT", 12},
        {"size beyond 32 bits", NameAndSize("A", "99999999999"), "A", std::nullopt},
        {"size without a digit", NameAndSize("A", "x1"), "A", std::nullopt},
        {"size 0", NameAndSize("A", "0"), "A", 0},
        {"empty name", NameAndSize("", "5"), "YAPP.DAT", 5},
        {"length byte 0", "", "YAPP.DAT", std::nullopt},
        {"parent folders", NameAndSize("../../x", "1"), "x", 1},
        {"drive and folder", NameAndSize("C:\\x", "1"), "x", 1},
        {"absolute path", NameAndSize("/etc/x", "1"), "x", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const YappHeader header = ParseYappHeader(Header(c.fields));
        EXPECT_EQ(header.fileName, c.fileName);
        EXPECT_EQ(header.size, c.size);
        Start(c.fields);
        EXPECT_EQ(s.yapp(0).YappRxFileName, c.fileName);
        // An unknown size is held as 0 in the receiver.
        EXPECT_EQ(s.yapp(0).YappRxExpectedSize, c.size.value_or(0));
        // A header without a usable size refuses the file, and the receiver falls back to idle.
        EXPECT_EQ(s.yapp(0).YappRxState, c.size ? WAIT_DATA : RX_IDLE);
    }
}

TEST_F(YappReceiver, HostileNameLandsInsideTheReceiveFolder) {
    // The name is reduced to "evil", so no file appears one or two folders above the receive
    // folder.
    Start(NameAndSize("../../evil", "3"));
    Receive(Concat({FinalBlock(Hex("41 42 43")), Hex("04 01")}));
    EXPECT_EQ(ReadFile(ReceivedPath("evil")), "ABC");
    EXPECT_FALSE(std::filesystem::exists(temp.path() / "evil"));
    EXPECT_FALSE(std::filesystem::exists(temp.path().parent_path() / "evil"));
}

TEST_F(YappReceiver, EmptyNameIsSavedAsYappDat) {
    Start(NameAndSize("", "2"));
    // The 00 byte inside the data is written as it is; it does not end anything.
    Receive(Concat({FinalBlock(Hex("00 C0")), Hex("04 01")}));
    EXPECT_EQ(ReadFile(ReceivedPath("YAPP.DAT")), ToText(Hex("00 C0")));
}

// Other stations' senders write blocks of 253 bytes and a separate EF.
TEST_F(YappReceiver, ShortBlocksAndSeparateEndOfFile) {
    // Blocks of 253 bytes carry length byte FD, and 600 is 253 + 253 + 94. EF here is 03 00 and ET
    // is 04 00, and both are accepted like 03 01 and 04 01.
    Start(NameAndSize("OTHER.BIN", "600"));
    const Bytes file = Pattern(600);
    for (std::size_t at : {0, 253, 506}) {
        Receive(Block(Slice(file, at, std::min<std::size_t>(253, 600 - at))));
        EXPECT_EQ(SentSpelled(), std::vector<std::string>{"RR"});
    }
    Receive(Hex("03 00"));
    EXPECT_EQ(SentSpelled(), std::vector<std::string>{"I 06 03"});
    Receive(Hex("04 00"));
    EXPECT_EQ(SentSpelled(), std::vector<std::string>{"I 06 04"});
    EXPECT_EQ(ReadFile(ReceivedPath("OTHER.BIN")), ToText(file));
}

TEST_F(YappReceiver, ShortBlockPackedWithTheNextInOneIFrame) {
    Start(NameAndSize("PACKED", "200"));
    const Bytes file = Pattern(200);
    // One I-frame holds a 128-byte block and a final block of 72 bytes; both are taken, for 200
    // bytes in all.
    Receive(Concat({Block(Slice(file, 0, 128)), FinalBlock(Slice(file, 128, 72))}));
    EXPECT_EQ(s.yapp(0).YappRxReceived, 200);
    EXPECT_EQ(s.yapp(0).YappRxState, WAIT_EOT);
}

// AT only once the file is whole and saved; otherwise CN, and the link leaves
// YAPP mode so that text flows again.
TEST_F(YappReceiver, EndOfTransmissionIsAcknowledgedOnlyForASavedFile) {
    struct Case {
        const char* name;
        std::string size;  // announced
        Bytes packets;     // after the header, before ET
        Bytes answer;      // the one I-frame's information
        std::string converse;
        const char* saved;  // nullptr: no file
    };
    // The incomplete case sends 256 + 132 = 388 of 1000 bytes. Its CN carries the length byte 0E,
    // which is the 14 characters of "File not saved".
    const Bytes part = Pattern(900);
    const Bytes at = Hex("06 04"), cancel = Concat({Hex("18 0E"), ToBytes("File not saved")});
    const Case cases[] = {
        {"whole", "3", FinalBlock(Hex("41 42 43")), at,
         "*** YAPP saved to: " + ReceivedPath("F") + "\r\n*** YAPP received: F\r\n\r\ncmd:", "ABC"},
        {"zero bytes", "0", Hex("03 01"), at,
         "*** YAPP saved to: " + ReceivedPath("F") + "\r\n*** YAPP received: F\r\n\r\ncmd:", ""},
        {"incomplete", "1000", Concat({Block(Slice(part, 0, 256)), Block(Slice(part, 256, 132))}),
         cancel,
         "*** YAPP ERROR: Incomplete file (388/1000 bytes)\r\n*** YAPP receive failed: "
         "F\r\n\r\ncmd:",
         nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from an empty receive folder, so "no file" can only mean this case
        // wrote none.
        std::filesystem::remove_all(temp.path() / "prog" / "Received");
        Start(NameAndSize("F", c.size));
        Receive(c.packets);
        Sent();
        out.Clear();
        // The progress window is marked open so that the check below shows the end of the receive
        // closing it.
        progress.open = true;
        Receive(Hex("04 01"));
        const auto sent = Sent();
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent[0].info, c.answer);
        EXPECT_EQ(Converse(), c.converse);
        if (c.saved)
            EXPECT_EQ(ReadFile(ReceivedPath("F")), c.saved);
        else
            EXPECT_FALSE(std::filesystem::is_regular_file(ReceivedPath("F")));
        EXPECT_EQ(s.yapp(0).YappMode, 0);
        EXPECT_EQ(s.yapp(0).YappRxState, RX_IDLE);
        EXPECT_FALSE(progress.open);
    }
}

// A CN from the sender, in either state after the header, is answered with 06 05 and ends YAPP
// mode.
TEST_F(YappReceiver, CancelInEachState) {
    struct Case {
        const char* name;
        Bytes before;  // after the header
        bool cancels;
    };
    const Case cases[] = {
        {"waiting for data", {}, true},
        {"waiting for ET", FinalBlock(Hex("41")), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Start(NameAndSize("C", "1"));
        Receive(c.before);
        Sent();
        out.Clear();
        Receive(Hex("18 00"));
        EXPECT_EQ(SentSpelled(), std::vector<std::string>{"I 06 05"});
        EXPECT_EQ(Converse(), "*** YAPP transfer cancelled\r\n\r\ncmd:\r\n");
        EXPECT_EQ(s.yapp(0).YappMode, 0);
        EXPECT_EQ(s.yapp(0).YappRxState, RX_IDLE);
    }
    // Before the header a cancel is not a packet of that state: dropped as any
    // byte, its frame acknowledged as any frame is.
    ReceiveSendInit();
    Sent();
    Receive(Hex("18 00"));
    EXPECT_EQ(SentSpelled(), std::vector<std::string>{"RR"});
    EXPECT_EQ(s.yapp(0).YappRxState, WAIT_HEADER);
}

// With one frame in flight there is room for one answer: AF and AT to a
// file's end and ET in one frame go in one I-frame.
TEST_F(YappReceiver, EndOfFileAndTransmissionInOneFrameAreAnsweredInOne) {
    struct Case {
        const char* name;
        Bytes before;  // after the header
        Bytes last;    // the frame that ends the transfer
    };
    const Case cases[] = {
        {"final block and ET", {}, Concat({FinalBlock(Hex("41 42")), Hex("04 01")})},
        {"EF and ET after the block", Block(Hex("41 42")), Hex("03 01 04 01")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Start(NameAndSize("END", "2"));
        if (!c.before.empty()) Receive(c.before);
        Sent();
        Receive(c.last);
        EXPECT_EQ(SentSpelled(), std::vector<std::string>{"I 06 03 06 04"});
        EXPECT_EQ(s.link(0).OutstandingCount, 1);
        EXPECT_EQ(ReadFile(ReceivedPath("END")), "AB");
    }
}

// ET that crossed our AF on the air finds the window full: AT waits for the
// acknowledgement of AF, and the frame is acknowledged by an RR meanwhile.
TEST_F(YappReceiver, AnswerWaitsForRoomInTheWindow) {
    // With one frame in flight, AF is still outstanding when ET arrives.
    Start(NameAndSize("W", "1"));
    Receive(FinalBlock(Hex("41")));
    EXPECT_EQ(SentSpelled(), std::vector<std::string>{"I 06 03"});
    // YappReceiveData is called directly rather than through Receive, so nothing acknowledges AF.
    // The window stays full, and only an RR can answer the ET frame.
    YappReceiveData(s, 0, Hex("04 01"));
    EXPECT_EQ(SentSpelled(), std::vector<std::string>{"RR"});
    EXPECT_EQ(s.link(0).OutstandingCount, 1);
    // Once the RR acknowledges AF, the AT that was held back goes out.
    ReceiveRR(false);
    EXPECT_EQ(SentSpelled(), std::vector<std::string>{"I 06 04"});
    EXPECT_EQ(ReadFile(ReceivedPath("W")), "A");
}

TEST_F(YappReceiver, WaitingForEndOfTransmission) {
    Start(NameAndSize("E", "1"));
    Receive(FinalBlock(Hex("41")));
    Sent();
    // In WAIT_EOT a polled RR gets AF again, not an RR with P/F.
    ReceiveRR(true);
    EXPECT_EQ(SentSpelled(), std::vector<std::string>{"I 06 03"}) << "AF again, no poll answer";
    // A repeated EF also gets AF again, in case the first AF was lost.
    Receive(Hex("03 01"));
    EXPECT_EQ(SentSpelled(), std::vector<std::string>{"I 06 03"});
    // An unknown byte is dropped rather than blocking the ET behind it.
    Receive(Hex("7F 04 01"));
    EXPECT_EQ(SentSpelled(), std::vector<std::string>{"I 06 04"});
    EXPECT_EQ(ReadFile(ReceivedPath("E")), "A");
}

// A polled RR while data is awaited gets an RR with P/F; an RR without a poll gets nothing.
TEST_F(YappReceiver, PollDuringDataIsAnswered) {
    Start(NameAndSize("P", "1"));
    ReceiveRR(true);
    EXPECT_EQ(SentSpelled(), std::vector<std::string>{"RR P/F response"});
    ReceiveRR(false);
    EXPECT_TRUE(Sent().empty());
}

// Bytes that begin no known packet are dropped, both before the header and before a final block.
TEST_F(YappReceiver, UnknownBytesBeforeAPacketAreSkipped) {
    ReceiveSendInit();
    Receive(Concat({Hex("7F 00"), Header(NameAndSize("U", "1"))}));
    EXPECT_EQ(s.yapp(0).YappRxFileName, "U");
    Receive(Concat({Hex("55"), FinalBlock(Hex("41"))}));
    EXPECT_EQ(s.yapp(0).YappRxState, WAIT_EOT);
}
