#include "terminal/connect_script.h"

#include <algorithm>
#include <charconv>

#include "link/service_tick.h"
#include "platform/text.h"

namespace {

// Received text kept for the next wait; a node that talks without end cannot
// make it grow, and no awaited text is this long.
constexpr std::size_t kHeardKept = 4096;

// The rest of the line after the keyword, or nothing when it does not start with it.
bool After(std::string_view line, std::string_view keyword, std::string_view& rest) {
    if (!EqualsIgnoreCase(line.substr(0, keyword.size()), keyword)) return false;
    rest = line.substr(keyword.size());
    if (!rest.empty() && !IsBlank(rest.front())) return false;
    rest = TrimSpaces(rest);
    return true;
}

// 'C BBS' and "C BBS" stand for C BBS.
std::string Unquoted(std::string_view text) {
    if (text.size() >= 2 && (text.front() == '\'' || text.front() == '"') &&
        text.back() == text.front())
        text = text.substr(1, text.size() - 2);
    return std::string(text);
}

// "(30)" or "(30 s)" at the end of a wait's text.
bool TakeSeconds(std::string_view& text, float& seconds) {
    seconds = ConnectScript::kDefaultWaitSeconds;
    if (text.empty() || text.back() != ')') return true;
    const std::size_t open = text.rfind('(');
    if (open == std::string_view::npos) return true;
    std::string_view inside = TrimSpaces(text.substr(open + 1, text.size() - open - 2));
    if (!inside.empty() && (inside.back() == 's' || inside.back() == 'S'))
        inside = TrimSpaces(inside.substr(0, inside.size() - 1));
    int whole = 0;
    const auto [end, error] = std::from_chars(inside.data(), inside.data() + inside.size(), whole);
    if (error != std::errc() || end != inside.data() + inside.size() || whole <= 0) return false;
    seconds = static_cast<float>(whole);
    text = TrimSpaces(text.substr(0, open));
    return true;
}

std::size_t FindIgnoringCase(std::string_view text, std::string_view wanted) {
    const auto at = std::search(text.begin(), text.end(), wanted.begin(), wanted.end(),
                                [](char a, char b) { return UpperAscii(a) == UpperAscii(b); });
    return at == text.end() ? std::string_view::npos : static_cast<std::size_t>(at - text.begin());
}

}  // namespace

ConnectScript ParseConnectScript(std::string_view text) {
    ConnectScript script;
    bool ownFailures = false;
    std::size_t number = 0;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        std::string_view line = TrimSpaces(text.substr(0, end));
        if (!line.empty() && line.back() == '\r')
            line = TrimSpaces(line.substr(0, line.size() - 1));
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        ++number;
        if (line.empty()) continue;
        std::string_view rest;
        ScriptStep step;
        if (After(line, "send", rest)) {
            step = {ScriptStep::Send, Unquoted(rest), 0};
        } else if (After(line, "wait for", rest) && TakeSeconds(rest, step.seconds) &&
                   !rest.empty()) {
            step.kind = ScriptStep::Wait;
            step.text = Unquoted(rest);
        } else if (After(line, "fail on", rest) && !rest.empty()) {
            if (!ownFailures) script.failureTexts.clear();
            ownFailures = true;
            script.failureTexts.push_back(Unquoted(rest));
            continue;
        } else {
            script.fault = "line " + std::to_string(number) + " is no step: " + std::string(line);
            return script;
        }
        script.steps.push_back(std::move(step));
    }
    return script;
}

std::string StepText(const ScriptStep& step) {
    if (step.kind == ScriptStep::Send) return "send " + step.text;
    return "wait for " + step.text + " (" + std::to_string(static_cast<int>(step.seconds)) + " s)";
}

void ConnectScriptRunner::Start(ConnectScript script, float now, ScriptSink& sink) {
    m_script = std::move(script);
    m_state = State::Running;
    m_step = 0;
    m_heard.clear();
    RunSteps(now, sink);
}

// Sends go at once; the script then stands at its next wait, or is done.
void ConnectScriptRunner::RunSteps(float now, ScriptSink& sink) {
    for (; m_step < m_script.steps.size(); ++m_step) {
        const ScriptStep& step = m_script.steps[m_step];
        sink.Show("*** Script step " + std::to_string(StepNumber()) + ": " + StepText(step));
        if (step.kind == ScriptStep::Wait) {
            m_waitStarted = now;
            // The awaited text may have come already, with the answer to the last send.
            Received({}, now, sink);
            return;
        }
        sink.Send(step.text);
    }
    m_state = State::Done;
    sink.Show("*** Script done");
}

void ConnectScriptRunner::Received(std::string_view text, float now, ScriptSink& sink) {
    if (!Running()) return;
    m_heard += text;
    if (m_heard.size() > kHeardKept) m_heard.erase(0, m_heard.size() - kHeardKept);
    // A failure text goes first: "Disconnected" holds "Connected".
    for (const std::string& failure : m_script.failureTexts)
        if (!failure.empty() && FindIgnoringCase(m_heard, failure) != std::string_view::npos)
            return Stop(failure + " received", sink);
    if (m_step >= m_script.steps.size()) return;
    const std::string& awaited = m_script.steps[m_step].text;
    const std::size_t at = FindIgnoringCase(m_heard, awaited);
    if (at == std::string_view::npos) return;
    m_heard.erase(0, at + awaited.size());
    ++m_step;
    RunSteps(now, sink);
}

void ConnectScriptRunner::Tick(float now, ScriptSink& sink) {
    if (!Running() || m_step >= m_script.steps.size()) return;
    const ScriptStep& step = m_script.steps[m_step];
    if (ElapsedSeconds(m_waitStarted, now) >= step.seconds)
        Stop("no answer in " + std::to_string(static_cast<int>(step.seconds)) + " s", sink);
}

void ConnectScriptRunner::Cancel(std::string_view reason, ScriptSink& sink) {
    End(State::Cancelled, "cancelled", reason, sink);
}

void ConnectScriptRunner::Stop(std::string_view reason, ScriptSink& sink) {
    End(State::Failed, "stopped", reason, sink);
}

void ConnectScriptRunner::End(State state, std::string_view word, std::string_view reason,
                              ScriptSink& sink) {
    if (!Running()) return;
    m_state = state;
    std::string line =
        "*** Script " + std::string(word) + " at step " + std::to_string(StepNumber());
    if (m_step < m_script.steps.size()) line += " (" + StepText(m_script.steps[m_step]) + ")";
    sink.Show(line + ": " + std::string(reason));
}
