// Fuzz target: a message file of arbitrary bytes in the personal mailbox, read
// by the message parser, the store's listing and the local viewer. Parsing is
// stable: a parsed message written back and parsed again is the same message,
// and the listing, which reads a file's head only, finds the same header.
#include <cstdint>
#include <string>

#include "fuzz_check.h"
#include "mailbox/local_viewer.h"
#include "mailbox/message_file.h"
#include "mailbox/message_store.h"
#include "station/station.h"
#include "support/fakes.h"
#include "support/temp_folder.h"

namespace {

bool Same(const MailboxMessage& a, const MailboxMessage& b) {
    return a.Number == b.Number && a.From == b.From && a.To == b.To && a.Date == b.Date &&
           a.Time == b.Time && a.Body == b.Body;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const TempFolder dir;
    const std::string content(reinterpret_cast<const char*>(data), size);

    const MailboxMessage parsed = ParseMessageFile(content);
    FUZZ_CHECK(Same(ParseMessageFile(FormatMessageFile(parsed)), parsed));

    RecordingOutput out;
    Station s(Platform{.output = &out}, dir.path());
    dir.Write("PersonalMailbox/MSG0001.MSG", content);
    const auto listed = ListMailboxMessages(s);
    MailboxMessage header = parsed;
    header.Body.clear();
    FUZZ_CHECK(listed.size() == 1 && Same(listed[0], ParseMessageHeader(content.substr(0, 4096))));
    if (content.size() <= 4096) FUZZ_CHECK(Same(listed[0], header));
    ShowLocalMailbox(s, 0);
    ShowMailboxMessage(s, 0, 1);
    FUZZ_CHECK(out.All("converse").find(parsed.Body) != std::string::npos);
    return 0;
}
