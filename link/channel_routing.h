// Which channel a received frame or a new call belongs to. A frame between a
// remote and one of our callsigns belongs to the channel holding that pair; a
// frame of no channel goes to the lowest idle channel, where a call is taken
// and anything else finds no connection, or, with every channel engaged, to the
// one shown, where a call is refused.
#pragma once

#include <string>

class LinkLayer;
struct Link;

// A connection, or an attempt to make or end one, holds the channel.
bool ChannelEngaged(const Link& c);

// The channel holding a connection between these callsigns, or -1.
int ChannelOfConnection(const LinkLayer& layer, const std::string& remote,
                        const std::string& local);

// The lowest channel with nothing on it, or -1.
int IdleChannel(const LinkLayer& layer);

// The channel whose connection handles a frame from source to destination.
int ChannelForFrame(LinkLayer& layer, const std::string& source, const std::string& destination);

// A call from remote to local, handled on this link, finds it busy.
// With one channel, as a station holding one connection always did: only a
// session with another remote refuses it. With several, any connection or
// attempt but the caller's own to that callsign.
bool CallFindsChannelBusy(const LinkLayer& layer, const Link& link, const std::string& remote,
                          const std::string& local);
