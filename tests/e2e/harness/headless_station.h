// A station of the project's own library without a window, on a Dire Wolf
// KISS TCP port: a small TCP carrier feeds received bytes into the KISS buffer
// and processes them at once (as the TCP arrival does), a thread ticks every
// 100 ms of real time, and a recording output keeps what the panes would show.
// Every frame sent and heard is kept with its time for failure messages.
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "harness/kiss_client.h"
#include "harness/tcp_connection.h"
#include "platform/kiss_carrier.h"
#include "station/station.h"
#include "support/fakes.h"

// Sent text as the station's converse pane shows it: each CR as CR LF.
std::string AsShown(const std::string& sent);

class HeadlessStation {
  public:
    using Timeout = std::chrono::milliseconds;
    using Condition = std::function<bool(const Station&, const RecordingOutput&)>;

    // Returns once Dire Wolf reads what the station writes.
    // progress: where the station shows a YAPP transfer (none when null).
    HeadlessStation(std::uint16_t kissPort, const std::string& myCallsign,
                    std::filesystem::path programFolder = {}, ProgressView* progress = nullptr);
    ~HeadlessStation();

    // Runs fn on the station while neither the carrier nor the tick touches it.
    void With(const std::function<void(Station&)>& fn);
    bool WaitUntil(const Condition& holds, Timeout timeout);

    // The C command's connect request.
    void Call(const std::string& remote);
    // A typed line's way into the link: queue, then send what the window allows.
    void Send(const std::string& text);
    void Disconnect();

    bool Connected();
    bool WaitConnected(Timeout timeout);
    bool WaitDisconnected(Timeout timeout);
    // Text shown as received in the converse pane, joined.
    std::string ReceivedText();
    bool WaitReceivedText(std::size_t length, Timeout timeout);
    std::string ConverseText();
    // Frames sent (">") and heard ("<") with seconds since start, one a line.
    std::string Transcript();
    // What a failed test prints of the station: its transcript and its converse pane.
    std::string FailureReport();
    // How many frames sent (">") or heard ("<") begin as described, in the
    // transcript's words: "< Q1AB>N0CALL-1 cmd SABME". The description is a
    // regular expression, so "[<>] \S+ cmd RR R\d P/F" counts every poll.
    int CountFrames(const std::string& entry);
    // When the frames so described were sent or heard, seconds since start.
    std::vector<double> TimesOf(const std::string& entry);
    // The AX.25 frames sent ('>') or heard ('<'), in order.
    std::vector<Bytes> Frames(char direction);

    // The station's per-user settings, empty at first.
    InMemoryUserSettings settings;

  private:
    class Carrier;
    void Receive(const Bytes& bytes);
    void Record(char direction, const Bytes& kissBytes, KissDecoder& decoder);
    void Tick();

    std::mutex mutex_;
    std::condition_variable changed_;
    RecordingOutput output_;
    std::unique_ptr<Carrier> carrier_;
    Station station_;
    KissDecoder sentDecoder_, heardDecoder_;
    struct Logged {
        double at;
        char direction;
        Bytes ax25;
    };
    std::vector<Logged> log_;
    bool readyAnswered_ = false;
    std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
    std::unique_ptr<TcpConnection> tcp_;
    bool stop_ = false;
    std::thread ticker_;
};
