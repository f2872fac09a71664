// The station: one object owning every record of the program's state and the
// platform services the logic reaches the outside through. Every operation of
// the logic is a free function taking the station, so tests start from a fresh
// station and two stations can talk to each other in one process.
#pragma once

#include <filesystem>

#include "link/link_layer.h"
#include "mailbox/mailbox_state.h"
#include "platform/attention.h"
#include "platform/clock.h"
#include "platform/dialogs.h"
#include "platform/disk_space.h"
#include "platform/event_loop.h"
#include "platform/file_chooser.h"
#include "platform/held_clock.h"
#include "platform/kiss_carrier.h"
#include "platform/other_windows.h"
#include "platform/output.h"
#include "platform/processes.h"
#include "platform/progress_view.h"
#include "platform/serial_port.h"
#include "platform/tcp_client.h"
#include "platform/user_settings.h"
#include "setup/operator_settings.h"
#include "station/channels.h"
#include "station/link_router.h"
#include "terminal/address_book.h"
#include "terminal/beacon_state.h"
#include "terminal/display_state.h"
#include "terminal/heard_list_store.h"
#include "terminal/line_history.h"
#include "terminal/link_check.h"
#include "terminal/modem_watch.h"
#include "terminal/unproto_chat_state.h"
#include "transport/serial_link_state.h"
#include "transport/tcp_link_state.h"

// What the logic may call outside itself. Unset services do nothing.
struct Platform {
    Output* output = nullptr;
    Clock* clock = nullptr;
    KissCarrier* carrier = nullptr;
    ProgressView* progress = nullptr;
    Dialogs* dialogs = nullptr;
    UserSettings* userSettings = nullptr;
    Processes* processes = nullptr;
    EventLoop* eventLoop = nullptr;
    SerialPort* serial = nullptr;
    TcpClient* tcp = nullptr;
    OtherWindows* windows = nullptr;
    FileChooser* files = nullptr;
    Attention* attention = nullptr;
    DiskSpace* diskSpace = nullptr;  // the machine's own when unset
};

class Station {
  public:
    explicit Station(Platform platform = {}, std::filesystem::path programFolder = {});
    // The router and the links hold the station's own services.
    Station(const Station&) = delete;
    Station& operator=(const Station&) = delete;

    Output& out() { return *platform_.output; }
    // Held by each pass over the receive buffer, so a burst reads the time once.
    HeldClock& clock() { return clock_; }
    KissCarrier& carrier() { return *platform_.carrier; }
    Dialogs& dialogs() { return *platform_.dialogs; }
    UserSettings& userSettings() { return *platform_.userSettings; }
    Processes& processes() { return *platform_.processes; }
    EventLoop& eventLoop() { return *platform_.eventLoop; }
    SerialPort& serial() { return *platform_.serial; }
    TcpClient& tcp() { return *platform_.tcp; }
    OtherWindows& windows() { return *platform_.windows; }
    FileChooser& files() { return *platform_.files; }
    Attention& attention() { return *platform_.attention; }
    DiskSpace& diskSpace() { return *platform_.diskSpace; }
    const std::filesystem::path& ProgramFolder() const { return programFolder_; }
    // Where the links report: the station's router unless another receiver is given.
    void ReportLinksTo(LinkEvents& events) { links.ReportTo(events); }

    // One channel's records, named by its number.
    Link& link(int channel) { return links[channel]; }
    const Link& link(int channel) const { return links[channel]; }
    YappState& yapp(int channel) { return channels.Records[channel].yapp; }
    const YappState& yapp(int channel) const { return channels.Records[channel].yapp; }
    MailboxSession& mailboxSession(int channel) { return channels.Records[channel].mailbox; }
    SessionLog& sessionLog(int channel) { return channels.Records[channel].sessionLog; }
    LocalMailboxView& localView(int channel) { return channels.Records[channel].localView; }
    const LocalMailboxView& localView(int channel) const {
        return channels.Records[channel].localView;
    }
    ChannelOutput out(int channel) { return {*platform_.output, channel}; }
    ChannelProgress progress(int channel) { return {*platform_.progress, channel}; }

    Channels channels;
    TcpLinkState tcpLink;
    SerialLinkState serialLink;
    DisplayState display;
    BeaconState beacon;
    MailboxState mailbox;
    HeardListState heard;
    AddressBook addressBook;
    // The operator's choices as last loaded, so that no frame reads the store.
    OperatorSettings operatorSettings;
    LineHistory typedLines;
    LinkCheckState linkCheck;
    ModemWatchState modemWatch;
    UnprotoChatState unproto;

  private:
    Platform platform_;
    std::filesystem::path programFolder_;
    HeldClock clock_;
    LinkRouter router_{*this};

  public:
    // Every channel's link and what the links share; declared last, as it is
    // built on the services and the router above.
    LinkLayer links{clock_, *platform_.carrier, *platform_.output, router_};
};
