// kiss_source: a local KISS TCP source for the soak run and the throughput
// figures. It listens on 127.0.0.1 (port 8100 unless told) for one client.
//   kiss_source throughput [--port P] [--frames N] [--station CALL] [-- PROGRAM ARGS...]
//   kiss_source soak --pid PID --csv FILE --yapp FILE --folder DIR [--port P]
//               [--frames N] [--lines N] [--rate FPS] [--station CALL] [--remote CALL]
//   kiss_source callers --pid PID --csv FILE --folder DIR --watched DIR [--port P]
//               [--seconds N] [--callers N] [--channels N] [--loss FRACTION]
//               [--settle SECONDS] [--station CALL] [--seed N]
#include <cstdio>
#include <cstring>
#include <exception>
#include <filesystem>
#include <string>
#include <type_traits>
#include <vector>

#include "kiss_source/callers_soak.h"
#include "kiss_source/soak.h"
#include "kiss_source/throughput.h"

namespace {

struct Arguments {
    std::vector<std::string> named;    // "--name" then its value
    std::vector<std::string> program;  // after "--"

    const char* Value(const std::string& name) const {
        for (std::size_t i = 0; i + 1 < named.size(); i += 2)
            if (named[i] == name) return named[i + 1].c_str();
        return nullptr;
    }
    template <class T>
    void Read(const std::string& name, T& into) const {
        if (const char* v = Value(name)) {
            if constexpr (std::is_same_v<T, std::string>)
                into = v;
            else if constexpr (std::is_same_v<T, std::filesystem::path>)
                into = v;
            else if constexpr (std::is_floating_point_v<T>)
                into = std::stod(v);
            else
                into = static_cast<T>(std::stol(v));
        }
    }
};

Arguments Parse(int argc, char** argv) {
    Arguments a;
    for (int i = 2; i < argc; ++i) {
        if (std::strcmp(argv[i], "--") == 0) {
            a.program.assign(argv + i + 1, argv + argc);
            break;
        }
        a.named.push_back(argv[i]);
    }
    return a;
}

int Throughput(const Arguments& a) {
    ThroughputOptions o;
    a.Read("--port", o.port);
    a.Read("--frames", o.frames);
    a.Read("--station", o.station);
    o.watch = a.program;
    return RunThroughput(o);
}

int Soak(const Arguments& a) {
    SoakOptions o;
    a.Read("--port", o.port);
    a.Read("--frames", o.frames);
    a.Read("--lines", o.lines);
    a.Read("--rate", o.rate);
    a.Read("--station", o.station);
    a.Read("--remote", o.remote);
    a.Read("--pid", o.pid);
    a.Read("--csv", o.csv);
    a.Read("--yapp", o.yappFile);
    a.Read("--folder", o.folder);
    return RunSoak(o);
}

int Callers(const Arguments& a) {
    CallersSoakOptions o;
    a.Read("--port", o.port);
    a.Read("--seconds", o.seconds);
    a.Read("--callers", o.callers);
    a.Read("--channels", o.channels);
    a.Read("--loss", o.loss);
    a.Read("--settle", o.settle);
    a.Read("--station", o.station);
    a.Read("--pid", o.pid);
    a.Read("--csv", o.csv);
    a.Read("--folder", o.folder);
    a.Read("--watched", o.watched);
    a.Read("--seed", o.seed);
    return RunCallersSoak(o);
}

}  // namespace

int main(int argc, char** argv) {
    const std::string mode = argc > 1 ? argv[1] : "";
    try {
        if (mode == "throughput") return Throughput(Parse(argc, argv));
        if (mode == "soak") return Soak(Parse(argc, argv));
        if (mode == "callers") return Callers(Parse(argc, argv));
    } catch (const std::exception& e) {
        std::fprintf(stderr, "kiss_source: %s\n", e.what());
        return 1;
    }
    std::fprintf(stderr,
                 "usage: kiss_source throughput|soak|callers [options] (see bench/kiss_source/main.cpp)\n");
    return 2;
}
