// How the terminal answers while it is busy. A numbered line typed into its
// window (xdotool: keys through the X server) comes out as an I-frame; the
// time from the keys to that frame is the window's answer. The frame is kept
// from the remote station, so the terminal's T1 runs out and its service tick
// polls; how long after T1 the poll comes shows how late the tick acts.
#pragma once

#include <chrono>
#include <memory>
#include <optional>
#include <string>

#include "kiss_source/child_program.h"
#include "platform/bytes.h"

class AnswerProbe {
  public:
    using Clock = std::chrono::steady_clock;
    struct Result {
        int number;
        double answerMs;
        double tickLateMs;
    };

    void Start(int number);
    bool Busy() const { return state_ != State::Idle; }
    // The typed line has not come out yet: the converse pane must stay as it is.
    bool AwaitingLine() const { return state_ == State::Typed; }
    // Sees every frame from the terminal; false keeps it from the remote station.
    bool Pass(const Bytes& ax25);
    std::optional<Result> TakeResult();
    // Nothing came within a generous time: the window or the tick is stuck.
    bool TimedOut() const;

  private:
    enum class State { Idle, Typed, WaitPoll };
    State state_ = State::Idle;
    int number_ = 0;
    std::string line_;
    Clock::time_point typedAt_, seenAt_;
    std::optional<Result> result_;
    std::unique_ptr<ChildProgram> typist_;
};
