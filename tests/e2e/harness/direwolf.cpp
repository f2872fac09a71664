// Dire Wolf 1.6 transmits only through ALSA: a "file" PCM on a null slave
// writes raw samples into the FIFO. The PCM name is kept short because Dire
// Wolf copies it into a 30-byte field. stdbuf makes its log line-buffered so
// that announcements (the pseudo-terminal's name) can be read while it runs.
#include "harness/direwolf.h"

#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <stdexcept>
#include <system_error>

namespace {
constexpr const char* kPtyAnnouncement = "Virtual KISS TNC is available on ";
// Interop: Dire Wolf -p also points this fixed link at its pseudo-terminal.
constexpr const char* kPtyLink = "/tmp/kisstnc";

std::string ModemLine(int baud) {
    // One slicer: with several, injected bit errors are almost never fatal.
    return baud == 1200 ? "MODEM 1200 E-" : "MODEM " + std::to_string(baud);
}

void AddIfSet(std::ofstream& out, const char* keyword, int value, int unset) {
    if (value != unset) out << keyword << ' ' << value << '\n';
}
}  // namespace

Direwolf::Direwolf(const std::filesystem::path& folder, const DirewolfConfig& config)
    : config_(config), log_(folder / ("direwolf_" + config_.name)) {
    WriteFiles(folder);
    Start();
}

void Direwolf::Start() {
    std::vector<std::string> argv{"stdbuf", "-oL", "-eL", "direwolf",
                                  "-t",     "0",   "-c",  configFile_.string()};
    if (config_.kissPty) argv.push_back("-p");
    if (config_.bitErrorRate > 0) {
        argv.push_back("-e");
        argv.push_back(std::to_string(config_.bitErrorRate));
    }
    // A run after the first keeps its own log.
    const std::string run = runs_++ ? "_" + std::to_string(runs_) : "";
    process_ = std::make_unique<ChildProcess>(
        argv, std::vector<std::string>{"ALSA_CONFIG_PATH=" + alsaConfig_.string()},
        log_.string() + run + ".log");
}

Direwolf::~Direwolf() {
    const std::string pty = PtyDevice();
    process_->Stop();
    std::error_code ec;
    if (!pty.empty() && std::filesystem::read_symlink(kPtyLink, ec) == pty)
        std::filesystem::remove(kPtyLink, ec);
}

void Direwolf::WriteFiles(const std::filesystem::path& folder) {
    const std::string pcm = "dw" + config_.name;
    txFifo_ = folder / (config_.name + "_tx.fifo");
    alsaConfig_ = folder / (config_.name + "_asound.conf");
    configFile_ = folder / (config_.name + "_direwolf.conf");
    if (mkfifo(txFifo_.c_str(), 0600) != 0)
        throw std::runtime_error("cannot make FIFO " + txFifo_.string());

    std::ofstream(alsaConfig_) << "pcm." << pcm << " { type file slave.pcm { type null } file \""
                               << txFifo_.string() << "\" format \"raw\" }\n";

    std::ofstream out(configFile_);
    out << "ADEVICE UDP:" << config_.udpAudioPort << ' ' << pcm << '\n'
        << "ARATE " << config_.sampleRate << "\nACHANNELS 1\nCHANNEL 0\n"
        << ModemLine(config_.baud) << '\n'
        << "FIX_BITS 0\nTXDELAY 3\nTXTAIL 2\nSLOTTIME 1\nPERSIST 255\nDWAIT 0\n"
        << "KISSPORT " << config_.kissPort << "\nAGWPORT " << config_.agwPort << '\n';
    const LinkSettings& l = config_.link;
    AddIfSet(out, "FRACK", l.frack, 0);
    AddIfSet(out, "RETRY", l.retry, 0);
    AddIfSet(out, "PACLEN", l.paclen, 0);
    // The window in both numberings: two instances link with SABME (modulo
    // 128), where EMAXFRAME (32 unless set) holds instead of MAXFRAME.
    AddIfSet(out, "MAXFRAME", l.maxframe, 0);
    AddIfSet(out, "EMAXFRAME", l.emaxframe ? l.emaxframe : l.maxframe, 0);
    AddIfSet(out, "MAXV22", l.maxv22, -1);
}

std::string Direwolf::PtyDevice() const {
    const std::string log = Log();
    const auto at = log.find(kPtyAnnouncement);
    if (at == std::string::npos) return {};
    const auto start = at + std::string(kPtyAnnouncement).size();
    return log.substr(start, log.find('\n', start) - start);
}
