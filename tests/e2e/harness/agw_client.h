// A remote station scripted over Dire Wolf's AGW port: registers a callsign,
// connects and disconnects, sends connected data, UI and raw frames, toggles
// monitoring and asks for outstanding frames; every frame Dire Wolf sends back
// is recorded, with waits for the connect and disconnect notices and the data.
#pragma once

#include <chrono>
#include <cstdint>
#include <string>

#include "harness/frame_log.h"
#include "harness/tcp_connection.h"
#include "platform/bytes.h"

struct AgwFrame {
    std::uint8_t port = 0;
    char kind = 0;
    std::uint8_t pid = 0;
    std::string from, to;
    Bytes data;

    std::string Text() const { return ToText(data); }
};

Bytes EncodeAgw(const AgwFrame& frame);

class AgwClient {
  public:
    using Timeout = std::chrono::milliseconds;

    // Connects and returns once Dire Wolf has answered the version query.
    explicit AgwClient(std::uint16_t port, Timeout readyWithin = std::chrono::seconds(15));

    // X: the remote station accepts connections only for a registered call,
    // and only while this client stays connected.
    void Register(const std::string& call);
    void Connect(const std::string& from, const std::string& to) { Send('C', from, to); }
    void SendData(const std::string& from, const std::string& to, const std::string& text) {
        Send('D', from, to, ToBytes(text), 0xF0);
    }
    void Disconnect(const std::string& from, const std::string& to) { Send('d', from, to); }
    void SendUi(const std::string& from, const std::string& to, const std::string& text) {
        Send('M', from, to, ToBytes(text), 0xF0);
    }
    void SendRaw(const Bytes& ax25);
    void ToggleRawFrames() { Send('k', "", ""); }
    void ToggleMonitor() { Send('m', "", ""); }
    // Y: I-frames of the connection from -> to not yet acknowledged; -1 when
    // Dire Wolf does not answer in time.
    int Outstanding(const std::string& from, const std::string& to,
                    Timeout timeout = std::chrono::seconds(5));

    // Connect ('C') and disconnect ('d') notices received so far.
    int ConnectNotices() const { return Count('C'); }
    int DisconnectNotices() const { return Count('d'); }
    bool WaitConnectNotices(int count, Timeout timeout) const;
    bool WaitDisconnectNotices(int count, Timeout timeout) const;

    // The connected data received ('D'), joined in order; only what `from`
    // sent when it is given.
    std::string ReceivedText(const std::string& from = {}) const;
    bool WaitReceivedText(std::size_t length, Timeout timeout, const std::string& from = {}) const;
    // Raw frames received after ToggleRawFrames, without their port byte.
    std::vector<Bytes> RawFrames() const;
    bool WaitFrame(char kind, const std::function<bool(const AgwFrame&)>& match,
                   Timeout timeout) const;
    std::vector<AgwFrame> Frames() const { return frames_.Snapshot(); }

  private:
    void Send(char kind, const std::string& from, const std::string& to, const Bytes& data = {},
              std::uint8_t pid = 0);
    void Feed(const Bytes& bytes);
    int Count(char kind) const;
    bool WaitCount(char kind, int count, Timeout timeout) const;

    FrameLog<AgwFrame> frames_;
    Bytes pending_;
    TcpConnection tcp_;
};
