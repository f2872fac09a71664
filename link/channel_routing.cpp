#include "link/channel_routing.h"

#include "link/callsign_text.h"
#include "link/connection.h"
#include "station/station.h"

bool ChannelEngaged(const ConnectionState& c) {
    return c.SessionActive || c.ConnectPending || c.AwaitingUA || c.DisconnectPending;
}

int ChannelOfConnection(const Station& s, const std::string& remote, const std::string& local) {
    for (int i = 0; i < s.channels.Count; ++i) {
        const ConnectionState& c = s.channels.Records[i].conn;
        if (ChannelEngaged(c) && SessionRemoteIs(c, remote) && SessionLocalIs(c, local))
            return i;
    }
    return -1;
}

int IdleChannel(const Station& s) {
    for (int i = 0; i < s.channels.Count; ++i)
        if (!ChannelEngaged(s.channels.Records[i].conn)) return i;
    return -1;
}

int ChannelForFrame(const Station& s, const std::string& source, const std::string& destination) {
    if (const int own = ChannelOfConnection(s, source, destination); own >= 0) return own;
    if (const int idle = IdleChannel(s); idle >= 0) return idle;
    return s.channels.Shown;
}

bool CallFindsChannelBusy(const Station& s, const std::string& remote, const std::string& local) {
    const ConnectionState& c = s.conn();
    if (s.channels.Count == 1) return c.SessionActive && !SameCallsign(remote, c.RemoteCallsign);
    return ChannelEngaged(c) && ChannelOfConnection(s, remote, local) != s.channels.InHand;
}
