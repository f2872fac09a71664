// One channel's AX.25 link: its connection, sequence variables, window,
// outgoing text queue, timers and the I-frames it keeps until the remote
// station acknowledges them. Every link operation takes the link it acts on.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "link/address_field.h"
#include "link/control_field.h"
#include "link/link_parameters.h"
#include "link/peer_dialect.h"
#include "link/received_text.h"
#include "link/segment_reassembly.h"
#include "link/sequence_number.h"
#include "platform/bytes.h"

// An I-frame sent and not yet acknowledged: sent again, unchanged, under its
// own N(S) when the remote asks for it.
struct UnacknowledgedIFrame {
    int ns = 0;
    Bytes info;
};

// An I-frame taken beyond a gap, kept until the frames before it arrive.
struct HeldIFrame {
    std::uint8_t pid = 0;
    Bytes info;
};

struct Link {
    int Channel = 0;  // the link's name in every report upward
    bool SessionActive = false;
    bool ConnectPending = false;
    bool AwaitingUA = false;
    bool DisconnectPending = false;
    bool Incoming = false;  // the remote's SABM opened the connection
    // Our call goes out as SABME until the remote refuses it or stays silent.
    bool CallsExtended = false;
    bool SabmeRefused = false;  // our call's SABME was refused or went unanswered
    PeerDialect RemoteDialect;  // what earlier calls found the remote we call not to take
    // Our XID awaits its answer since XidSentTime; no I-frame goes meanwhile.
    bool XidPending = false;
    float XidSentTime = 0;
    // Set as the link comes up: 8 after SABM, 128 after SABME.
    Modulo modulo = Modulo::Eight;
    std::string RemoteCallsign;
    // The digipeaters our call to RemoteCallsign goes through, in order.
    std::vector<std::string> DigipeaterPath;
    // The address of the current or last connection, path included.
    AddressField SessionAddress;
    SequenceNumber SendSeq;             // V(S)
    SequenceNumber RecvSeq;             // V(R)
    SequenceNumber AckSeq;              // V(A)
    std::int16_t OutstandingCount = 0;  // always Unacknowledged.size()
    std::int16_t MaxOutstanding = 1;    // k
    std::string TxQueue;
    std::string LastSentText;
    float SabmSentTime = 0;
    std::int16_t SabmRetryCount = 0;
    float DiscSentTime = 0;
    std::int16_t DiscRetryCount = 0;

    // Sent I-frames awaiting acknowledgement, oldest first, consecutive N(S).
    std::deque<UnacknowledgedIFrame> Unacknowledged;
    // Information that found the window full, oldest first: sent as it opens.
    std::deque<Bytes> HeldInformation;
    LinkParameters Parameters;  // the operator's or the call's own, as the connection started
    // Our call's own parameters, when the operator gave this station some: they
    // stand in for the operator's on this call only.
    std::optional<LinkParameters> CallParameters;
    bool T1Running = false;
    float T1StartTime = 0;
    // Seconds of other stations' frames on the air since T1 started: T1 waits
    // that much longer, as the remote could not answer through them.
    float T1Held = 0;
    // Octets of the I-frames handed over since T1 started: the frames T1 must
    // let go out before an answer can come. Those kept from earlier flights
    // went out before the remote last answered.
    std::size_t FlightOctets = 0;
    // SRTT, seconds: the whole round trip, or once the channel's rate is
    // known, what it takes beyond the air time of our frames.
    float SmoothedRoundTrip = 2.0f;
    bool RoundTripSample = false;    // nothing sent again since T1 started: the ack times it
    // The least round trip per octet of the timed frames, seconds. A round trip
    // is never shorter than its frames' air time, so a long flight's T1 is kept
    // above this times its octets: it may not expire while the frames go out.
    float OctetRoundTrip = 0;
    // An acknowledgement has timed OctetRoundTrip: until then it is a guess from T1.
    bool OctetRoundTripTimed = false;
    bool AckPending = false;      // an I-frame taken awaits our RR
    float AckPendingSince = 0;    // the arrival of the latest of them
    // The remote's latest I-frame since we last sent an N(R), for the rate; -1: none.
    float LastIFrameArrival = -1;
    float LastOctetSample = 0;  // the spacing it followed its own predecessor by, per octet
    SequenceNumber AckedRecvSeq;  // the N(R) our latest frame carried
    // Seconds per octet on the air: the closest the remote's frames have
    // followed one another while we held our RR; 0 until measured.
    float OctetAirTime = 0;
    std::size_t LargestReceivedField = 0;  // the remote's longest information field yet
    // The frames the remote sends before it waits for our RR, as last seen;
    // at first taken to be k, as both ends of a link usually set it alike.
    std::int16_t RemoteWindow = 1;
    float LastHeardTime = 0;     // the remote's latest frame of the connection, for T3
    bool TimerRecovery = false;  // our poll is out, waiting for the answer with F set
    std::int16_t RetryCount = 0;
    // Polls since the adaptive T1's last clean round-trip sample, each adding
    // one estimate to it: a recovery's ack times nothing, so the longer T1
    // stays until an ack does.
    std::int16_t T1Backoff = 0;
    bool RejectSent = false;  // one REJ per gap in the received sequence
    // Gaps asked for with SREJ, not REJ: on with modulo 128 unless XID turned it off.
    bool SelectiveReject = false;
    // Modulo 128: the frames taken beyond a gap by N(S), and the N(S) asked for with SREJ.
    std::map<int, HeldIFrame> HeldOutOfSequence;
    std::set<int> SelectivelyRejected;
    bool PollPending = false;      // a received command with P set still awaits its F answer
    ReceivedLineEnds RxLineEnds;   // the remote's text, whose line ends may span frames
    SegmentReassembly Reassembly;  // a 2.2 remote's data split over several I-frames
};
