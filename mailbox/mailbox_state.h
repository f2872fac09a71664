// The personal mailbox service's state: whether it answers and the callsign it
// answers to; and, per channel, whether the channel's connection belongs to it
// and the dialogue with that connection's caller.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

enum class MailboxDialogue : std::int16_t { MENU = 0, ENTRY = 1, HELP = 2, BYE = 3 };

struct MailboxState {
    bool PersonalMailboxEnabled = false;  // read once at start-up
    std::string MailboxCallsign;          // base of the station callsign + "-3"; "" without one
};

struct MailboxSession {
    bool PersonalMailboxSession = false;
    MailboxDialogue PersonalMailboxState = MailboxDialogue::MENU;
    std::string MailboxMessageText;  // the message being entered, lines joined by CR LF
    // Ended for a send queue the caller let fill: only its goodbye is still to go.
    bool EndingOnFullQueue = false;
    // The message passed the largest allowed and was refused: its further
    // lines are dropped until its /EX.
    bool MessageRefused = false;
    // The operator's limits as the call was accepted, and the caller's latest line.
    float IdleLimitSeconds = 0;  // 0: the caller may stay silent for ever
    std::size_t LargestMessageBytes = 0;
    float LastLineTime = 0;
};
