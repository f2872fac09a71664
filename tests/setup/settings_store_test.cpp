// The settings files: placement of every file, names matched without regard
// to case, the two reading forms, writing, appending, Booleans and the
// callsign list, checked byte for byte in a temporary folder.
#include "setup/settings_store.h"

#include <gtest/gtest.h>

#include <csignal>
#include <functional>

#include "support/file_size_limit.h"
#include "support/row_name.h"
#include "support/temp_folder.h"

namespace fs = std::filesystem;
using namespace settings_files;

namespace {

struct PlacementRow {
    const char* name;
    const char* folder;
    SettingsFile file;
    const char* expected;
};

const PlacementRow kPlacementRows[] = {
    {"station call inside the folder", "/opt/radio/term", kStationCall,
     "/opt/radio/term/stationc.txt"},
    {"callsign list beside the folder", "/opt/radio/term", kCallSignList,
     "/opt/radio/termCallSign.txt"},
    {"send location beside", "/opt/radio/term", kSendLocation, "/opt/radio/termSENDterminal.DAT"},
    {"receive location beside, bare name", "/opt/radio/term", kReceiveLocation,
     "/opt/radio/termTerminal"},
    {"sound modem program inside", "/opt/radio/term", kSoundModemProgram,
     "/opt/radio/term/soundmodempacket.DAT"},
    {"terminal program inside", "/opt/radio/term", kTerminalProgram,
     "/opt/radio/term/Terminalprogram.DAT"},
    {"port number inside", "/opt/radio/term", kPortNumber, "/opt/radio/term/PortNumber.txt"},
    {"baud number inside", "/opt/radio/term", kBaudNumber, "/opt/radio/term/BaudNumber.txt"},
    {"handshake inside", "/opt/radio/term", kHandshakeNumber,
     "/opt/radio/term/HandshakeNumber.txt"},
    {"serial mode inside", "/opt/radio/term", kSerialMode, "/opt/radio/term/SerialMode.txt"},
    {"button states beside", "/opt/radio/term", kButtonStates, "/opt/radio/termbuttonstates.dat"},
    {"send folder record beside", "/opt/radio/term", kSendFolderRecord,
     "/opt/radio/termTerminalsave.dat"},
    {"modem folder record beside", "/opt/radio/term", kSoundModemFolderRecord,
     "/opt/radio/termsoundmodempacket.dat"},
    {"program folder record beside", "/opt/radio/term", kTerminalProgramFolderRecord,
     "/opt/radio/termterminalprogram.dat"},
    {"root folder, inside rule", "/", kStationCall, "/stationc.txt"},
    {"root folder, beside rule", "/", kCallSignList, "/CallSign.txt"},
};

class Placement_ : public testing::TestWithParam<PlacementRow> {};

TEST_P(Placement_, GivesThePath) {
    const auto& row = GetParam();
    EXPECT_EQ(SettingsPath(row.folder, row.file), fs::path(row.expected));
}

INSTANTIATE_TEST_SUITE_P(SettingsPath, Placement_, testing::ValuesIn(kPlacementRows),
                         RowName<testing::TestParamInfo<PlacementRow>>);

TEST(SettingsPath, RootFolderGivesOnePathForBothRules) {
    EXPECT_EQ(SettingsPath("/", "x.txt", Placement::InProgramFolder),
              SettingsPath("/", "x.txt", Placement::BesideProgramFolder));
}

struct ReadRow {
    const char* name;
    const char* content;
    const char* line;
    const char* field;
};

const ReadRow kReadRows[] = {
    {"comma ends the field, not the line", "/radio/a,b/direwolf\r\n", "/radio/a,b/direwolf",
     "/radio/a"},
    {"zero bytes read as empty", "", "", ""},
    {"only the first line", "first\r\nsecond\r\n", "first", "first"},
    {"quoted field keeps its comma", "  \"a,b\" rest\r\n", "  \"a,b\" rest", "a,b"},
    {"leading blanks kept by the line, skipped by the field", "  lead, x", "  lead, x", "lead"},
    {"last line without a line end", "no end", "no end", "no end"},
    {"line ended by a lone LF", "unix\nnext", "unix", "unix"},
    {"empty first line", "\r\nsecond\r\n", "", ""},
    {"Windows-1252 bytes unchanged", "\xE9t\xE9 \x80\r\n", "\xE9t\xE9 \x80", "\xE9t\xE9 \x80"},
};

class ReadForms : public testing::TestWithParam<ReadRow> {};

TEST_P(ReadForms, ReadTheFirstLineOrField) {
    const auto& row = GetParam();
    TempFolder dir;
    dir.Write("value.txt", row.content);
    const SettingValue line = ReadSettingValue(dir / "value.txt", ReadForm::Line);
    const SettingValue field = ReadSettingValue(dir / "value.txt", ReadForm::Field);
    EXPECT_TRUE(line.found);
    EXPECT_TRUE(field.found);
    EXPECT_EQ(line.value, row.line);
    EXPECT_EQ(field.value, row.field);
}

INSTANTIATE_TEST_SUITE_P(SettingsRead, ReadForms, testing::ValuesIn(kReadRows),
                         RowName<testing::TestParamInfo<ReadRow>>);

TEST(SettingsRead, MissingFileIsNotFound) {
    TempFolder dir;
    EXPECT_FALSE(ReadSettingValue(dir / "none.txt", ReadForm::Line).found);
    EXPECT_FALSE(SettingsFileExists(dir / "none.txt"));
}

TEST(SettingsCase, ReaderFindsTheFileInAnotherCase) {
    TempFolder dir;
    dir.Write("CallSign.txt", "Q1AB\r\n");
    EXPECT_TRUE(SettingsFileExists(dir / "Callsign.txt"));
    EXPECT_EQ(LoadCallsignList(dir / "Callsign.txt"), std::vector<std::string>{"Q1AB"});
    dir.Write("soundmodempacket.DAT", "/usr/bin/direwolf\r\n");
    EXPECT_EQ(ReadSettingValue(dir / "soundmodempacket.dat", ReadForm::Field).value,
              "/usr/bin/direwolf");
}

TEST(SettingsCase, WritersRewriteTheExistingFileWithoutATwin) {
    TempFolder dir;
    dir.Write("Terminalprogram.DAT", "old\r\n");
    ASSERT_FALSE(WriteSettingValue(dir / "terminalprogram.dat", "new"));
    dir.Write("CallSign.txt", "Q1AB\r\n");
    ASSERT_FALSE(AppendSettingValue(dir / "Callsign.txt", "Q2CD"));
    ASSERT_FALSE(WriteSettingBool(dir / "BUTTONSTATES.DAT", true, BoolForm::Plain));
    EXPECT_EQ(dir.Names(), "BUTTONSTATES.DAT CallSign.txt Terminalprogram.DAT");
    EXPECT_EQ(dir.Read("Terminalprogram.DAT"), "new\r\n");
    EXPECT_EQ(dir.Read("CallSign.txt"), "Q1AB\r\nQ2CD\r\n");
}

TEST(SettingsCase, ExactSpellingWinsOverATwin) {
    TempFolder dir;
    dir.Write("callsign.txt", "lower\r\n");
    dir.Write("CallSign.txt", "exact\r\n");
    EXPECT_EQ(ReadSettingValue(dir / "CallSign.txt", ReadForm::Line).value, "exact");
}

TEST(SettingsWrite, ReplacesTheWholeFileWithTextAndCrLf) {
    TempFolder dir;
    dir.Write("PortNumber.txt", "COM12\r\nstale second line\r\n");
    ASSERT_FALSE(WriteSettingValue(dir / "PortNumber.txt", "COM3"));
    EXPECT_EQ(dir.Read("PortNumber.txt"), "COM3\r\n");
    ASSERT_FALSE(WriteSettingValue(dir / "PortNumber.txt", ""));
    EXPECT_EQ(dir.Read("PortNumber.txt"), "\r\n");
}

TEST(SettingsWrite, ReportsAFolderThatDoesNotExist) {
    TempFolder dir;
    const std::error_code error = WriteSettingValue(dir / "missing" / "x.txt", "v");
    EXPECT_EQ(error, std::errc::no_such_file_or_directory);
}

// Each writer killed partway through its file, at the same byte every run: the
// file keeps its old content whole, never a part of the new one.
TEST(SettingsWrite, AWriterKilledPartwayLeavesTheOldFile) {
    const std::string big(256 * 1024, 'Q');
    const struct {
        const char* name;
        std::function<void(const fs::path&)> write;
    } rows[] = {
        {"value", [&](const fs::path& path) { WriteSettingValue(path, big); }},
        {"appended line", [&](const fs::path& path) { AppendSettingValue(path, big); }},
        {"callsign list",
         [](const fs::path& path) {
             RewriteCallsignList(path, std::vector<std::string>(50000, "Q1AB-15"));
         }},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        TempFolder dir;
        dir.Write("CallSign.txt", "Q1AB\r\nQ2CD\r\n");
        const ChildEnd end = RunKilledPastFileSize(4096, [&] { row.write(dir / "callsign.txt"); });
        EXPECT_EQ(end.signal, SIGXFSZ);
        EXPECT_EQ(dir.Read("CallSign.txt"), "Q1AB\r\nQ2CD\r\n");
    }
}

TEST(SettingsAppend, CreatesThenAddsLines) {
    TempFolder dir;
    ASSERT_FALSE(AppendSettingValue(dir / "CallSign.txt", "Q1AB"));
    ASSERT_FALSE(AppendSettingValue(dir / "CallSign.txt", "Q2CD-7"));
    EXPECT_EQ(dir.Read("CallSign.txt"), "Q1AB\r\nQ2CD-7\r\n");
}

TEST(SettingsAppend, KeepsAHandEditedLastLineApart) {
    TempFolder dir;
    dir.Write("CallSign.txt", "Q1AB");
    ASSERT_FALSE(AppendSettingValue(dir / "CallSign.txt", "Q2CD"));
    EXPECT_EQ(dir.Read("CallSign.txt"), "Q1AB\r\nQ2CD\r\n");
}

TEST(SettingsBool, WritesBothForms) {
    TempFolder dir;
    const struct {
        bool value;
        BoolForm form;
        const char* bytes;
    } rows[] = {{true, BoolForm::Plain, "True\r\n"},
                {false, BoolForm::Plain, "False\r\n"},
                {true, BoolForm::Delimited, "#TRUE#\r\n"},
                {false, BoolForm::Delimited, "#FALSE#\r\n"}};
    for (const auto& row : rows) {
        ASSERT_FALSE(WriteSettingBool(dir / "b.dat", row.value, row.form));
        EXPECT_EQ(dir.Read("b.dat"), row.bytes);
        EXPECT_EQ(ReadSettingBool(dir / "b.dat"), row.value) << row.bytes;
    }
}

TEST(SettingsBool, ReadsEitherFormInAnyCase) {
    TempFolder dir;
    const struct {
        const char* content;
        std::optional<bool> expected;
    } rows[] = {
        {"#TRUE#\r\n", true}, {"False\r\n", false}, {"true", true}, {"#false#\r\n", false},
        {" True \r\n", true}, {"yes\r\n", {}},      {"", {}},       {"#TRUE\r\n", {}},
    };
    for (const auto& row : rows) {
        dir.Write("buttonstates.dat", row.content);
        EXPECT_EQ(ReadSettingBool(dir / "buttonstates.dat"), row.expected) << row.content;
    }
    EXPECT_EQ(ReadSettingBool(dir / "missing.dat"), std::nullopt);
}

TEST(CallsignList, LoadTrimsAndSkipsEmptyLines) {
    TempFolder dir;
    dir.Write("CallSign.txt", "Q1AB\r\n  Q2CD \r\n\r\n   \r\n\tQ3EF-2\r\nQ4GH");
    EXPECT_EQ(LoadCallsignList(dir / "CallSign.txt"),
              (std::vector<std::string>{"Q1AB", "Q2CD", "Q3EF-2", "Q4GH"}));
    EXPECT_TRUE(LoadCallsignList(dir / "none.txt").empty());
}

TEST(CallsignList, RewriteKeepsListOrder) {
    TempFolder dir;
    dir.Write("CallSign.txt", "Q1AB\r\nQ2CD\r\nQ3EF\r\n");
    ASSERT_FALSE(RewriteCallsignList(dir / "callsign.txt", {"Q3EF", "Q1AB"}));
    EXPECT_EQ(dir.Read("CallSign.txt"), "Q3EF\r\nQ1AB\r\n");
    ASSERT_FALSE(RewriteCallsignList(dir / "CallSign.txt", {}));
    EXPECT_EQ(dir.Read("CallSign.txt"), "");
    EXPECT_EQ(dir.Names(), "CallSign.txt");
}

}  // namespace
