// Room in the personal mailbox for one more message: the folder holds at most
// the operator's number of messages and bytes, and a message never leaves its
// disk with less free space than the reserve every received file leaves.
#pragma once

#include <cstdint>

class Station;

enum class MailboxRoom { Enough, Full, DiskShort };

// Whether a message file of that many bytes may be added now.
MailboxRoom RoomForMessage(Station& s, std::uintmax_t bytes);
