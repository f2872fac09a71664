// The operator's view of the channels: which one is shown, and what its tab
// says (number, remote station, new text).
#pragma once

#include <string>

class Station;

struct ChannelTabText {
    std::string text;            // "2 Q1AB-1 *"
    std::string accessibleName;  // "Channel 2, Q1AB-1, new text"
};

ChannelTabText ChannelTab(const Station& s, int channel);

// Shows the channel: the operator now types on it; its new-text mark goes. A channel
// beyond those in use is ignored.
void ChooseChannel(Station& s, int channel);
