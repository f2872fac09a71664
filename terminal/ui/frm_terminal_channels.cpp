// The main window's channels: a converse pane per channel under a row of tabs,
// chosen with a tab or Alt+1..8. Typing, buttons and the status line belong to
// the channel shown; the tabs follow the channels' sessions at every tick.
#include "link/channel_routing.h"
#include "platform/qt/bgr_color.h"
#include "platform/qt/text_codec.h"
#include "setup/converse_settings.h"
#include "station/qt/qt_station.h"
#include "terminal/channel_tabs.h"
#include "terminal/font_size.h"
#include "terminal/ui/converse_channels.h"
#include "terminal/ui/converse_pane.h"
#include "terminal/ui/frm_terminal.h"

// The window itself filters each pane's events, so its eventFilter sees key presses before the
// pane does. The encoding is read through a lambda that captures the station by reference and
// reads the user settings on each call, so a changed encoding takes effect without wiring the pane
// again.
void FrmTerminal::WireConversePane(ConversePane& pane) {
    pane.installEventFilter(this);
    Station& s = m_s;
    pane.ReadEncodingFrom([&s] { return ReadConverseSettings(s.userSettings()).encoding; });
}

// Starts from the stored count and raises it past any engaged channel beyond that. For example,
// with 2 stored, 5 links and channel 3 engaged, the count becomes 4. When the stored count is at
// or above links.Count, the loop does nothing.
void FrmTerminal::ApplyChannelCount() {
    int count = ReadConverseSettings(m_s.userSettings()).channels;
    for (int i = count; i < m_s.links.Count; ++i)
        if (ChannelEngaged(m_s.link(i))) count = i + 1;
    m_s.links.Count = count;
    // Channel 0's pane is the model: each pane the callback receives copies its font, palette and
    // accessible name before being wired.
    ConversePane& first = *m_channels->Pane(0);
    m_channels->SetCount(count, [this, &first](ConversePane& pane) {
        pane.setFont(first.font());
        pane.setPalette(first.palette());
        pane.setAccessibleName(first.accessibleName());
        WireConversePane(pane);
    });
    for (int i = 1; i < count; ++i) SetPaneInsertionStyle(i);
    // Falls back to channel 0 when the shown channel is beyond the new count. For example, channel
    // 5 shown with a count of 3 shows channel 0.
    ShowChannel(m_s.channels.Shown < count ? m_s.channels.Shown : 0);
}

void FrmTerminal::ShowChannel(int channel) {
    // Out-of-range channels are ignored, so callers can pass any number.
    if (channel < 0 || channel >= m_s.links.Count) return;
    ChooseChannel(m_s, channel);
    m_channels->Show(channel);
    // Focus is read before TxtConverse is repointed, since afterwards it names the new pane.
    const bool hadFocus = TxtConverse->hasFocus();
    TxtConverse = m_channels->Pane(channel);
    if (hadFocus || isActiveWindow()) TxtConverse->setFocus();
    m_qs.output.ShowChannelStatus();
    ShowChannelTabs();
    ShowSendBacklog();
}

void FrmTerminal::ShowChannelTabs() {
    // With a single channel the tab texts are left alone.
    if (m_s.links.Count == 1) return;
    for (int i = 0; i < m_s.links.Count; ++i) {
        const ChannelTabText tab = ChannelTab(m_s, i);
        m_channels->SetTab(i, FromCp1252(tab.text), FromCp1252(tab.accessibleName));
    }
}

void FrmTerminal::SetPaneInsertionStyle(int channel) {
    const DisplayState& d = m_s.display;
    // An active session gives the transmit colour, otherwise the text colour.
    const bool session = m_s.link(channel).SessionActive;
    m_channels->Pane(channel)->SetInsertionStyle(
        {FromBgr(session ? d.ConverseTransmitColor : d.ConverseTextColor),
         UsableFontSize(d.TerminalFontSize)});
}

void FrmTerminal::SetConverseTextColor(std::uint32_t bgr) {
    // Existing text is recoloured. The cursor is then moved to the end, so the insertion style set
    // afterwards applies to what is typed next.
    for (int i = 0; i < m_channels->Count(); ++i) {
        ConversePane& pane = *m_channels->Pane(i);
        pane.SetColorOfAll(FromBgr(bgr));
        pane.MoveToEnd();
        pane.SetInsertionStyle({FromBgr(bgr), UsableFontSize(m_s.display.TerminalFontSize)});
    }
}
