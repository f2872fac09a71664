// The heard list's bookkeeping: most recently heard first, counts and last
// destination per station, the bound, and the saved text read back, also
// through the per-user store with its saves spaced out on a busy channel.
#include "terminal/heard_list.h"

#include <gtest/gtest.h>

#include "link/connection.h"
#include "support/ax25_frames.h"
#include "support/test_station.h"
#include "terminal/heard_list_store.h"

namespace {

// Checks how HeardList orders stations and tracks each one's count, destination and path, how it
// keeps to its size bound, and which entries survive a SavedText and Load round trip. Also checks
// that the store writes the list to the settings at most every kSaveSeconds. From builds an
// I-class HeardFrame with empty monitor and UI text. At gives a fixed date where only the time
// varies, and Callsigns lists stations in list order so a single comparison checks the whole
// ordering.
HeardFrame From(const std::string& source, const std::string& destination,
                std::vector<Digipeater> path = {}) {
    return {.source = source,
            .destination = destination,
            .path = std::move(path),
            .kind = FrameClass::I,
            .monitorLine = "",
            .uiText = ""};
}

LocalDateTime At(int hour, int minute, int second) { return {2024, 5, 1, hour, minute, second, 3}; }

std::vector<std::string> Callsigns(const HeardList& list) {
    std::vector<std::string> calls;
    for (const HeardStation& h : list.Stations()) calls.push_back(h.callsign);
    return calls;
}

TEST(HeardList, NewestFirstWithCountsDestinationAndPath) {
    HeardList list;
    list.Record(From("Q1AB", "Q2CD"), At(10, 0, 0));
    // A lower-case source is listed in capitals, as Q3EF-2.
    list.Record(From("q3ef-2", "ID"), At(10, 0, 5));
    // Hearing Q1AB again moves it back to the front, raises its count to 2, and replaces its
    // destination and path with the newest frame's; a digipeater that repeated is written with a
    // *.
    list.Record(From("Q1AB", "CQ", {{"DIGI1", true}, {"DIGI2", false}}), At(10, 1, 0));

    ASSERT_EQ(Callsigns(list), (std::vector<std::string>{"Q1AB", "Q3EF-2"}));
    const HeardStation& q1ab = list.Stations()[0];
    EXPECT_EQ(q1ab.frames, 2);
    EXPECT_EQ(q1ab.lastDestination, "CQ");
    EXPECT_EQ(q1ab.path, "DIGI1*,DIGI2");
    EXPECT_EQ(q1ab.lastHeard.minute, 1);
}

TEST(HeardList, FullListDropsTheStationHeardLongestAgo) {
    HeardList list;
    // kMaxStations + 1 stations, Q0 to Qmax, are heard at the same time, so only the order of
    // recording decides the oldest: Q0 is dropped, Qmax comes first and Q1 last.
    for (std::size_t i = 0; i <= HeardList::kMaxStations; ++i)
        list.Record(From("Q" + std::to_string(i), "CQ"), At(10, 0, 0));
    EXPECT_EQ(list.Stations().size(), HeardList::kMaxStations);
    EXPECT_EQ(list.Stations().front().callsign, "Q" + std::to_string(HeardList::kMaxStations));
    EXPECT_EQ(list.Stations().back().callsign, "Q1");
}

TEST(HeardList, SavedTextReadsBackAndBadLinesAreSkipped) {
    HeardList list;
    list.Record(From("Q1AB", "CQ", {{"DIGI1", true}}), At(9, 8, 7));
    list.Record(From("Q2CD", "Q1AB"), At(23, 59, 59));
    HeardList again;
    // The real saved lines are surrounded by three bad ones: text with no fields, Q9ZZ with a
    // count of 0, and Q8YY with an unreadable time. The loaded list writes back exactly the
    // original text, so all three were dropped.
    again.Load("not a station\n" + list.SavedText() + "Q9ZZ\t0\t2024-05-01 10:00:00\tCQ\t\n" +
               "Q8YY\t3\tyesterday\tCQ\t\n");

    EXPECT_EQ(again.SavedText(), list.SavedText());
    ASSERT_EQ(Callsigns(again), (std::vector<std::string>{"Q2CD", "Q1AB"}));
    // Stations()[1] is Q1AB, heard before Q2CD; its repeated digipeater keeps its * through save
    // and load.
    EXPECT_EQ(again.Stations()[1].path, "DIGI1*");
    EXPECT_EQ(again.Stations()[0].lastHeard.hour, 23);
}

// Addresses on the air may hold any byte: a source that is no callsign is not
// listed at all, and the saved text must still read back.
TEST(HeardList, OnlyCallsignsAreListedAndControlBytesAreNotSaved) {
    const struct {
        const char* name;
        HeardFrame frame;
        bool listed;
    } rows[] = {
        {"TAB in the callsign", From("Q1\tAB", "CQ"), false},
        {"LF in the callsign", From("Q2\nCD", "CQ"), false},
        {"DEL in the callsign", From("Q5\x7FJK", "CQ"), false},
        {"no callsign at all", From("", "CQ"), false},
        {"seven letters", From("Q1ABCDE", "CQ"), false},
        {"SSID 16", From("Q1AB-16", "CQ"), false},
        {"a space inside", From("Q1 AB", "CQ"), false},
        {"CR in the destination", From("Q3EF", "Q1\rX"), true},
        {"NUL in the path", From("Q4GH", "CQ", {{std::string("DI\0GI", 5), true}}), true},
    };
    // Each odd frame sits between two good ones. A source that is no callsign is not listed. A
    // callsign with control bytes in its destination or path is listed but left out of the saved
    // text, since reloading gives back only Q8YY and Q9ZZ and that text matches.
    for (const auto& row : rows) {
        HeardList list;
        list.Record(From("Q9ZZ", "CQ"), At(9, 0, 0));
        list.Record(row.frame, At(9, 0, 1));
        list.Record(From("Q8YY", "ID"), At(9, 0, 2));
        EXPECT_EQ(list.Stations().size(), row.listed ? 3u : 2u) << row.name;
        HeardList again;
        again.Load(list.SavedText());
        EXPECT_EQ(Callsigns(again), (std::vector<std::string>{"Q8YY", "Q9ZZ"})) << row.name;
        EXPECT_EQ(again.SavedText(), list.SavedText()) << row.name;
    }
}

// A line that would not write back as it was read is skipped too.
TEST(HeardList, SavedLinesWhoseStationIsNoCallsignAreSkipped) {
    HeardList list;
    // Only Q2CD-7 survives. Lower case, SSID 16, an SSID of 0 and a control byte would not write
    // back the same, and an hour of -1 is no time.
    list.Load(
        "q1ab\t1\t2024-05-01 10:00:00\tCQ\t\n"
        "Q1AB-16\t1\t2024-05-01 10:00:00\tCQ\t\n"
        "Q1AB-0\t1\t2024-05-01 10:00:00\tCQ\t\n"
        "\x01\t1\t2024-05-01 10:00:00\tCQ\t\n"
        "Q3EF\t1\t2024-05-01 -1:00:00\tCQ\t\n"
        "Q2CD-7\t4\t2024-05-01 10:00:00\tCQ\t\n");
    EXPECT_EQ(Callsigns(list), (std::vector<std::string>{"Q2CD-7"}));
}

TEST(HeardListStore, SavesOnceAMinuteAndLoadsOnTheNextStart) {
    TestStation t;
    // Reads the list's text from the settings store, with an empty default.
    const auto saved = [&] { return t.settings.Get("HeardList", "Stations", ""); };
    // The first frame heard is saved at once.
    t.Receive(Ax25("CQ", "Q1AB", Marking::Command, kUI, 0xF0, "one"));
    const std::string first = saved();
    EXPECT_NE(first.find("Q1AB\t1\t"), std::string::npos);

    // One second short of kSaveSeconds after that save, a new frame leaves the stored text
    // unchanged.
    t.SetTime(t.Time() + HeardListState::kSaveSeconds - 1);
    t.Receive(Ax25("CQ", "Q1AB", Marking::Command, kUI, 0xF0, "two"));
    EXPECT_EQ(saved(), first);
    // At kSaveSeconds the next frame does trigger a save, now counting all three frames.
    t.SetTime(t.Time() + 1);
    t.Receive(Ax25("CQ", "Q1AB", Marking::Command, kUI, 0xF0, "three"));
    EXPECT_NE(saved().find("Q1AB\t3\t"), std::string::npos);

    TestStation next;
    // A new station given a copy of the settings loads the same list, line for line.
    next.settings.values = t.settings.values;
    LoadHeardList(next.s);
    EXPECT_EQ(next.s.heard.list.SavedText(), t.s.heard.list.SavedText());
}

}  // namespace
