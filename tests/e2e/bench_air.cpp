// Throughput on the air at 1200 baud: 20 kB by YAPP between two stations of
// the project's library (k = 4 with a 256-byte field and the adaptive T1, then
// the default link for comparison), and the same 20 kB between two AGW clients
// of Dire Wolf's own connected mode (window 4, PACLEN 256), each on a fresh
// channel; the ratio of our k = 4 figure to Dire Wolf's follows. Then 20 kB of
// text from Dire Wolf's link (an AGW client on B, MAXFRAME 4, PACLEN 256) to
// ours at k = 4 and at k = 1. Time runs from the first byte handed over to the
// last one received. "bench_air receive" runs only the last two.
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>

#include "harness/agw_client.h"
#include "harness/headless_station.h"
#include "harness/radio_channel.h"
#include "harness/yapp_on_air.h"
#include "support/temp_folder.h"
#include "yapp/yapp_sender.h"

namespace {
using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

constexpr int kBaud = 1200;
constexpr int kWindow = 4;
constexpr int kField = 256;

double Since(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

void SetWindow(HeadlessStation& station) {
    station.With([](Station& s) {
        s.links.parameters.window = kWindow;
        s.links.parameters.yappField = kField;
        s.links.parameters.adaptiveT1 = true;
    });
}

// Bytes of file per second from N0CALL-1 on A to Q1AB on B.
double OurYapp(bool window) {
    TempFolder folder;
    RadioChannel channel({.baud = kBaud});
    std::filesystem::create_directories(folder.path() / "a");
    std::filesystem::create_directories(folder.path() / "b");
    HeadlessStation a(channel.KissPortA(), "N0CALL-1", folder.path() / "a");
    HeadlessStation b(channel.KissPortB(), "Q1AB", folder.path() / "b");
    if (window) {
        SetWindow(a);
        SetWindow(b);
    }
    a.Call("Q1AB");
    if (!a.WaitConnected(30s)) throw std::runtime_error("no connection\n" + a.Transcript());
    const std::string content = YappFileContent();
    folder.Write("DATA.BIN", content);
    const auto start = Clock::now();
    a.With([&](Station& s) { YappStartSend(s, 0, (folder.path() / "DATA.BIN").string()); });
    const auto received = [](const Station&, const RecordingOutput& out) {
        return out.All("converse").find("*** YAPP received: DATA.BIN") != std::string::npos;
    };
    if (!b.WaitUntil(received, kYappTransferTimeout) ||
        folder.Read("b/Received/DATA.BIN") != content)
        throw std::runtime_error("the file did not arrive\n" + a.Transcript() + b.ConverseText());
    return kYappFileBytes / Since(start);
}

// Bytes per second from one AGW client to the other through Dire Wolf's link.
double DirewolfOwn() {
    const LinkSettings link{.paclen = kField, .maxframe = kWindow};
    RadioChannel channel({.baud = kBaud, .remote = link, .agwPortA = true, .local = link});
    AgwClient a(channel.AgwPortA()), b(channel.AgwPortB());
    a.Register("N0CALL-1");
    b.Register("Q1AB");
    a.Connect("N0CALL-1", "Q1AB");
    if (!a.WaitConnectNotices(1, 30s)) throw std::runtime_error("no connection\n" + channel.Logs());
    // The file's own bytes: how often HDLC stuffs a bit depends on them.
    const std::string text = YappFileContent();
    const auto start = Clock::now();
    // Interop: Dire Wolf loses a large AGW D frame; PACLEN-sized ones go whole.
    for (std::size_t at = 0; at < text.size(); at += kField)
        a.SendData("N0CALL-1", "Q1AB", text.substr(at, kField));
    if (!b.WaitReceivedText(text.size(), kYappTransferTimeout) || b.ReceivedText() != text)
        throw std::runtime_error("the data did not arrive\n" + channel.Logs());
    return text.size() / Since(start);
}

// The file's bytes as letters: text the receiver shows as it came.
std::string LetterText() {
    std::string text = YappFileContent();
    for (char& c : text) c = static_cast<char>('A' + static_cast<unsigned char>(c) % 26);
    return text;
}

// Bytes per second from an AGW client of Dire Wolf on B to our station on A
// with a window of k.
double DirewolfToOurs(int k) {
    TempFolder folder;
    RadioChannel channel({.baud = kBaud, .remote = {.paclen = kField, .maxframe = kWindow}});
    AgwClient remote(channel.AgwPortB());
    remote.Register("Q1AB");
    HeadlessStation ours(channel.KissPortA(), "N0CALL-1", folder.path());
    ours.With([k](Station& s) { s.links.parameters.window = k; });
    ours.Call("Q1AB");
    if (!ours.WaitConnected(30s) || !remote.WaitConnectNotices(1, 30s))
        throw std::runtime_error("no connection\n" + ours.Transcript());
    const std::string text = LetterText();
    const auto start = Clock::now();
    for (std::size_t at = 0; at < text.size(); at += kField)
        remote.SendData("Q1AB", "N0CALL-1", text.substr(at, kField));
    if (!ours.WaitReceivedText(text.size(), kYappTransferTimeout) || ours.ReceivedText() != text)
        throw std::runtime_error("the text did not arrive\n" + ours.Transcript());
    return text.size() / Since(start);
}

void ReceiveFromDirewolf() {
    const double four = DirewolfToOurs(kWindow);
    std::printf("Dire Wolf, MAXFRAME %d, PACLEN %d, to ours at k = %d: %.1f B/s\n", kWindow, kField,
                kWindow, four);
    const double one = DirewolfToOurs(1);
    std::printf("Dire Wolf, MAXFRAME %d, PACLEN %d, to ours at k = 1: %.1f B/s\n", kWindow, kField,
                one);
    std::printf("receive ratio, k = %d to k = 1: %.3f\n", kWindow, four / one);
}

void SendBetweenStations() {
    const double ours = OurYapp(true);
    std::printf("ours, YAPP, k = %d, %d-byte field: %.1f B/s\n", kWindow, kField, ours);
    const double direwolf = DirewolfOwn();
    std::printf("Dire Wolf, MAXFRAME and EMAXFRAME %d, PACLEN %d: %.1f B/s\n", kWindow, kField,
                direwolf);
    const double single = OurYapp(false);
    std::printf("ours, YAPP, k = 1, 128-byte field (defaults): %.1f B/s\n", single);
    std::printf("throughput ratio to Dire Wolf: %.3f\n", ours / direwolf);
}

}  // namespace

int main(int argc, char** argv) {
    try {
        const bool receiveOnly = argc > 1 && std::string_view(argv[1]) == "receive";
        if (!receiveOnly) SendBetweenStations();
        ReceiveFromDirewolf();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
}
