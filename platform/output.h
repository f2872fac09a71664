// The output operations through which the logic writes to the main window's
// converse panes, monitor pane and status line. What belongs to one channel
// names it; the main window provides the real form, tests a recording fake.
#pragma once

#include <string>

// A line of the unproto chat pane: the operator's own, another station's, or
// a "*** " notice of ours.
enum class ChatLine { Own, Heard, Notice };

class Output {
  public:
    virtual ~Output() = default;
    virtual void ShowStatus(int channel, const std::string& text) = 0;
    virtual void AppendConverseText(int channel, const std::string& text) = 0;
    virtual void AppendConverseLine(int channel, const std::string& line) = 0;
    // Marks the channel as having new text when another channel is shown.
    virtual void AppendReceivedText(int channel, const std::string& text) = 0;
    // Lines another station sent to one of our callsigns outside any session,
    // each already marked with its sender: in the received colour, but on lines
    // of their own, so that they never run on from or into a session's text.
    // They belong to no channel: the pane the operator watches shows them.
    virtual void AppendRoutedText(const std::string& lines) = 0;
    virtual void AppendMonitorLine(const std::string& line) = 0;
    virtual void AppendChatLine(ChatLine kind, const std::string& line) = 0;
    // The main window's port box.
    virtual void ShowPortText(const std::string& text) = 0;
};

// Discards everything: the default until a window is attached.
class NullOutput final : public Output {
  public:
    void ShowStatus(int, const std::string&) override {}
    void AppendConverseText(int, const std::string&) override {}
    void AppendConverseLine(int, const std::string&) override {}
    void AppendReceivedText(int, const std::string&) override {}
    void AppendRoutedText(const std::string&) override {}
    void AppendMonitorLine(const std::string&) override {}
    void AppendChatLine(ChatLine, const std::string&) override {}
    void ShowPortText(const std::string&) override {}
};

// The output of one channel: its pane and its status.
class ChannelOutput {
  public:
    ChannelOutput(Output& output, int channel) : output_(output), channel_(channel) {}
    void ShowStatus(const std::string& text) { output_.ShowStatus(channel_, text); }
    void AppendConverseText(const std::string& text) { output_.AppendConverseText(channel_, text); }
    void AppendConverseLine(const std::string& line) { output_.AppendConverseLine(channel_, line); }
    void AppendReceivedText(const std::string& text) { output_.AppendReceivedText(channel_, text); }

  private:
    Output& output_;
    int channel_;
};
