// The output operations in their window form: the converse pane's styled runs,
// the monitor pane's lines and the status line. The station is built with this
// object before the main window exists; the window attaches its panes when it
// is built, and until then every output is discarded. Converse text and status
// belong to the channel named: its pane takes the text, and the status line
// shows the status of the channel shown.
#pragma once

#include <array>
#include <string>

#include "platform/output.h"
#include "platform/text_encoding.h"
#include "station/channels.h"
#include "terminal/long_line_break.h"
#include "terminal/ui/converse_pane.h"

class ConverseChannels;
class MonitorPane;
class UnprotoPane;
class QLineEdit;
class Station;

class PaneOutput final : public Output {
  public:
    void Attach(Station& station, ConverseChannels& converse, MonitorPane& monitor,
                QLineEdit& status, QLineEdit& port);
    void AttachChat(UnprotoPane& chat) { m_chat = &chat; }
    // The status line shows the status of the channel now shown.
    void ShowChannelStatus();
    // Every channel, those not yet in use included, takes this status.
    void ShowStatusOfEveryChannel(const std::string& text);

    void ShowStatus(int channel, const std::string& text) override;
    void AppendConverseText(int channel, const std::string& text) override;
    void AppendConverseLine(int channel, const std::string& line) override;
    void AppendReceivedText(int channel, const std::string& text) override;
    void AppendRoutedText(const std::string& lines) override;
    void AppendMonitorLine(const std::string& line) override;
    void AppendChatLine(ChatLine kind, const std::string& line) override;
    void ShowPortText(const std::string& text) override;

  private:
    bool Attached() const { return m_station != nullptr; }
    ConversePane& Converse(int channel) const;
    // Received bytes that wait for the rest of their character are shown as
    // they stand before anything else is written.
    void ShowWaitingReceivedText(int channel);
    // Bold in the received colour; marked as the remote's text or not.
    ConversePane::Style ReceivedStyle(bool remotesText = true) const;

    Station* m_station = nullptr;
    ConverseChannels* m_converse = nullptr;
    MonitorPane* m_monitor = nullptr;
    UnprotoPane* m_chat = nullptr;
    QLineEdit* m_status = nullptr;
    QLineEdit* m_port = nullptr;
    std::array<Utf8Joiner, kMaxChannels> m_received;
    std::array<LongLineBreak, kMaxChannels> m_longLines;
    std::array<std::string, kMaxChannels> m_statusText;
};
