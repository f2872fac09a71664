// The address book's entries: their saved form, what "C name" stands for, the
// paths taken from the heard list, and each entry's own link parameters.
#include "terminal/address_book.h"

#include <gtest/gtest.h>

namespace {

AddressEntry Full() {
    AddressEntry e;
    e.name = "Home BBS";
    e.callsign = "Q1BBS-1";
    e.path = {"DIGI1", "DIGI2-7"};
    e.script = "wait for Connected\n\tsend C BBS\nsend back\\slash";
    e.window = 4;
    e.textField = 128;
    e.version = Ax25Version::V22First;
    e.note = "sysop\tJoe\nevenings";
    e.lastConnected = "2026-12-14 15:00:00";
    e.lastResult = "Script stopped at step 2";
    return e;
}

void ExpectSame(const AddressEntry& a, const AddressEntry& b) {
    EXPECT_EQ(a.name, b.name);
    EXPECT_EQ(a.callsign, b.callsign);
    EXPECT_EQ(a.path, b.path);
    EXPECT_EQ(a.script, b.script);
    EXPECT_EQ(a.window, b.window);
    EXPECT_EQ(a.textField, b.textField);
    EXPECT_EQ(a.version, b.version);
    EXPECT_EQ(a.note, b.note);
    EXPECT_EQ(a.lastConnected, b.lastConnected);
    EXPECT_EQ(a.lastResult, b.lastResult);
}

TEST(AddressBook, SavedTextReadsBackEveryFieldAndSkipsLinesThatDoNotRead) {
    AddressBook book;
    book.Put(Full());
    book.Put({.name = "alpha", .callsign = "Q2AB"});
    AddressBook loaded;
    loaded.Load(book.SavedText() + "\tQ3AB\nno callsign\n\nHOME BBS\tQ4AB\n");
    ASSERT_EQ(loaded.Entries().size(), 2u);
    ExpectSame(loaded.Entries()[0], {.name = "alpha", .callsign = "Q2AB"});
    ExpectSame(loaded.Entries()[1], Full());
}

TEST(AddressBook, NamesMatchInAnyCaseAndPutReplacesInNameOrder) {
    AddressBook book;
    int changes = 0;
    book.SetListener([&] { ++changes; });
    book.Put({.name = "Node", .callsign = "Q1AB"});
    book.Put({.name = "bbs", .callsign = "Q2AB"});
    book.Put({.name = "NODE", .callsign = "Q3AB"});
    ASSERT_EQ(book.Entries().size(), 2u);
    EXPECT_EQ(book.Entries()[0].name, "bbs");
    ASSERT_NE(book.Find(" node "), nullptr);
    EXPECT_EQ(book.Find("node")->callsign, "Q3AB");
    book.Remove("BBS");
    EXPECT_EQ(book.Find("bbs"), nullptr);
    EXPECT_GT(changes, 0);
}

TEST(AddressBook, ConnectTextAndHeardPaths) {
    EXPECT_EQ(ConnectText(Full()), "Q1BBS-1 V DIGI1,DIGI2-7");
    EXPECT_EQ(ConnectText({.name = "x", .callsign = "Q1AB"}), "Q1AB");
    EXPECT_EQ(ParsePath("digi1*,DIGI2"), (std::vector<std::string>{"DIGI1", "DIGI2"}));
    EXPECT_EQ(ParsePath(" wide1-1*, wide2-1  relay "),
              (std::vector<std::string>{"WIDE1-1", "WIDE2-1", "RELAY"}));
    EXPECT_TRUE(ParsePath("").empty());
    EXPECT_EQ(ReturnPath("DIGI1*,DIGI2*,WIDE2-1"), (std::vector<std::string>{"DIGI2", "DIGI1"}));
    EXPECT_TRUE(ReturnPath("WIDE1-1,WIDE2-1").empty());
    EXPECT_TRUE(ReturnPath("").empty());
}

TEST(AddressBook, EntryParametersReplaceTheOperatorsWithinTheVersionsLimits) {
    LinkParameters operators;
    operators.window = 3;
    operators.textField = 200;
    operators.t1Seconds = 7;
    const struct {
        const char* name;
        AddressEntry entry;
        Ax25Version version;
        int window;
        std::size_t field;
    } rows[] = {
        {"none of its own", {}, Ax25Version::V20Only, 3, 200},
        {"window and field", {.window = 6, .textField = 80}, Ax25Version::V20Only, 6, 80},
        {"2.0 caps a large window",
         {.window = 20, .textField = 1000},
         Ax25Version::V20Only,
         7,
         256},
        {"2.2 takes it",
         {.window = 20, .textField = 1000, .version = Ax25Version::V22First},
         Ax25Version::V22First,
         20,
         1000},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const LinkParameters p = EntryParameters(row.entry, operators);
        EXPECT_EQ(p.version, row.version);
        EXPECT_EQ(p.window, row.window);
        EXPECT_EQ(p.textField, row.field);
        EXPECT_EQ(p.t1Seconds, 7);
    }
}

TEST(AddressBook, EntryProblemsAndCanonicalForms) {
    AddressEntry good{.name = " bbs ", .callsign = "q1ab-0", .path = {"digi1"}};
    EXPECT_EQ(EntryProblem(good), "");
    EXPECT_EQ(good.name, "bbs");
    EXPECT_EQ(good.callsign, "Q1AB");
    EXPECT_EQ(good.path, std::vector<std::string>{"DIGI1"});
    const struct {
        AddressEntry entry;
        std::string problem;
    } rows[] = {
        {{.name = " ", .callsign = "Q1AB"}, "Give the entry a name"},
        {{.name = "x", .callsign = "Q1AB-16"},
         "Invalid callsign Q1AB-16: the SSID after - must be 0 to 15"},
        {{.name = "x", .callsign = "Q1AB", .path = {"DIGI-99"}},
         "Invalid digipeater callsign DIGI-99"},
        {{.name = "x", .callsign = "Q1AB", .path = std::vector<std::string>(9, "D")},
         "Too many digipeaters - at most 8"},
        {{.name = "x", .callsign = "Q1AB", .script = "send A\nconnect"},
         "Script line 2 is no step: connect"},
    };
    for (auto row : rows) EXPECT_EQ(EntryProblem(row.entry), row.problem);
}

}  // namespace
