// The output operations in their window form: the converse pane's styled runs,
// the monitor pane's lines and the status line. The station is built with this
// object before the main window exists; the window attaches its panes when it
// is built, and until then every output is discarded.
#pragma once

#include <string>

#include "platform/output.h"
#include "platform/text_encoding.h"
#include "terminal/ui/converse_pane.h"

class MonitorPane;
class QLineEdit;
class Station;

class PaneOutput final : public Output {
  public:
    void Attach(Station& station, ConversePane& converse, MonitorPane& monitor, QLineEdit& status,
                QLineEdit& port);

    void ShowStatus(const std::string& text) override;
    void AppendConverseText(const std::string& text) override;
    void AppendConverseLine(const std::string& line) override;
    void AppendReceivedText(const std::string& text) override;
    void AppendMonitorLine(const std::string& line) override;
    void ShowPortText(const std::string& text) override;

  private:
    bool Attached() const { return m_station != nullptr; }
    // Received bytes that wait for the rest of their character are shown as
    // they stand before anything else is written.
    void ShowWaitingReceivedText();
    ConversePane::Style ReceivedStyle() const;

    Station* m_station = nullptr;
    ConversePane* m_converse = nullptr;
    MonitorPane* m_monitor = nullptr;
    QLineEdit* m_status = nullptr;
    QLineEdit* m_port = nullptr;
    Utf8Joiner m_received;
};
