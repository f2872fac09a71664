// A connect script leads a call on through nodes once the first connection is
// up: "send TEXT" sends a line, "wait for TEXT (seconds)" waits until the
// received text holds TEXT. Received text holding a failure text ends the
// script at once; "fail on TEXT" lines name the failure texts in place of the
// usual ones. Letter case does not matter in any comparison.
#pragma once

#include <string>
#include <string_view>
#include <vector>

struct ScriptStep {
    enum Kind { Send, Wait } kind = Send;
    std::string text;
    float seconds = 0;  // of a wait
};

struct ConnectScript {
    static constexpr float kDefaultWaitSeconds = 60;

    std::vector<ScriptStep> steps;
    std::vector<std::string> failureTexts{"Busy", "Failure", "Disconnected", "*** Link failed"};
    std::string fault;  // why a line could not be read; empty when every line reads
};

// Blank lines are skipped; a wait without "(seconds)" waits kDefaultWaitSeconds.
ConnectScript ParseConnectScript(std::string_view text);
// "send C BBS", "wait for Connected to BBS (30 s)".
std::string StepText(const ScriptStep& step);

// What a running script does outside itself.
class ScriptSink {
  public:
    virtual ~ScriptSink() = default;
    virtual void Show(const std::string& line) = 0;  // a "*** " line, without its CR LF
    virtual void Send(const std::string& text) = 0;  // one line to the remote, without its CR
};

// One channel's script: the steps run in order from Start; text from the
// remote comes in through Received, the time through Tick.
class ConnectScriptRunner {
  public:
    enum class State { Idle, Running, Done, Failed, Cancelled };

    void Start(ConnectScript script, float now, ScriptSink& sink);
    void Received(std::string_view text, float now, ScriptSink& sink);
    void Tick(float now, ScriptSink& sink);
    // Ends a running script with a line naming its step and the reason.
    void Cancel(std::string_view reason, ScriptSink& sink);
    void Stop(std::string_view reason, ScriptSink& sink);  // as Cancel, but the script failed
    State state() const { return m_state; }
    bool Running() const { return m_state == State::Running; }
    // The step the script stands at, counted from 1.
    std::size_t StepNumber() const { return m_step + 1; }

  private:
    void RunSteps(float now, ScriptSink& sink);
    void End(State state, std::string_view word, std::string_view reason, ScriptSink& sink);

    ConnectScript m_script;
    State m_state = State::Idle;
    std::size_t m_step = 0;
    float m_waitStarted = 0;
    std::string m_heard;  // received since the last wait was met
};
