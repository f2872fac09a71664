// The panes under load: the cost of one monitor line (and one converse line)
// with few and with very many lines already shown, and the time from a frame's
// last byte on the TCP socket to its text in the converse pane. Prints the
// append costs as ratios of the long pane to the short one.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTextBlock>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <map>

#include "link/ax25_codec.h"
#include "link/kiss_framing.h"
#include "setup/modem_settings.h"
#include "station/qt/qt_station.h"
#include "support/fakes.h"
#include "terminal/ui/converse_pane.h"
#include "terminal/ui/frm_terminal.h"
#include "terminal/ui/monitor_pane.h"

namespace {
constexpr int kAppendsPerRun = 2000;
const std::string kMonitorLine = "N0CALL>Q1AB <I C S3 R2> PID=F0 Len=42: the quick brown fox jumps";

// Each pane with 1 000 and with 100 000 lines appended before the timed ones.
void WithFewAndManyLines(benchmark::internal::Benchmark* b) {
    b->Arg(1000)
        ->Arg(100000)
        ->Iterations(kAppendsPerRun)
        ->Repetitions(5)
        ->ReportAggregatesOnly(true)
        ->Unit(benchmark::kMicrosecond);
}

void BM_MonitorAppend(benchmark::State& state) {
    MonitorPane pane;
    pane.resize(900, 300);
    pane.show();
    for (int i = 0; i < state.range(0); ++i) pane.AppendLine(kMonitorLine);
    QCoreApplication::processEvents();
    for (auto _ : state) {
        pane.AppendLine(kMonitorLine);
        QCoreApplication::processEvents();
    }
}
BENCHMARK(BM_MonitorAppend)->Apply(WithFewAndManyLines);

void BM_ConverseAppend(benchmark::State& state) {
    ConversePane pane;
    pane.resize(900, 400);
    pane.show();
    const ConversePane::Style style{Qt::blue, 12};
    for (int i = 0; i < state.range(0); ++i) pane.AppendRun(kMonitorLine + "\r\n", style);
    QCoreApplication::processEvents();
    for (auto _ : state) {
        pane.AppendRun(kMonitorLine + "\r\n", style);
        QCoreApplication::processEvents();
    }
}
// The converse pane keeps 10 000 lines: 20 000 appended already run past its bound.
BENCHMARK(BM_ConverseAppend)
    ->Arg(1000)
    ->Arg(20000)
    ->Iterations(kAppendsPerRun)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMicrosecond);

// The far station's side of a session with the terminal, over the modem socket.
class FarStation {
  public:
    explicit FarStation(QTcpSocket& socket) : m_socket(socket) {}

    void Send(std::uint8_t control, const std::string& info = {}) {
        Bytes frame(kAddressLength);
        EncodeCallsign("Q1AB", frame, 0);
        EncodeCallsign("N0CALL", frame, 7);
        MarkAddress(frame, Marking::Command);
        frame.push_back(control);
        if ((control & 1) == 0) {  // an I-frame carries a PID and text
            frame.push_back(kPidNoLayer3);
            frame.insert(frame.end(), info.begin(), info.end());
        }
        const Bytes kiss = WrapKissFrame(frame);
        m_socket.write(reinterpret_cast<const char*>(kiss.data()), kiss.size());
        m_socket.flush();
        m_socket.readAll();  // the terminal's answers are not needed here
    }
    // An I-frame with N(S) = ns, N(R) = 0.
    void SendText(int ns, const std::string& text) {
        Send(static_cast<std::uint8_t>((ns & 7) << 1), text);
    }

  private:
    QTcpSocket& m_socket;
};

// Runs the event loop until the condition holds or five seconds have passed.
template <class Condition>
void RunUntil(Condition holds) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!holds() && std::chrono::steady_clock::now() < deadline)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
}

void BM_FrameToConverse(benchmark::State& state) {
    const auto folder = std::filesystem::temp_directory_path() / "qd4kzb-bench-panes";
    std::filesystem::create_directories(folder / "prog");
    InMemoryUserSettings settings;
    QtStation qs(folder / "prog", {.userSettings = &settings});
    FrmTerminal frm(qs);
    frm.EnsureLoaded();
    QTcpServer modem;
    modem.listen(QHostAddress::LocalHost);
    SaveModemSettings(settings, {.port = modem.serverPort()});
    frm.TxtCallsign->setText(QStringLiteral("Q1AB"));
    frm.CmdConnectTCP->click();
    modem.waitForNewConnection(5000);
    QTcpSocket* peer = modem.nextPendingConnection();
    FarStation far(*peer);
    RunUntil([&] { return qs.station.tcpLink.On && qs.carrier.IsTcpConnected(); });
    far.Send(kSABM | kPollFinal);
    RunUntil([&] { return qs.station.link(0).SessionActive; });

    std::vector<double> samples;
    int ns = 0;
    for (auto _ : state) {
        const QString marker = QStringLiteral("m%1").arg(ns);
        far.SendText(ns++, marker.toStdString() + "\r");
        const auto start = std::chrono::steady_clock::now();
        while (frm.TxtConverse->document()->lastBlock().previous().text() != marker)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
        state.SetIterationTime(took.count());
        samples.push_back(took.count() * 1e6);
    }
    std::sort(samples.begin(), samples.end());
    state.counters["median_us"] = samples[samples.size() / 2];
    frm.close();
}
BENCHMARK(BM_FrameToConverse)->Iterations(400)->UseManualTime()->Unit(benchmark::kMicrosecond);

// Keeps each benchmark's median time per iteration for the ratios.
class RatioReporter : public benchmark::ConsoleReporter {
  public:
    std::map<std::string, double> medians;
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs)
            if (run.aggregate_name == "median")
                medians[run.run_name.str()] = run.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(runs);
    }
};

void PrintRatio(const RatioReporter& r, const char* what, const std::string& shortRun,
                const std::string& longRun) {
    const auto a = r.medians.find(shortRun), b = r.medians.find(longRun);
    if (a == r.medians.end() || b == r.medians.end()) return;
    std::printf("%s append per line, many vs 1000 lines shown: %.2f us vs %.2f us, ratio %.2f\n",
                what, b->second, a->second, b->second / a->second);
}
}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    PrintRatio(reporter, "Monitor", "BM_MonitorAppend/1000/iterations:2000/repeats:5",
               "BM_MonitorAppend/100000/iterations:2000/repeats:5");
    PrintRatio(reporter, "Converse", "BM_ConverseAppend/1000/iterations:2000/repeats:5",
               "BM_ConverseAppend/20000/iterations:2000/repeats:5");
    benchmark::Shutdown();
}
