// Each writer appends at the pane's end as it stands at that moment and gives up
// the operator's insertion point and selection, so writers never fight over
// positions between calls.
#include "terminal/ui/pane_output.h"

#include <QLineEdit>

#include "platform/qt/bgr_color.h"
#include "platform/qt/text_codec.h"
#include "setup/converse_settings.h"
#include "station/station.h"
#include "terminal/font_size.h"
#include "terminal/status_line.h"
#include "terminal/ui/converse_pane.h"
#include "terminal/ui/monitor_pane.h"

void PaneOutput::Attach(Station& station, ConversePane& converse, MonitorPane& monitor,
                        QLineEdit& status, QLineEdit& port) {
    m_station = &station;
    m_converse = &converse;
    m_monitor = &monitor;
    m_status = &status;
    m_port = &port;
    converse.ReadEncodingFrom(
        [&station] { return ReadConverseSettings(station.userSettings()).encoding; });
}

void PaneOutput::ShowStatus(const std::string& text) {
    if (Attached()) m_status->setText(FromCp1252(StatusLineText(text)));
}

void PaneOutput::AppendConverseText(const std::string& text) {
    if (!Attached()) return;
    ShowWaitingReceivedText();
    DisplayState& d = m_station->display;
    d.TerminalFontSize = UsableFontSize(d.TerminalFontSize);
    const ConversePane::Style style{FromBgr(d.ConverseTextColor), d.TerminalFontSize};
    m_converse->AppendRun(text, style);
    m_converse->SetInsertionStyle(style);
}

void PaneOutput::AppendConverseLine(const std::string& line) {
    if (!Attached()) return;
    ShowWaitingReceivedText();
    const DisplayState& d = m_station->display;
    m_converse->AppendRun("\r\n" + line + "\r\n",
                          {FromBgr(d.ConverseTextColor), UsableFontSize(d.TerminalFontSize)});
}

void PaneOutput::AppendReceivedText(const std::string& text) {
    if (!Attached()) return;
    const bool utf8 = m_converse->Encoding() == TextEncoding::Utf8;
    const std::string shown = utf8 ? m_received.Join(text) : m_received.Flush() + text;
    if (shown.empty()) return;
    // Received text goes on where the remote's last text stopped; after the
    // operator's partial line or a message of ours it starts a fresh line.
    const bool noBreakNeeded = m_converse->IsEmpty() || m_converse->EndsWithLineBreak() ||
                               m_converse->EndsInReceivedText();
    m_converse->AppendRun(noBreakNeeded ? shown : "\r\n" + shown, ReceivedStyle());
}

// The waiting bytes end the received text they were cut from.
void PaneOutput::ShowWaitingReceivedText() {
    const std::string waiting = m_received.Flush();
    if (!waiting.empty()) m_converse->AppendRun(waiting, ReceivedStyle());
}

ConversePane::Style PaneOutput::ReceivedStyle() const {
    const DisplayState& d = m_station->display;
    return {FromBgr(d.ConverseReceiveColor), UsableFontSize(d.TerminalFontSize), true};
}

void PaneOutput::AppendMonitorLine(const std::string& line) {
    if (Attached()) m_monitor->AppendLine(line);
}

void PaneOutput::ShowPortText(const std::string& text) {
    if (Attached()) m_port->setText(FromCp1252(text));
}
