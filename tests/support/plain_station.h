// A plain AX.25 2.0 station for the simulated channel, standing in for other
// programs: it answers a call, sends each queued packet in an I-frame of its
// own with a window of its own and never sets P, takes I-frames in sequence
// and acknowledges each at once (with its next I-frame when one goes), and
// polls after T1 without an acknowledgement. Lossless channels are all it needs.
#pragma once

#include <deque>
#include <functional>
#include <string>

#include "support/sim_channel.h"

class PlainStation : public SimPeer {
  public:
    PlainStation(std::string call, std::string remote, int window, double t1Seconds = 2.0);

    void Hear(const Bytes& ax25, double now) override;
    void Tick(double now) override;
    // One packet, one I-frame, when the window has room.
    void Send(const Bytes& info);

    std::function<void(const Bytes&)> onInfo;  // each I-frame's information taken, in order
    bool connected = false;
    int polls = 0;  // RR with P sent after T1

  private:
    struct Kept {
        int ns;
        Bytes info;
    };
    void TakeI(std::uint8_t control, const Bytes& info);
    void TakeS(std::uint8_t control, bool command);
    void Acknowledged(int nr);
    void ResendKept();
    void SendWhileWindowOpen();
    void Write(Marking marking, std::uint8_t control);
    void WriteI(int ns, const Bytes& info);

    std::string call_, remote_;
    int window_;
    double t1_;
    double now_ = 0;
    int vs_ = 0, vr_ = 0, va_ = 0;
    std::deque<Bytes> queue_;
    std::deque<Kept> kept_;
    bool t1Running_ = false;
    double t1Start_ = 0;
    bool recovering_ = false;
};
