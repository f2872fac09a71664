// The station left running with its mailbox on: callers come and go at random
// on every channel for an hour, chatting, flooding lines, leaving messages,
// idling and vanishing without a word, over a channel that loses frames. Every
// ten seconds the terminal's resident memory and the disk use of its folder
// are written as a CSV row; at the end, once a vanished caller's link must have
// ended, as many fresh callers as the terminal has channels call at once.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

struct CallersSoakOptions {
    std::uint16_t port = 8100;
    int seconds = 3600;
    int callers = 12;
    int channels = 8;     // the terminal's converse channels
    double loss = 0.02;   // share of the terminal's frames a caller does not hear
    double settle = 90;   // seconds for every vanished caller's link to end (T3 + N2 x T1)
    // Seconds the terminal keeps a vanished caller's link: T3 + (N2 + 1) x T1.
    double vanishedHold = 76;
    std::string station = "N0CALL";
    int pid = 0;  // the terminal under test
    std::string csv;
    std::filesystem::path folder;   // the callers' own folders are made here
    std::filesystem::path watched;  // the terminal's program folder, whose disk use is sampled
    unsigned seed = 1;
};

// 0 when resident memory grew by no more than 5 % over the last third of the
// run, disk use at the end is within 10 % of its figure after the warm-up, and
// every channel answered a fresh caller at the end. The panes keep about 1 KiB
// a line up to their line caps, far more than an hour of callers brings, so
// memory is held to the last third rather than to the warm-up.
int RunCallersSoak(const CallersSoakOptions& options);
