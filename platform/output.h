// The output operations through which the logic writes to the main window's
// converse pane, monitor pane and status line. Every module writes through these;
// the main window provides the real form, tests a recording fake.
#pragma once

#include <string>

class Output {
  public:
    virtual ~Output() = default;
    virtual void ShowStatus(const std::string& text) = 0;
    virtual void AppendConverseText(const std::string& text) = 0;
    virtual void AppendConverseLine(const std::string& line) = 0;
    virtual void AppendReceivedText(const std::string& text) = 0;
    // Lines another station sent to one of our callsigns outside any session,
    // each already marked with its sender: in the received colour, but on lines
    // of their own, so that they never run on from or into a session's text.
    virtual void AppendRoutedText(const std::string& lines) = 0;
    virtual void AppendMonitorLine(const std::string& line) = 0;
    // The main window's port box.
    virtual void ShowPortText(const std::string& text) = 0;
};

// Discards everything: the default until a window is attached.
class NullOutput final : public Output {
  public:
    void ShowStatus(const std::string&) override {}
    void AppendConverseText(const std::string&) override {}
    void AppendConverseLine(const std::string&) override {}
    void AppendReceivedText(const std::string&) override {}
    void AppendRoutedText(const std::string&) override {}
    void AppendMonitorLine(const std::string&) override {}
    void ShowPortText(const std::string&) override {}
};
