// A connected station with recording fakes and its program folder in a
// temporary folder, for the YAPP tests: what it sent since the last look comes
// back as a transcript, and received I-frames go in through the link's hooks.
#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "station/station.h"
#include "support/fakes.h"
#include "support/sent_frames.h"
#include "support/temp_folder.h"

// Bytes that differ from one position to the next, zero and 0xC0 included.
inline Bytes Pattern(std::size_t n, std::uint8_t seed = 1) {
    Bytes b(n);
    for (std::size_t i = 0; i < n; ++i) b[i] = static_cast<std::uint8_t>(i * 7 + seed + i / 256);
    return b;
}

inline Bytes Concat(std::initializer_list<Bytes> parts) {
    Bytes all;
    for (const Bytes& p : parts) all.insert(all.end(), p.begin(), p.end());
    return all;
}

inline Bytes Slice(const Bytes& b, std::size_t from, std::size_t count) {
    return Bytes(b.begin() + from, b.begin() + from + count);
}

class YappFixture : public ::testing::Test {
  protected:
    RecordingOutput out;
    FakeClock clock;
    FakeCarrier carrier;
    FakeProgressView progress;
    RecordingDialogs dialogs;
    FakeFileChooser files;
    InMemoryUserSettings settings;
    FakeDiskSpace disk;
    TempFolder temp;
    Station s{Platform{.output = &out,
                       .clock = &clock,
                       .carrier = &carrier,
                       .progress = &progress,
                       .dialogs = &dialogs,
                       .userSettings = &settings,
                       .files = &files,
                       .diskSpace = &disk},
              temp.path() / "prog"};

    YappFixture() {
        std::filesystem::create_directory(temp.path() / "prog");
        s.links.transport = Transport::Tcp;
        s.link(0).SessionActive = true;
        // Q1AB-0 from Q9ZZ-0.
        const char* calls = "Q1AB  Q9ZZ  ";
        for (int i = 0; i < 12; ++i)
            s.link(0).SessionAddress[i < 6 ? i : i + 1] = static_cast<std::uint8_t>(calls[i] << 1);
        s.link(0).SessionAddress[6] = 0x60;
        s.link(0).SessionAddress[13] = 0x61;
        s.link(0).RemoteCallsign = "Q9ZZ";
    }

    // Frames written since the last call.
    std::vector<SentFrame> Sent() {
        auto frames = DecodeKissFrames(carrier.written);
        carrier.written.clear();
        return frames;
    }
    std::vector<std::string> SentSpelled() { return Spell(Sent()); }

    std::string Converse() const { return out.All("converse"); }
    std::string ReceivedPath(const std::string& name) const {
        return (temp.path() / "prog" / "Received" / name).string();
    }
    std::string ReadFile(const std::string& path) const {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    void WriteFile(const std::filesystem::path& path, const Bytes& bytes) const {
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()),
                   static_cast<std::streamsize>(bytes.size()));
    }
};
