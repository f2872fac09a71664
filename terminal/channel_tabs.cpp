// A tab names the remote while the channel is engaged, and the mailbox when
// the caller reached it rather than the operator.
#include "terminal/channel_tabs.h"

#include "link/channel_routing.h"
#include "station/station.h"

ChannelTabText ChannelTab(const Station& s, int channel) {
    const ChannelRecord& r = s.channels.Records[channel];
    const std::string number = std::to_string(channel + 1);
    ChannelTabText tab{number, "Channel " + number};
    if (ChannelEngaged(r.conn) && !r.conn.RemoteCallsign.empty()) {
        const std::string who =
            r.conn.RemoteCallsign + (r.mailbox.PersonalMailboxSession ? " (Mailbox)" : "");
        tab.text += " " + who;
        tab.accessibleName += ", " + who;
    } else {
        tab.accessibleName += ", free";
    }
    if (r.NewText) {
        tab.text += " *";
        tab.accessibleName += ", new text";
    }
    return tab;
}

void ChooseChannel(Station& s, int channel) {
    if (channel < 0 || channel >= s.channels.Count) return;
    s.channels.Shown = s.channels.InHand = channel;
    s.channels.Records[channel].NewText = false;
}
