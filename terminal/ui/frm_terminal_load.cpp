// The main window's load and unload, in the order the program needs, the clock,
// clearing the panes and restyling the converse pane.
#include <QComboBox>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QTimer>
#include <optional>

#include "link/connection.h"
#include "link/kiss_framing.h"
#include "mailbox/mailbox_link.h"
#include "modem/sound_modem.h"
#include "modem/ui/widget_modem_view.h"
#include "platform/qt/bgr_color.h"
#include "platform/qt/text_codec.h"
#include "setup/link_settings.h"
#include "setup/operator_settings.h"
#include "setup/settings_store.h"
#include "setup/typed_settings.h"
#include "setup/user_setting_keys.h"
#include "station/qt/qt_station.h"
#include "terminal/address_book_store.h"
#include "terminal/font_size.h"
#include "terminal/heard_list_store.h"
#include "terminal/leaving.h"
#include "terminal/ui/converse_channels.h"
#include "terminal/ui/converse_pane.h"
#include "terminal/ui/frm_terminal.h"
#include "terminal/ui/monitor_pane.h"
#include "terminal/ui/unproto_pane.h"
#include "transport/tcp_link.h"
#include "transport/ui/serial_tnc_controls.h"

namespace {
// Timer1 runs every 100 ms; the clock and carrier-traffic line refresh once a second.
constexpr int kServiceTickMs = 100;
constexpr int kClockMs = 1000;

// The file's value, or nothing when the file is missing.
std::optional<QString> ReadFile(const Station& s, SettingsFile file, ReadForm form) {
    // The found flag tells a missing file apart from an empty value, and only a missing file
    // yields nothing.
    const SettingValue v = ReadSettingValue(SettingsPath(s.ProgramFolder(), file), form);
    if (!v.found) return std::nullopt;
    return FromCp1252(v.value);
}
}  // namespace

// Display settings are read before PreparePanes uses them. The carriers are marked off and the
// transport set to None before InitLinks runs.
void FrmTerminal::Form_Load() {
    // A window closed and entered again shows nothing of its last session.
    m_design.Restore();
    m_s.beacon.BeaconEnabled = false;
    // Channel 0's pane is made bold before ApplyChannelCount copies its font to any new panes.
    // PreparePanes later changes only the point size, so the panes stay bold.
    QFont bold = TxtConverse->font();
    bold.setBold(true);
    TxtConverse->setFont(bold);
    LoadDisplaySettings();
    LoadFileSettings();
    LoadHeardList(m_s);
    LoadAddressBook(m_s);
    LoadOperatorSettings(m_s);
    LoadLinkParameters(m_s);
    Unproto->Load();

    // No carrier counts as on after a load, whatever the station held before.
    m_s.serialLink.On = false;
    m_s.tcpLink.On = false;
    m_s.links.transport = Transport::None;
    // ApplyChannelCount reads links.Count and may raise it for engaged channels, so it runs before
    // InitLinks.
    ApplyChannelCount();
    ShowComposeBoxAsStored();
    InitLinks(m_s.links);

    Timer1->start(kServiceTickMs);
    // Channels shown later, when the setup window raises their count, start idle too.
    m_qs.output.ShowStatusOfEveryChannel("Ready");
    PreparePanes();

    // The list is cleared first, so loading the window again does not duplicate the entries.
    CboTNC->clear();
    CboTNC->addItems({QStringLiteral("Kenwood TM-D700"), QStringLiteral("Kantronics KPC Series"),
                      QStringLiteral("MFJ-1270C / 1274C"),
                      QStringLiteral("Kenwood TH-D7 Portable")});
    CboTNC->setCurrentIndex(0);
    // Command4's enabled state changes only when the settings file holds a value; otherwise the
    // button keeps its current state.
    if (const auto enabled =
            ReadSettingBool(SettingsPath(m_s.ProgramFolder(), settings_files::kButtonStates)))
        Command4->setEnabled(*enabled);
    WidgetModemView modem(txtshowmodem, Command4);
    CheckModemStatus(m_s, modem);

    // ShowClock is called at once, so the fields are filled before the first one-second tick.
    TimerClock->start(kClockMs);
    ShowClock();
}

// The font size and four colours come from the per-user settings, each colour falling back to its
// default.
void FrmTerminal::LoadDisplaySettings() {
    UserSettings& us = m_s.userSettings();
    DisplayState& d = m_s.display;
    d.TerminalFontSize = ReadFontSizeSetting(us);
    d.ConverseBackColor = ReadColorSetting(us, user_keys::kBackColor, user_defaults::kBackColor);
    d.ConverseTextColor = ReadColorSetting(us, user_keys::kTextColor, user_defaults::kTextColor);
    d.ConverseReceiveColor =
        ReadColorSetting(us, user_keys::kReceiveColor, user_defaults::kReceiveColor);
    d.ConverseTransmitColor =
        ReadColorSetting(us, user_keys::kTransmitColor, user_defaults::kTransmitColor);
}

void FrmTerminal::LoadFileSettings() {
    // The receive location is read as a field, the others as lines. A found callsign also loads
    // the mailbox settings for that call.
    if (const auto v = ReadFile(m_s, settings_files::kReceiveLocation, ReadForm::Field))
        Text3->setText(*v);
    if (const auto v = ReadFile(m_s, settings_files::kSendLocation, ReadForm::Line))
        Text1->setText(*v);
    if (const auto v = ReadFile(m_s, settings_files::kStationCall, ReadForm::Line)) {
        TxtCallsign->setText(*v);
        LoadMailboxSettings(m_s, ToCp1252(*v));
    }
    if (const auto v = ReadFile(m_s, settings_files::kPortNumber, ReadForm::Line))
        Text2->setText(*v);
}

void FrmTerminal::PreparePanes() {
    const DisplayState& d = m_s.display;
    SetConverseBackground(d.ConverseBackColor);
    for (int i = 0; i < m_channels->Count(); ++i) {
        ConversePane& pane = *m_channels->Pane(i);
        // Every pane is emptied and given the stored point size, and new text starts in the plain
        // text colour.
        pane.clear();
        QFont font = pane.font();
        font.setPointSizeF(d.TerminalFontSize);
        pane.setFont(font);
        pane.SetInsertionStyle({FromBgr(d.ConverseTextColor), d.TerminalFontSize});
    }
    TxtMonitor->clear();
}

void FrmTerminal::SetConverseBackground(std::uint32_t bgr) {
    for (int i = 0; i < m_channels->Count(); ++i) {
        ConversePane& pane = *m_channels->Pane(i);
        QPalette p = pane.palette();
        // Only the Base role changes, so the panes' other palette colours stay as they were.
        p.setColor(QPalette::Base, FromBgr(bgr));
        pane.setPalette(p);
    }
}

void FrmTerminal::Form_Unload() {
    // The timers stop before the station is torn down, so no tick runs against a half-closed
    // station.
    m_serial->EndTncSetup();
    Timer1->stop();
    TimerClock->stop();
    m_s.userSettings().Save(user_keys::kSettings, user_keys::kMyCallsign,
                            ToCp1252(TxtCallsign->text()));
    // The station leaves the air while the TCP socket and serial port are still open; only then
    // are they closed.
    LeaveTheAir(m_s);
    CloseTcpSocket(m_s);
    m_s.serial().Close();
    m_s.tcpLink.On = false;
    m_s.serialLink.On = false;
    m_s.links.transport = Transport::None;
    // Every channel up to links.Count has its session reset, not just the one shown.
    for (int ch = 0; ch < m_s.links.Count; ++ch) ResetSession(m_s.links, m_s.link(ch));
}

void FrmTerminal::ShowClock() {
    const LocalDateTime now = m_s.clock().Now();
    const QLocale locale;
    // Qt numbers the weekdays from Monday = 1 to Sunday = 7.
    const int weekday = now.dayOfWeek == 0 ? 7 : now.dayOfWeek;
    // Each part is padded to two digits: 9, 5 and 7 give "09:05:07".
    txtClock->setText(QStringLiteral("%1:%2:%3")
                          .arg(now.hour, 2, 10, QLatin1Char('0'))
                          .arg(now.minute, 2, 10, QLatin1Char('0'))
                          .arg(now.second, 2, 10, QLatin1Char('0')));
    // The weekday and month names come from the default locale, so their language follows the
    // system.
    txtDate->setText(QStringLiteral("%1, %2 %3, %4")
                         .arg(locale.dayName(weekday, QLocale::LongFormat),
                              locale.monthName(now.month, QLocale::LongFormat))
                         .arg(now.day)
                         .arg(now.year));
}

void FrmTerminal::TimerClock_Timer() {
    ShowClock();
    // The carrier-traffic counts are refreshed on the same one-second tick as the clock.
    ShowCarrierTraffic();
}

void FrmTerminal::CmdClearConverse_Click() {
    // Only the shown channel's pane is cleared, along with the monitor; the other channels keep
    // their text.
    TxtConverse->clear();
    TxtMonitor->clear();
}

void FrmTerminal::ApplyTerminalColors() {
    DisplayState& d = m_s.display;
    // The size is clamped and stored back, so later readers of TerminalFontSize get the same
    // usable value.
    d.TerminalFontSize = UsableFontSize(d.TerminalFontSize);
    SetConverseBackground(d.ConverseBackColor);
    for (int i = 0; i < m_channels->Count(); ++i) {
        ConversePane& pane = *m_channels->Pane(i);
        // Existing text is resized first; then the cursor moves to the end and the insertion style
        // is reset, so new text matches, and the viewport repaints.
        pane.SetSizeOfAll(d.TerminalFontSize);
        pane.MoveToEnd();
        SetPaneInsertionStyle(i);
        pane.viewport()->update();
    }
}
