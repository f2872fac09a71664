/*
 * Picks channels for frames and calls by scanning the layer's links in index order. ChannelEngaged
 * decides whether a link counts as held. ChannelOfConnection and IdleChannel return the lowest
 * matching index or -1, and ChannelForFrame tries them in that order before falling back to the
 * channel the layer's events report in view.
 */
#include "link/channel_routing.h"

#include "link/callsign_text.h"
#include "link/connection.h"
#include "link/link_layer.h"

bool ChannelEngaged(const Link& c) {
    return c.SessionActive || c.ConnectPending || c.AwaitingUA || c.DisconnectPending;
}

int ChannelOfConnection(const LinkLayer& layer, const std::string& remote,
                        const std::string& local) {
    for (int i = 0; i < layer.Count; ++i) {
        const Link& c = layer[i];
        if (ChannelEngaged(c) && SessionRemoteIs(c, remote) && SessionLocalIs(c, local)) return i;
    }
    return -1;
}

int IdleChannel(const LinkLayer& layer) {
    for (int i = 0; i < layer.Count; ++i)
        if (!ChannelEngaged(layer[i])) return i;
    return -1;
}

int ChannelForFrame(LinkLayer& layer, const std::string& source, const std::string& destination) {
    if (const int own = ChannelOfConnection(layer, source, destination); own >= 0) return own;
    if (const int idle = IdleChannel(layer); idle >= 0) return idle;
    return layer.events().ChannelInView();
}

bool CallFindsChannelBusy(const LinkLayer& layer, const Link& link, const std::string& remote,
                          const std::string& local) {
    // With one channel, only an active session with a different remote makes the call busy; a
    // pending connect, UA wait or disconnect does not.
    if (layer.Count == 1) return link.SessionActive && !SameCallsign(remote, link.RemoteCallsign);
    return ChannelEngaged(link) && ChannelOfConnection(layer, remote, local) != link.Channel;
}
