// Non-blocking client socket under poll(); written bytes are dropped from the
// front of the queue in large steps so that queueing stays cheap.
#include "kiss_source/kiss_server.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <stdexcept>
#include <string>

namespace {
// Once more than 1 MiB at the front of out_ has been sent, that prefix is erased. Below that, only
// sent_ moves, so a partial send copies nothing.
constexpr std::size_t kCompactAfter = 1 << 20;

[[noreturn]] void Fail(const std::string& what) {
    // The message ends with errno's number.
    throw std::runtime_error(what + ": " + std::to_string(errno));
}
}  // namespace

// SO_REUSEADDR lets a following run bind the same port at once. The socket listens on loopback
// only, with a backlog of one.
KissServer::KissServer(std::uint16_t port) {
    listen_ = socket(AF_INET, SOCK_STREAM, 0);
    if (listen_ < 0) Fail("socket");
    const int on = 1;
    setsockopt(listen_, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (bind(listen_, reinterpret_cast<sockaddr*>(&address), sizeof address) < 0)
        Fail("bind to port " + std::to_string(port));
    if (listen(listen_, 1) < 0) Fail("listen");
}

KissServer::~KissServer() {
    if (client_ >= 0) close(client_);
    close(listen_);
}

// Waits at most `within` for a connection; a timeout or poll error returns false. The client
// socket is made non-blocking so that Write and Read inside Pump never stall the loop.
bool KissServer::Accept(std::chrono::milliseconds within) {
    pollfd p{listen_, POLLIN, 0};
    if (poll(&p, 1, static_cast<int>(within.count())) <= 0) return false;
    client_ = accept(listen_, nullptr, nullptr);
    if (client_ < 0) Fail("accept");
    fcntl(client_, F_SETFL, fcntl(client_, F_GETFL) | O_NONBLOCK);
    return true;
}

// Only appends; bytes leave in Write when Pump sees the socket writable.
void KissServer::Queue(const Bytes& bytes) { out_.insert(out_.end(), bytes.begin(), bytes.end()); }

void KissServer::Pump(std::chrono::milliseconds wait, const OnBytes& onBytes, int otherFd,
                      const std::function<void()>& onOther) {
    // POLLOUT is asked for only while bytes are pending; otherwise a writable socket would end
    // every poll at once and the loop would spin. With otherFd at -1 only the client entry is
    // polled.
    pollfd p[2] = {{client_, static_cast<short>(POLLIN | (Pending() ? POLLOUT : 0)), 0},
                   {otherFd, POLLIN, 0}};
    const nfds_t count = otherFd >= 0 ? 2 : 1;
    if (poll(p, count, static_cast<int>(wait.count())) <= 0) return;
    if (p[0].revents & POLLOUT) Write();
    // Hang-ups and errors also go to Read, whose recv then returns 0 or fails and closes the
    // client.
    if (p[0].revents & (POLLIN | POLLHUP | POLLERR)) Read(onBytes);
    if (count == 2 && (p[1].revents & (POLLIN | POLLHUP))) onOther();
}

void KissServer::Write() {
    // MSG_NOSIGNAL turns a closed peer into an error return instead of SIGPIPE. A failed or empty
    // send leaves the queue as it is for the next POLLOUT.
    const ssize_t n = send(client_, out_.data() + sent_, Pending(), MSG_NOSIGNAL);
    if (n <= 0) return;
    sent_ += static_cast<std::size_t>(n);
    if (sent_ == out_.size()) {
        out_.clear();
        sent_ = 0;
    } else if (sent_ > kCompactAfter) {
        out_.erase(out_.begin(), out_.begin() + static_cast<std::ptrdiff_t>(sent_));
        sent_ = 0;
    }
}

void KissServer::Read(const OnBytes& onBytes) {
    std::uint8_t buffer[65536];
    const ssize_t n = recv(client_, buffer, sizeof buffer, 0);
    if (n > 0) return onBytes(Bytes(buffer, buffer + n));
    // EAGAIN or EINTR means no data this time. End-of-file or any other error drops the client, so
    // Connected() turns false.
    if (n < 0 && (errno == EAGAIN || errno == EINTR)) return;
    close(client_);
    client_ = -1;
}
