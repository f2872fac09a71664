// The poll is recognised as the terminal's RR command with the P bit, which it
// sends only from the T1 step of its service tick.
#include "kiss_source/answer_probe.h"

#include <utility>

#include "link/ax25_codec.h"
#include "link/retransmission.h"

namespace {
// TimedOut measures from the typing, so this bounds both waits together: for the line to come out
// and for the poll after it.
constexpr auto kGiveUpAfter = std::chrono::seconds(20);

double Milliseconds(AnswerProbe::Clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}
}  // namespace

// The time is taken before the typist starts, so answerMs includes starting the shell and typing
// the keys. A new Start replaces any line still awaited.
void AnswerProbe::Start(int number) {
    number_ = number;
    line_ = "ping " + std::to_string(number);
    typedAt_ = Clock::now();
    typist_ = std::make_unique<ChildProgram>(
        std::vector<std::string>{"sh", "-c",
                                 "xdotool type --delay 1 '" + line_ + "' && xdotool key Return"},
        false);
    state_ = State::Typed;
}

// Only the I-frame carrying the typed line is kept back. Frames that do not parse, and every frame
// while idle, go through.
bool AnswerProbe::Pass(const Bytes& ax25) {
    if (state_ == State::Idle) return true;
    Ax25Frame f;
    if (!ParseAx25Frame(ax25, f)) return true;
    // A substring search: the line may share its frame with other text.
    if (state_ == State::Typed && f.kind == FrameClass::I && f.HasInformation(ax25)) {
        const std::string info(ax25.begin() + static_cast<std::ptrdiff_t>(f.InfoAt()), ax25.end());
        if (info.find(line_) == std::string::npos) return true;
        seenAt_ = Clock::now();
        state_ = State::WaitPoll;
        return false;
    }
    // The low four bits hold the S-frame type and leave out P/F and N(R), so any N(R) matches.
    const bool rrPoll =
        f.kind == FrameClass::S && (f.control & 0x0F) == kRR && f.command && f.pollFinal;
    if (state_ == State::WaitPoll && rrPoll) {
        // With T1 at 3 s, a poll 3250 ms after the line gives 250 ms late.
        const double late = Milliseconds(Clock::now() - seenAt_) - ax25::T1 * 1000.0;
        result_ = Result{number_, Milliseconds(seenAt_ - typedAt_), late};
        state_ = State::Idle;
        typist_.reset();
    }
    return true;
}

// Empties the result, so each one is taken once.
std::optional<AnswerProbe::Result> AnswerProbe::TakeResult() { return std::exchange(result_, {}); }

bool AnswerProbe::TimedOut() const { return Busy() && Clock::now() - typedAt_ > kGiveUpAfter; }
