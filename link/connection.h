// Connection management: a channel's connection set-up with SABM retries, the
// answers to received SABM, SABME, DISC, UA and DM, the disconnect with DISC
// retries, and the reset after every ending.
#pragma once

#include <cstdint>
#include <string>

#include "platform/bytes.h"

class Station;
struct ConnectionState;

// SABM: repeated after 3 s without an answer, 5 repeats, given up at the 6th time-out.
inline constexpr float kSabmRetrySeconds = 3.0f;
inline constexpr int kSabmRetries = 5;
// DISC: repeated after 2 s without an answer, 3 repeats, dropped at the 4th time-out.
inline constexpr float kDiscRetrySeconds = 2.0f;
inline constexpr int kDiscRetries = 3;

void InitLinkState(Station& s);
void ConnectToRemote(Station& s);
void SendSABM(Station& s);
void HandleControlFrame(Station& s, std::uint8_t c, const Bytes& frame);
void HandleUA(Station& s, const Bytes& frame);
void SendUA(Station& s, const Bytes& frame);
void SendDM(Station& s, const Bytes& frame);
void SendDISC(Station& s);
void DisconnectTerminal(Station& s);
// Ends a connect attempt still waiting for its answer, with the operator told;
// does nothing when none is pending.
void CancelConnectAttempt(Station& s);
void ResetSession(Station& s);
// The callsigns of a channel's connection as its address field names them.
std::string SessionLocalCall(const ConnectionState& c);
bool SessionLocalIs(const ConnectionState& c, const std::string& callsign);
bool SessionRemoteIs(const ConnectionState& c, const std::string& callsign);
// Switching the carrier off is refused, with the operator told, while a
// channel other than the one in hand holds a session: its remote would be
// left without a word.
bool CarrierHeldByAnotherChannel(Station& s);
void CheckSabmTimeout(Station& s);
void CheckDiscTimeout(Station& s);

// The local command prompt: CR LF "cmd:".
void AppendPrompt(Station& s);
// Sequence variables, counters, queue and retransmission state back to a fresh
// connection's; flags and callsigns are the caller's.
void ClearLinkVariables(Station& s);
