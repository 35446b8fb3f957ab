#pragma once
// A tiny HTTP server on 127.0.0.1 for tests of the real HTTP client: it records what each
// client sent and answers as told (a status and a body, a body of any length, or never).
// It serves one connection at a time on its own thread; every wait in it is bounded.

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace test {

class LoopbackHttpServer {
public:
    struct Reply {
        int status = 200;
        std::string body = "ok";
        /// When non-zero, the body is this many bytes of filler instead of `body`.
        size_t fillerBytes = 0;
        /// When set, sent as the answer's Location header (a redirect with a 3xx status).
        std::string location{};
        /// Accept the connection, read the request, and then say nothing until stopped.
        bool neverAnswer = false;
        /// Accept and read the request, then answer only once `releaseHeld()` is called.
        bool holdUntilReleased = false;
        /// When not empty, these bytes are the whole answer, written as they are (a broken
        /// answer: a body cut short, bad chunking, oversized headers), then the connection
        /// is closed.
        std::string raw{};
        /// When non-zero, a 200 head goes out at once and then `body` one byte at a time
        /// with this pause between bytes (a server that drips).
        int dripMs = 0;
    };

    /// What one client sent: the request line and the header lines (without line ends).
    struct Received {
        std::string requestLine;
        std::vector<std::string> headers;
    };

    LoopbackHttpServer();
    explicit LoopbackHttpServer(Reply reply);
    ~LoopbackHttpServer();
    LoopbackHttpServer(const LoopbackHttpServer&) = delete;
    LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;

    uint16_t port() const { return m_port; }
    /// "127.0.0.1:port".
    std::string hostAndPort() const;
    /// "http://127.0.0.1:port" followed by `pathAndQuery`.
    std::string url(const std::string& pathAndQuery) const;

    /// Everything received so far, in order.
    std::vector<Received> received() const;
    /// Waits until `count` requests have come in or `timeout` has passed; true if they did.
    bool waitForRequests(size_t count, std::chrono::milliseconds timeout) const;

    /// Lets held answers go (see Reply::holdUntilReleased).
    void releaseHeld();

    /// A loopback port nothing listens on (connecting to it is refused).
    static uint16_t closedPort();

private:
    void serve();
    void handle(int connection);

    Reply m_reply;
    int m_listener = -1;
    uint16_t m_port = 0;
    std::atomic<bool> m_stop{false};
    mutable std::mutex m_mutex;
    mutable std::condition_variable m_arrived;
    std::vector<Received> m_received;
    bool m_released = false;
    std::thread m_thread;
};

}  // namespace test
