// Callsign text: the canonical form is what the callsign decodes to from the
// air, and text that cannot go on the air is refused with its reason.
#include "link/callsign_text.h"

#include <gtest/gtest.h>

#include "link/ax25_codec.h"
#include "platform/text.h"
#include "support/row_name.h"

namespace {

// One table case: the typed text, the fault CheckCallsign must report, and the canonical form,
// which is left empty for every refused row.
struct CallsignRow {
    std::string name;
    std::string text;
    CallsignFault fault;
    std::string canonical;
};

// Only spaces are trimmed before checking. For example, "  q1ab-7  " trims and upper-cases to
// "Q1AB-7", and "Q1AB-05" loses its leading zero to give "Q1AB-5". A tab at either end is a
// BadCharacter. A base longer than six characters is TooLong even when an SSID follows, so
// "Q1ABCDEFG-1" never reaches the SSID check.
const CallsignRow kRows[] = {
    {"plain", "Q1AB", CallsignFault::None, "Q1AB"},
    {"lower case and spaces", "  q1ab-7  ", CallsignFault::None, "Q1AB-7"},
    {"SSID 0 is the callsign alone", "Q1AB-0", CallsignFault::None, "Q1AB"},
    {"station SSID 0", "n0call-0", CallsignFault::None, "N0CALL"},
    {"leading zeros in the SSID", "Q1AB-05", CallsignFault::None, "Q1AB-5"},
    {"SSID 15", "N0CALL-15", CallsignFault::None, "N0CALL-15"},
    {"six letters", "ABCDEF-1", CallsignFault::None, "ABCDEF-1"},
    {"one letter", "Q", CallsignFault::None, "Q"},
    {"empty", "", CallsignFault::Empty, ""},
    {"blanks only", "   ", CallsignFault::Empty, ""},
    {"SSID without callsign", "-5", CallsignFault::Empty, ""},
    {"placeholder", "Enter Station Call", CallsignFault::Placeholder, ""},
    {"placeholder in other case", " enter station call ", CallsignFault::Placeholder, ""},
    {"seven letters", "Q1ABCDE", CallsignFault::TooLong, ""},
    {"nine letters", "Q1ABCDEFG", CallsignFault::TooLong, ""},
    {"long before SSID", "Q1ABCDEFG-1", CallsignFault::TooLong, ""},
    {"SSID 16", "N0CALL-16", CallsignFault::BadSsid, ""},
    {"SSID huge", "N0CALL-99999999999999999999", CallsignFault::BadSsid, ""},
    {"dash without SSID", "Q1AB-", CallsignFault::BadSsid, ""},
    {"SSID not a number", "Q1AB-X", CallsignFault::BadSsid, ""},
    {"SSID with sign", "Q1AB-+5", CallsignFault::BadSsid, ""},
    {"two dashes", "Q1AB-1-2", CallsignFault::BadSsid, ""},
    {"letter outside A-Z",
     "Q1\xC4"
     "B",
     CallsignFault::BadCharacter, ""},
    {"inner space", "Q1 AB", CallsignFault::BadCharacter, ""},
    {"slash", "Q1AB/P", CallsignFault::BadCharacter, ""},
    {"control byte", std::string("Q1\0AB", 5), CallsignFault::BadCharacter, ""},
    {"tab at either end", "\tQ1AB-7 \t", CallsignFault::BadCharacter, ""},
};

class CallsignText : public testing::TestWithParam<CallsignRow> {};

// Every entry point must agree with CheckCallsign. IsValidCallsign is true only for None, and the
// fault text is empty only for None. NormalizeCallsign returns the canonical form for valid rows,
// and for refused rows it returns the trimmed, upper-cased text.
TEST_P(CallsignText, CanonicalFormOrRefusal) {
    const CallsignRow& row = GetParam();
    const CallsignCheck check = CheckCallsign(row.text);
    EXPECT_EQ(check.fault, row.fault);
    EXPECT_EQ(check.canonical, row.canonical);
    EXPECT_EQ(IsValidCallsign(row.text), row.fault == CallsignFault::None);
    EXPECT_EQ(CallsignFaultText(row.fault).empty(), row.fault == CallsignFault::None);
    EXPECT_EQ(NormalizeCallsign(row.text), row.fault == CallsignFault::None
                                               ? row.canonical
                                               : ToUpperAscii(TrimSpaces(row.text)));
    // Refused text is never encoded, so the frame round trip runs only for valid rows.
    if (row.fault != CallsignFault::None) return;
    // The canonical form is exactly what the callsign decodes to from a frame.
    Bytes frame(14);
    // The callsign is written at offset 0 of a 14-byte buffer and decoded from the same offset.
    // For example, "Q1AB-0" must come back as plain "Q1AB".
    EncodeCallsign(row.text, frame, 0);
    EXPECT_EQ(DecodeCallsign(frame, 0), row.canonical);
    // SameCallsign compares the raw row text with the decoded form, so case, spaces, SSID 0 and
    // leading SSID zeros must all be ignored.
    EXPECT_TRUE(SameCallsign(row.text, DecodeCallsign(frame, 0)));
}

// RowName is the name generator gtest calls for each row's instance.
INSTANTIATE_TEST_SUITE_P(Rows, CallsignText, testing::ValuesIn(kRows),
                         RowName<testing::TestParamInfo<CallsignRow>>);

// SSID 0 counts as the bare callsign, but SSID 1 does not. BaseCallsign trims the spaces,
// upper-cases and drops the SSID, so " n0call-05" gives "N0CALL".
TEST(CallsignText, ComparisonKeepsTheSsidAndTheBase) {
    EXPECT_TRUE(SameCallsign("q1ab-0", "Q1AB"));
    EXPECT_FALSE(SameCallsign("Q1AB-1", "Q1AB"));
    EXPECT_EQ(BaseCallsign(" n0call-05"), "N0CALL");
}

}  // namespace
