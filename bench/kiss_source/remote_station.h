// The terminal's converse partner: a Station of the project's own library whose
// carrier is the KISS server, so the terminal talks to real link logic. Each
// frame from the terminal passes a filter first, which may keep it from the
// station as the air would lose it.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "kiss_source/kiss_server.h"
#include "station/station.h"
#include "support/kiss_stream.h"

class RemoteStation {
  public:
    // True: the station hears the frame (AX.25, without KISS).
    using Filter = std::function<bool(const Bytes& ax25)>;

    RemoteStation(KissServer& server, const std::string& callsign,
                  const std::filesystem::path& folder, Filter filter);
    ~RemoteStation();

    // Bytes from the terminal's side of the KISS port.
    void Hear(const Bytes& kissBytes);
    // The service tick, as the terminal's own runs every 100 ms.
    void Tick();
    void Call(const std::string& callsign);
    void Send(const std::string& line);
    // Nothing queued, nothing unacknowledged, no YAPP transfer.
    bool Idle() const;
    Station& station() { return station_; }

  private:
    class Carrier;
    std::unique_ptr<Carrier> carrier_;
    Station station_;
    KissDecoder decoder_;
    Filter filter_;
};
