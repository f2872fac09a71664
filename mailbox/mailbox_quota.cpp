/*
 * Judges whether a message of the given size may be added: first the message count and the
 * folder's bytes against the operator's mailbox limits, giving Full, then the disk's free space
 * against the reserve of the YAPP receive limits, giving DiskShort. A limit of zero turns its
 * check off.
 */
#include "mailbox/mailbox_quota.h"

#include "mailbox/message_store.h"
#include "setup/mailbox_limits.h"
#include "setup/yapp_receive_settings.h"
#include "station/station.h"

namespace {
constexpr std::uintmax_t kMB = 1024 * 1024;
}  // namespace

MailboxRoom RoomForMessage(Station& s, std::uintmax_t bytes) {
    const MailboxLimits limits = ReadMailboxLimits(s.userSettings());
    const MailboxUsage usage = MeasureMailbox(s);
    if (limits.mostMessages > 0 && usage.messages >= static_cast<std::size_t>(limits.mostMessages))
        return MailboxRoom::Full;
    const std::uintmax_t largestFolder = limits.largestFolderMB * kMB;
    if (largestFolder > 0 && usage.bytes + bytes > largestFolder) return MailboxRoom::Full;
    // Without a measure of the disk the write itself finds a full one.
    const auto available = s.diskSpace().Available(MailboxFolder(s));
    const std::uintmax_t kept = ReadYappReceiveLimits(s.userSettings()).freeSpaceKeptMB * kMB;
    // The first test guards the subtraction: with 100 MB free and 50 MB kept, a 60 MB message is
    // refused because 60 exceeds 100 - 50.
    if (available && (*available < kept || bytes > *available - kept))
        return MailboxRoom::DiskShort;
    return MailboxRoom::Enough;
}
