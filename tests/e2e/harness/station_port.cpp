#include "harness/station_port.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <stdexcept>

StationPort::StationPort(OnBytes fromStation) : fromStation_(std::move(fromStation)) {
    listen_ = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (bind(listen_, reinterpret_cast<sockaddr*>(&address), sizeof address) < 0 ||
        listen(listen_, 1) < 0 ||
        getsockname(listen_, reinterpret_cast<sockaddr*>(&address), &length) < 0)
        throw std::runtime_error("the station's KISS port could not open");
    port_ = ntohs(address.sin_port);
    thread_ = std::thread([this] { Serve(); });
}

StationPort::~StationPort() {
    Stop();
    if (client_ >= 0) close(client_);
    close(listen_);
}

void StationPort::Stop() {
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
    }
    if (thread_.joinable()) thread_.join();
}

void StationPort::Send(const Bytes& bytes) {
    std::lock_guard lock(mutex_);
    if (client_ >= 0) send(client_, bytes.data(), bytes.size(), MSG_NOSIGNAL);
}

bool StationPort::Stopping() {
    std::lock_guard lock(mutex_);
    return stop_;
}

void StationPort::Serve() {
    pollfd p{listen_, POLLIN, 0};
    while (!Stopping())
        if (poll(&p, 1, 50) > 0) break;
    if (Stopping()) return;
    const int client = accept(listen_, nullptr, nullptr);
    {
        std::lock_guard lock(mutex_);
        client_ = client;
    }
    std::uint8_t buffer[4096];
    p = {client, POLLIN, 0};
    while (!Stopping()) {
        if (poll(&p, 1, 50) <= 0) continue;
        const ssize_t n = recv(client, buffer, sizeof buffer, 0);
        if (n <= 0) return;
        fromStation_(Bytes(buffer, buffer + n));
    }
}
