// What the terminal tells the operator about its TCP connection to the sound
// modem beyond switching it on and off: why an attempt failed, and the course
// of reconnecting after the connection dropped.
#pragma once

#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>

// An attempt with no answer within this time counts as failed.
inline constexpr std::chrono::seconds kTcpConnectTimeout{10};
// With reconnect on, the pause before each new attempt.
inline constexpr std::chrono::seconds kTcpRetryInterval{5};

enum class TcpFailure { Refused, Unreachable, NameNotFound, NoAnswer, Other };

// "host:port", an IPv6 address in brackets.
std::string TcpEndpointText(std::string_view host, std::uint16_t port);

// The converse line for a failed attempt; `description` is the platform's
// words, used for a failure of no known kind.
std::string TcpFailedLine(std::string_view host, std::uint16_t port, TcpFailure failure,
                          std::string_view description);

// The converse lines when the connection dropped with reconnect on; a session
// that was running (its remote given) is reported lost.
std::string TcpDroppedLines(std::string_view host, std::uint16_t port,
                            std::string_view lostSessionRemote);

// The warning, once a run, when the modem is reached over a network.
std::string TcpNetworkModemWarning(std::string_view host, std::uint16_t port);

// The status line while attempt `attempt` (from 1) of reconnecting runs.
std::string TcpReconnectStatus(std::string_view host, std::uint16_t port, int attempt);

inline constexpr std::string_view kTcpLostStatus = "TCP connection lost";
inline constexpr std::string_view kTcpReconnectedLine = "\r\n*** TCP reconnected\r\n";
