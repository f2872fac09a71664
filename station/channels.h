// The station's channels: each holds one connection with everything that
// belongs to it (link variables, YAPP transfer, mailbox dialogue, session log)
// and the operator's local mailbox view in its pane. The logic works on the channel "in hand": the
// one the operator looks at, unless a frame or a timer of another channel has put that one in hand
// for the time it is handled.
#pragma once

#include <array>

#include "link/connection_state.h"
#include "mailbox/mailbox_state.h"
#include "terminal/session_log.h"
#include "yapp/yapp_state.h"

inline constexpr int kMaxChannels = 8;

// The local mailbox view, opened on a channel's pane, owns that channel's typed lines.
struct LocalMailboxView {
    bool LocalMailboxMode = false;
    bool MailboxAwaitEnter = false;  // a message is shown; Enter returns to the list
};

struct ChannelRecord {
    ConnectionState conn;
    YappState yapp;
    MailboxSession mailbox;
    SessionLog sessionLog;
    LocalMailboxView localView;
    bool NewText = false;  // received while another channel was shown
};

struct Channels {
    int Count = 1;   // channels in use, 1 to kMaxChannels
    int Shown = 0;   // the channel the converse pane shows
    int InHand = 0;  // the channel the logic acts on
    std::array<ChannelRecord, kMaxChannels> Records;

    ChannelRecord& Current() { return Records[InHand]; }
    const ChannelRecord& Current() const { return Records[InHand]; }
};

// Puts a channel in hand for the guard's lifetime, then the one before.
class ChannelInHand {
  public:
    ChannelInHand(Channels& channels, int channel)
        : m_channels(channels), m_previous(channels.InHand) {
        channels.InHand = channel;
    }
    ~ChannelInHand() { m_channels.InHand = m_previous; }
    ChannelInHand(const ChannelInHand&) = delete;
    ChannelInHand& operator=(const ChannelInHand&) = delete;

  private:
    Channels& m_channels;
    int m_previous;
};

// Runs f with each channel in use in hand, in order.
template <typename F>
void ForEachChannel(Channels& channels, F f) {
    for (int i = 0; i < channels.Count; ++i) {
        ChannelInHand inHand(channels, i);
        f();
    }
}
