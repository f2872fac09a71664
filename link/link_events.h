// What a link tells the services riding on it, and the few things it asks them.
// Every call names the link it is about, so that one receiver serves all of the
// station's links; a link knows nothing of the terminal, YAPP or the mailbox.
#pragma once

#include <string>

#include "link/heard_frame.h"
#include "link/peer_dialect.h"
#include "platform/bytes.h"

// Whom a received SABM calls on this station; Refused: one of ours, but the
// caller may not have it (it poses as the station or its mailbox, or holds
// its share of the channels already).
enum class CalledParty { Nobody, Station, Mailbox, Refused };

// How a connection came about: the operator's call answered, or a remote's
// call to the station or to the mailbox accepted. Reestablished: the remote
// called again on a connection that was up; the link was reset, but the
// session and what rides on it go on.
enum class LinkOpening { Operator, StationCalled, MailboxCalled, Reestablished };

class LinkEvents {
  public:
    virtual ~LinkEvents() = default;

    // Every frame heard on the channel, before it is given to a link.
    virtual void FrameHeard(HeardFrame&& frame) = 0;
    virtual CalledParty Called(int channel, const std::string& destination,
                               const std::string& caller) = 0;
    // The channel the operator watches: a frame of no link, with every link
    // engaged, is handled there.
    virtual int ChannelInView() = 0;
    // The connection is up; for a mailbox caller the mailbox greets it, for a
    // new connection of the others the link reports it itself once this returns.
    virtual void Connected(int channel, LinkOpening opening) = 0;
    // Received text in sequence, its line ends converted.
    virtual void TextReceived(int channel, const std::string& text) = 0;
    // Text taken into the link's send queue.
    virtual void TextQueued(int channel, const std::string& text) = 0;
    // A frame of the connection was taken and its N(R) applied; true when the
    // service above ended the connection in answer, so the frame goes no further.
    virtual bool Acknowledged(int channel) = 0;
    // The connection is over; the link resets itself next.
    virtual void Ended(int channel) = 0;
    // The link is at rest, at start or after an ending: nothing rides on it any more.
    virtual void Reset(int channel) = 0;
    // A TEST response to the station's callsign: the answer to a link check.
    virtual void TestAnswered(const std::string& from, const Bytes& info) = 0;

    // What earlier calls found the station not to take, asked as our call starts.
    virtual PeerDialect KnownDialect(const std::string& callsign) = 0;
    // Our call found the station refusing a step: all that is now known of it.
    virtual void DialectLearned(const std::string& callsign, const PeerDialect& dialect) = 0;

    // A file transfer owns the link: the link sends none of its queued text
    // and hands the transfer its frames through the calls below.
    virtual bool TransferRunning(int channel) = 0;
    // An I-frame's information in sequence; true when a transfer took it (one
    // running, one starting, or what is left of one ended), so it is no text.
    virtual bool TransferTakesInformation(int channel, const Bytes& info) = 0;
    // An RR or RNR while a transfer runs; pollCommand: a command with P set.
    virtual void TransferAcknowledged(int channel, bool pollCommand) = 0;
    // A REJ while a transfer runs, its N(R) already applied; false leaves the
    // resend to the link.
    virtual bool TransferTakesReject(int channel) = 0;
};
