// Connection management: a channel's connection set-up with SABM (or SABME)
// retries, the answers to received SABM, SABME, DISC, UA, DM and FRMR, the disconnect with DISC
// retries, and the reset after every ending.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "link/ax25_codec.h"
#include "link/peer_dialect.h"
#include "platform/bytes.h"

class LinkLayer;
struct Link;

// SABM: repeated after 3 s without an answer, 5 repeats, given up at the 6th time-out.
inline constexpr float kSabmRetrySeconds = 3.0f;
inline constexpr int kSabmRetries = 5;
// A SABME call unanswered this many times goes on as a SABM call.
inline constexpr int kSabmeTries = 2;
// DISC: repeated after 2 s without an answer, 3 repeats, dropped at the 4th time-out.
inline constexpr float kDiscRetrySeconds = 2.0f;
inline constexpr int kDiscRetries = 3;

void InitLinkState(LinkLayer& layer, Link& link);
// Every link in use at rest, and the receive buffer empty: the start of the program.
void InitLinks(LinkLayer& layer);
void ConnectToRemote(LinkLayer& layer, Link& link);
// The operator's call: the remote and the digipeaters on the way, then the SABM.
void ConnectToRemote(LinkLayer& layer, Link& link, const std::string& remote,
                     const std::vector<std::string>& path);
// SABM, or SABME while the call is extended.
void SendSABM(LinkLayer& layer, Link& link);
// The remote refused our SABME (DM or FRMR) or did not answer it: the call
// goes on at once as SABM, with its retries afresh.
void FallBackToSabm(LinkLayer& layer, Link& link);
// Our call found the remote refusing a step: kept with the link and told
// above when it is news.
void LearnDialect(LinkLayer& layer, Link& link, const PeerDialect& dialect);
void HandleControlFrame(LinkLayer& layer, Link& link, std::uint8_t c, const Bytes& frame);
void HandleUA(LinkLayer& layer, Link& link, const Bytes& frame);
void SendUA(LinkLayer& layer, const Bytes& frame);
// Not sent when a DM went to the frame's source within the last second.
void SendDM(LinkLayer& layer, const Bytes& frame);
void SendDISC(LinkLayer& layer, Link& link);
void DisconnectTerminal(LinkLayer& layer, Link& link);
// Ends a connect attempt still waiting for its answer, with the operator told;
// does nothing when none is pending.
void CancelConnectAttempt(LinkLayer& layer, Link& link);
void ResetSession(LinkLayer& layer, Link& link);
// The callsigns of a channel's connection as its address field names them.
std::string SessionLocalCall(const Link& c);
bool SessionLocalIs(const Link& c, const std::string& callsign);
bool SessionRemoteIs(const Link& c, const std::string& callsign);
// The digipeaters a frame of the remote came by, read backwards, are the
// session's (H bits aside): our call's path, or the caller's reversed.
bool SessionPathIs(const Link& c, const std::vector<Digipeater>& receivedPath);
// Switching the carrier off is refused, with the operator told, while a
// channel other than the link's own holds a session: its remote would be
// left without a word.
bool CarrierHeldByAnotherChannel(LinkLayer& layer, Link& link);
void CheckSabmTimeout(LinkLayer& layer, Link& link);
void CheckDiscTimeout(LinkLayer& layer, Link& link);

// The local command prompt: CR LF "cmd:".
void AppendPrompt(LinkLayer& layer, Link& link);
// Sequence variables (in the modulo of a link coming up), counters, queue and
// retransmission state back to a fresh connection's; flags and callsigns are
// the caller's.
void ClearLinkVariables(Link& link, Modulo modulo = Modulo::Eight);
