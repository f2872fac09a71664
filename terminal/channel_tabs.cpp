// A tab names the remote while the channel is engaged, and the mailbox when
// the caller reached it rather than the operator.
#include "terminal/channel_tabs.h"

#include "link/channel_routing.h"
#include "station/station.h"

ChannelTabText ChannelTab(const Station& s, int channel) {
    const ChannelRecord& r = s.channels.Records[channel];
    const Link& link = s.link(channel);
    const std::string number = std::to_string(channel + 1);
    ChannelTabText tab{number, "Channel " + number};
    if (ChannelEngaged(link) && !link.RemoteCallsign.empty()) {
        const std::string who =
            link.RemoteCallsign + (r.mailbox.PersonalMailboxSession ? " (Mailbox)" : "");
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
    if (channel < 0 || channel >= s.links.Count) return;
    s.channels.Shown = channel;
    s.channels.Records[channel].NewText = false;
}
