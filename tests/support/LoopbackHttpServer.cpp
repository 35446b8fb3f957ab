/*
 * Answers HTTP requests from a background thread inside the test process, so that client code can
 * be tried against scripted replies, including slow, silent and oversized ones. The thread takes
 * one connection at a time, reads the request head, records it and wakes waiting tests, and only
 * then answers as `m_reply` says. The records and the release flag are shared with the test thread
 * under `m_mutex`, with `m_arrived` signalling changes. Waits are cut into short polls so that the
 * thread keeps looking at `m_stop`, which the destructor sets before joining.
 */
#include "support/LoopbackHttpServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <stdexcept>

namespace test {
namespace {

constexpr int kPollMs = 20;                 // how often the server looks at its stop flag
constexpr size_t kMaxRequestHead = 64 * 1024;
// Limits how long a client that never finishes its request head can hold up the server, which
// serves no one else meanwhile.
constexpr auto kReadDeadline = std::chrono::seconds(5);

int listenOnLoopback(uint16_t& port) {
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) throw std::runtime_error("socket failed");
    const int yes = 1;
    ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the system pick a free port, so parallel tests do not clash; getsockname() below
    // reads back which one it was.
    address.sin_port = 0;
    if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || ::listen(fd, 8) != 0) {
        ::close(fd);
        throw std::runtime_error("bind/listen on 127.0.0.1 failed");
    }
    socklen_t length = sizeof address;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    port = ntohs(address.sin_port);
    return fd;
}

// False means nothing came within one poll interval, or the poll failed; callers then look at the
// stop flag again. A client hanging up also counts as readable, and the recv() that follows
// reports it with 0 or less.
bool waitReadable(int fd) {
    pollfd p{fd, POLLIN, 0};
    return ::poll(&p, 1, kPollMs) > 0;
}

// Stops at the blank line that ends the head, so "GET /a HTTP/1.1\r\nHost: x\r\n\r\nbody" gives
// two lines and the body is left out. A last line without its line end is dropped.
std::vector<std::string> splitLines(const std::string& head) {
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < head.size()) {
        const size_t end = head.find("\r\n", start);
        if (end == std::string::npos || end == start) break;
        lines.push_back(head.substr(start, end - start));
        start = end + 2;
    }
    return lines;
}

}  // namespace

LoopbackHttpServer::LoopbackHttpServer() : LoopbackHttpServer(Reply{}) {}

LoopbackHttpServer::LoopbackHttpServer(Reply reply) : m_reply(std::move(reply)) {
    // The socket must be listening before the thread starts, because serve() uses it at once. It
    // also means that the port is known and clients can connect as soon as the constructor
    // returns.
    m_listener = listenOnLoopback(m_port);
    m_thread = std::thread([this] { serve(); });
}

LoopbackHttpServer::~LoopbackHttpServer() {
    // The order matters: the flag lets serve() leave its loop, and the listener is closed only
    // after the join, since the thread polls it until then.
    m_stop = true;
    m_thread.join();
    ::close(m_listener);
}

std::string LoopbackHttpServer::hostAndPort() const { return "127.0.0.1:" + std::to_string(m_port); }

std::string LoopbackHttpServer::url(const std::string& pathAndQuery) const {
    return "http://" + hostAndPort() + pathAndQuery;
}

// Returns a copy made under the lock, so the caller can read it while the server goes on adding
// requests.
std::vector<LoopbackHttpServer::Received> LoopbackHttpServer::received() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_received;
}

// `count` is the total since the server started, not the number of new requests: with two already
// in, waiting for 3 needs one more. Returns false when the time runs out first.
bool LoopbackHttpServer::waitForRequests(size_t count, std::chrono::milliseconds timeout) const {
    std::unique_lock<std::mutex> lock(m_mutex);
    return m_arrived.wait_for(lock, timeout, [&] { return m_received.size() >= count; });
}

void LoopbackHttpServer::releaseHeld() {
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // The flag is never set back here, so after one release later requests are not held
        // either.
        m_released = true;
    }
    m_arrived.notify_all();
}

uint16_t LoopbackHttpServer::closedPort() {
    // Bound and never listened on: connecting is refused, and the port stays ours while the
    // socket lives, so close it only after taking the number. Another process could take
    // it in between, which on a test machine's loopback does not happen in practice.
    uint16_t port = 0;
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
    socklen_t length = sizeof address;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    port = ntohs(address.sin_port);
    ::close(fd);
    return port;
}

void LoopbackHttpServer::serve() {
    while (!m_stop) {
        // A quiet interval leads back to the loop condition, which is how a stop is noticed when
        // no client ever connects.
        if (!waitReadable(m_listener)) continue;
        const int connection = ::accept4(m_listener, nullptr, nullptr, SOCK_CLOEXEC);
        if (connection < 0) continue;
        // Runs to its end before the next accept, so further clients wait in the listen queue.
        // handle() never closes the connection itself; that is done here on whichever path it
        // returns.
        handle(connection);
        ::close(connection);
    }
}

void LoopbackHttpServer::handle(int connection) {
    std::string head;
    const auto deadline = std::chrono::steady_clock::now() + kReadDeadline;
    // Reading ends at the blank line, at the size limit, at the deadline or on a stop. In the last
    // three cases the lines complete so far are still recorded.
    while (!m_stop && head.find("\r\n\r\n") == std::string::npos && head.size() < kMaxRequestHead &&
           std::chrono::steady_clock::now() < deadline) {
        if (!waitReadable(connection)) continue;
        char buffer[4096];
        const ssize_t n = ::recv(connection, buffer, sizeof buffer, 0);
        // A client that leaves before its head is complete is not recorded, so waitForRequests()
        // does not count it.
        if (n <= 0) return;
        head.append(buffer, static_cast<size_t>(n));
    }
    std::vector<std::string> lines = splitLines(head);
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // Stays empty when no full line arrived, but is added all the same and counts as a
        // request.
        Received received;
        if (!lines.empty()) {
            received.requestLine = lines.front();
            received.headers.assign(lines.begin() + 1, lines.end());
        }
        m_received.push_back(std::move(received));
    }
    // Sent before any answer, so a test can see the request while its reply is still being held
    // back.
    m_arrived.notify_all();

    // The wait is cut into short slices because the destructor sets `m_stop` without notifying.
    // The lock is free during each wait, so releaseHeld() can get in.
    if (m_reply.holdUntilReleased) {
        std::unique_lock<std::mutex> lock(m_mutex);
        while (!m_released && !m_stop) m_arrived.wait_for(lock, std::chrono::milliseconds(kPollMs));
    }
    if (m_reply.neverAnswer) {
        // Hold the connection open and silent; drain whatever comes until the client leaves.
        while (!m_stop) {
            if (!waitReadable(connection)) continue;
            char buffer[512];
            if (::recv(connection, buffer, sizeof buffer, 0) <= 0) return;
        }
        return;
    }

    // Sent exactly as given, with no status line or length added, which allows malformed replies.
    // It takes precedence over the dripped and the ordinary reply. MSG_NOSIGNAL makes a write to a
    // departed client fail with an error instead of ending the process with SIGPIPE.
    if (!m_reply.raw.empty()) {
        ::send(connection, m_reply.raw.data(), m_reply.raw.size(), MSG_NOSIGNAL);
        return;
    }
    // Promises the full length at once, then sends one byte per `dripMs`: a 10-byte body at 50 ms
    // takes about half a second. The status is 200 whatever `m_reply.status` says.
    if (m_reply.dripMs) {
        const std::string answerHead =
            "HTTP/1.1 200 OK\r\nContent-Length: " + std::to_string(m_reply.body.size()) + "\r\n\r\n";
        if (::send(connection, answerHead.data(), answerHead.size(), MSG_NOSIGNAL) <= 0) return;
        for (size_t i = 0; i < m_reply.body.size() && !m_stop; ++i) {
            if (::send(connection, m_reply.body.data() + i, 1, MSG_NOSIGNAL) <= 0) return;
            std::this_thread::sleep_for(std::chrono::milliseconds(m_reply.dripMs));
        }
        return;
    }

    // A filler size takes the place of the body, so large downloads can be tested without holding
    // them in memory.
    const size_t length = m_reply.fillerBytes ? m_reply.fillerBytes : m_reply.body.size();
    const char* reason = m_reply.status == 200 ? "OK" : m_reply.status == 500 ? "Internal Server Error" : "Status";
    std::string answer = "HTTP/1.1 " + std::to_string(m_reply.status) + " " + reason + "\r\nContent-Type: text/plain\r\n" +
                         "Content-Length: " + std::to_string(length) + "\r\nConnection: close\r\n" +
                         (m_reply.location.empty() ? "" : "Location: " + m_reply.location + "\r\n") + "\r\n";
    if (!m_reply.fillerBytes) answer += m_reply.body;
    // Counts the body bytes already placed in `answer`. A real body went in with the head, so it
    // starts at the full length and the loop ends after one buffer.
    size_t sentBody = m_reply.fillerBytes ? 0 : length;
    std::string filler(64 * 1024, 'x');
    size_t offset = 0;
    // Writes until done, the client hangs up (a client that stops reading), or we are stopped.
    while (!m_stop) {
        // The buffer is fully sent, so it is refilled with the next piece. A filler of 150000
        // bytes goes out after the head as 65536, 65536 and 18928.
        if (offset == answer.size()) {
            if (sentBody >= length) break;
            const size_t chunk = std::min(filler.size(), length - sentBody);
            answer.assign(filler, 0, chunk);
            offset = 0;
            sentBody += chunk;
        }
        pollfd p{connection, POLLOUT, 0};
        if (::poll(&p, 1, kPollMs) <= 0) continue;
        const ssize_t n = ::send(connection, answer.data() + offset, answer.size() - offset, MSG_NOSIGNAL);
        if (n <= 0) return;
        // send() may take only part of the buffer; the next pass carries on from here.
        offset += static_cast<size_t>(n);
    }
}

}  // namespace test
