// The station: one object owning every record of the program's state and the
// platform services the logic reaches the outside through. Every operation of
// the logic is a free function taking the station, so tests start from a fresh
// station and two stations can talk to each other in one process.
#pragma once

#include <filesystem>

#include "link/kiss_buffer.h"
#include "link/link_parameters.h"
#include "mailbox/mailbox_state.h"
#include "platform/attention.h"
#include "platform/carrier_choice.h"
#include "platform/clock.h"
#include "platform/dialogs.h"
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
#include "terminal/beacon_state.h"
#include "terminal/display_state.h"
#include "terminal/heard_list_store.h"
#include "terminal/line_history.h"
#include "terminal/window_flags.h"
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
};

struct ServiceTickState {
    std::int32_t LastKissRxCount = 0;
    float LastKissRxChange = 0;
};

class Station {
  public:
    explicit Station(Platform platform = {}, std::filesystem::path programFolder = {});
    // The router holds the station it serves.
    Station(const Station&) = delete;
    Station& operator=(const Station&) = delete;

    Output& out() { return *platform_.output; }
    // Held by each pass over the receive buffer, so a burst reads the time once.
    HeldClock& clock() { return clock_; }
    KissCarrier& carrier() { return *platform_.carrier; }
    ProgressView& progress() { return *platform_.progress; }
    Dialogs& dialogs() { return *platform_.dialogs; }
    UserSettings& userSettings() { return *platform_.userSettings; }
    Processes& processes() { return *platform_.processes; }
    EventLoop& eventLoop() { return *platform_.eventLoop; }
    SerialPort& serial() { return *platform_.serial; }
    TcpClient& tcp() { return *platform_.tcp; }
    OtherWindows& windows() { return *platform_.windows; }
    FileChooser& files() { return *platform_.files; }
    Attention& attention() { return *platform_.attention; }
    const std::filesystem::path& ProgramFolder() const { return programFolder_; }
    // Where the links report: the station's router unless another receiver was given.
    LinkEvents& linkEvents() { return *linkEvents_; }
    void ReportLinksTo(LinkEvents& events) { linkEvents_ = &events; }

    // The channel in hand's records.
    ConnectionState& conn() { return channels.Current().conn; }
    const ConnectionState& conn() const { return channels.Current().conn; }
    YappState& yapp() { return channels.Current().yapp; }
    const YappState& yapp() const { return channels.Current().yapp; }
    MailboxSession& mailboxSession() { return channels.Current().mailbox; }
    SessionLog& sessionLog() { return channels.Current().sessionLog; }
    LocalMailboxView& localView() { return channels.Current().localView; }
    const LocalMailboxView& localView() const { return channels.Current().localView; }

    std::string MyCallsign;  // the station's, on every channel
    Channels channels;
    KissBuffer kiss;
    ServiceTickState tick;
    Transport ActiveTransport = Transport::None;  // the carrier the link uses
    TcpLinkState tcpLink;
    WindowFlags window;
    DisplayState display;
    BeaconState beacon;
    MailboxState mailbox;
    HeardListState heard;
    // The operator's choices as last loaded, so that no frame reads the store.
    OperatorSettings operatorSettings;
    // The link parameters as last loaded; each connection takes them as it starts.
    LinkParameters linkParameters;
    LineHistory typedLines;

  private:
    Platform platform_;
    std::filesystem::path programFolder_;
    HeldClock clock_;
    LinkRouter router_{*this};
    LinkEvents* linkEvents_ = &router_;
};
