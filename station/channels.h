// The station's channels: each holds what rides on its link (YAPP transfer,
// mailbox dialogue, session log) and the operator's local mailbox view in its
// pane. A channel is named by its number, the same as its link's; the channel
// the window shows matters to the window only.
#pragma once

#include <array>
#include <cstdint>

#include "link/link_layer.h"
#include "mailbox/mailbox_state.h"
#include "terminal/address_book_call.h"
#include "terminal/session_log.h"
#include "yapp/yapp_state.h"

// The local mailbox view, opened on a channel's pane, owns that channel's typed lines.
struct LocalMailboxView {
    bool LocalMailboxMode = false;
    bool MailboxAwaitEnter = false;  // a message is shown; Enter returns to the list
};

struct ChannelRecord {
    YappState yapp;
    MailboxSession mailbox;
    SessionLog sessionLog;
    LocalMailboxView localView;
    AddressBookCall addressCall;
    bool NewText = false;                 // received while another channel was shown
    std::uint64_t SessionGeneration = 0;  // station/session_identity.h
};

struct Channels {
    int Shown = 0;  // the channel the converse pane shows
    std::array<ChannelRecord, kMaxChannels> Records;
};
