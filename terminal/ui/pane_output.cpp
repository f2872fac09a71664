// Each writer appends at the pane's end as it stands at that moment and gives up
// the operator's insertion point and selection, so writers never fight over
// positions between calls.
#include "terminal/ui/pane_output.h"

#include <QLineEdit>

#include "platform/qt/bgr_color.h"
#include "platform/qt/text_codec.h"
#include "station/station.h"
#include "terminal/font_size.h"
#include "terminal/status_line.h"
#include "terminal/ui/converse_channels.h"
#include "terminal/ui/converse_pane.h"
#include "terminal/ui/monitor_pane.h"
#include "terminal/ui/unproto_pane.h"

void PaneOutput::Attach(Station& station, ConverseChannels& converse, MonitorPane& monitor,
                        QLineEdit& status, QLineEdit& port) {
    m_station = &station;
    m_converse = &converse;
    m_monitor = &monitor;
    m_status = &status;
    m_port = &port;
}

ConversePane& PaneOutput::Converse(int channel) const { return *m_converse->Pane(channel); }

void PaneOutput::ShowStatus(int channel, const std::string& text) {
    if (!Attached()) return;
    m_statusText[channel] = text;
    if (channel == m_station->channels.Shown) m_status->setText(FromCp1252(StatusLineText(text)));
}

void PaneOutput::ShowStatusOfEveryChannel(const std::string& text) {
    if (!Attached()) return;
    m_statusText.fill(text);
    ShowChannelStatus();
}

void PaneOutput::ShowChannelStatus() {
    if (Attached())
        m_status->setText(FromCp1252(StatusLineText(m_statusText[m_station->channels.Shown])));
}

void PaneOutput::AppendConverseText(int channel, const std::string& text) {
    if (!Attached()) return;
    ShowWaitingReceivedText(channel);
    DisplayState& d = m_station->display;
    d.TerminalFontSize = UsableFontSize(d.TerminalFontSize);
    const ConversePane::Style style{FromBgr(d.ConverseTextColor), d.TerminalFontSize};
    Converse(channel).AppendRun(text, style);
    Converse(channel).SetInsertionStyle(style);
}

void PaneOutput::AppendConverseLine(int channel, const std::string& line) {
    if (!Attached()) return;
    ShowWaitingReceivedText(channel);
    const DisplayState& d = m_station->display;
    Converse(channel).AppendRun("\r\n" + line + "\r\n",
                                {FromBgr(d.ConverseTextColor), UsableFontSize(d.TerminalFontSize)});
}

void PaneOutput::AppendReceivedText(int channel, const std::string& text) {
    if (!Attached()) return;
    ConversePane& pane = Converse(channel);
    Utf8Joiner& joiner = m_received[channel];
    const bool utf8 = pane.Encoding() == TextEncoding::Utf8;
    const std::string joined = utf8 ? joiner.Join(text) : joiner.Flush() + text;
    if (joined.empty()) return;
    LongLineBreak& longLines = m_longLines[channel];
    if (!pane.EndsInReceivedText()) longLines.LineEnded();
    const std::string shown = longLines.Break(joined, pane.Encoding());
    // Received text goes on where the remote's last text stopped; after the
    // operator's partial line or a message of ours it starts a fresh line.
    const bool noBreakNeeded =
        pane.IsEmpty() || pane.EndsWithLineBreak() || pane.EndsInReceivedText();
    pane.AppendRun(noBreakNeeded ? shown : "\r\n" + shown, ReceivedStyle());
    Channels& c = m_station->channels;
    if (channel != c.Shown) c.Records[channel].NewText = true;
}

// Unmarked, so that the remote's next text starts on a line of its own too.
void PaneOutput::AppendRoutedText(const std::string& lines) {
    if (!Attached()) return;
    const int shown = m_station->channels.Shown;
    ShowWaitingReceivedText(shown);
    ConversePane& pane = Converse(shown);
    const bool freshLine = pane.IsEmpty() || pane.EndsWithLineBreak();
    pane.AppendRun(freshLine ? lines : "\r\n" + lines, ReceivedStyle(false));
}

// The waiting bytes end the received text they were cut from.
void PaneOutput::ShowWaitingReceivedText(int channel) {
    const std::string waiting = m_received[channel].Flush();
    if (!waiting.empty()) Converse(channel).AppendRun(waiting, ReceivedStyle());
}

ConversePane::Style PaneOutput::ReceivedStyle(bool remotesText) const {
    const DisplayState& d = m_station->display;
    return {FromBgr(d.ConverseReceiveColor), UsableFontSize(d.TerminalFontSize), remotesText};
}

void PaneOutput::AppendMonitorLine(const std::string& line) {
    if (Attached()) m_monitor->AppendLine(line);
}

void PaneOutput::AppendChatLine(ChatLine kind, const std::string& line) {
    if (m_chat) m_chat->AppendLine(kind, line);
}

void PaneOutput::ShowPortText(const std::string& text) {
    if (Attached()) m_port->setText(FromCp1252(text));
}
