#pragma once

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <list>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

namespace eng {

class HttpRequest;

namespace net {
struct TransferOrder;
struct TransferResult;
}  // namespace net

/// Sends HTTP requests on one worker thread, one after another, and delivers each response
/// to its request's callback on the main thread. Every transfer is bounded by a connect
/// time-out and a total time-out; an answer longer than the body limit is cut there (one
/// log line). Shutting down cancels the transfer in flight, joins the worker and drops
/// whatever was not delivered yet, without calling back.
///
/// Delivery: the client asks the main-thread queue (see `setMainThreadQueue`) to run a poll
/// at the next frame while requests are outstanding; the poll delivers what has finished.
/// The queue is only ever called from the main thread, so a frame loop that has gone away
/// (its queued polls dropped unrun) leaves the requests waiting, never a dangling call.
/// Without a queue, `deliverFinished()` delivers on demand.
///
/// Everything but the worker runs on the main thread: the thread that sends, delivers and
/// shuts down.
class HttpClient {
public:
    /// Runs a function at the start of the next frame (the director's `performOnMainThread`).
    /// NOTE: it must queue the function, not run it at once.
    using MainThreadQueue = std::function<void(std::function<void()>)>;

    static constexpr float kDefaultConnectTimeout = 10.0f;
    static constexpr float kDefaultTotalTimeout = 30.0f;
    static constexpr size_t kDefaultBodyLimit = 1024 * 1024;

    /// The shared client; created on first use.
    static HttpClient* getInstance();
    /// Shuts the shared client down and deletes it; the next `getInstance()` starts afresh.
    static void destroyInstance();

    HttpClient();
    /// Shuts down (see `shutdown`).
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    /// Wires delivery to a frame loop; an empty function unwires it.
    void setMainThreadQueue(MainThreadQueue queue);

    /// Sends `request` in the background; the client retains it until it is delivered. What
    /// goes on the wire is copied now, with the time-outs and body limit in force now.
    void send(HttpRequest* request);

    /// Runs the callbacks of the requests that have finished, in the order they finished.
    void deliverFinished();

    /// Cancels the transfer in flight, joins the worker and releases every request not yet
    /// delivered (their callbacks do not run). Later sends are refused with a log line.
    void shutdown();

    void setConnectTimeout(float seconds) { m_connectTimeout = seconds; }
    float getConnectTimeout() const { return m_connectTimeout; }
    void setTotalTimeout(float seconds) { m_totalTimeout = seconds; }
    float getTotalTimeout() const { return m_totalTimeout; }
    /// The most bytes of an answer's body kept.
    void setBodyLimit(size_t bytes) { m_bodyLimit = bytes; }
    size_t getBodyLimit() const { return m_bodyLimit; }

    /// Requests sent and not yet delivered.
    size_t outstandingCount() const { return m_outstanding; }

private:
    struct Job;
    struct Finished;
    struct PollLink;

    void run();
    /// Cancels the transfer in flight and joins the worker; the lists stay as they are.
    void stopWorker();
    void schedulePoll();
    void poll();
    // Shared by both back-ends (HttpDelivery.cpp):
    /// What goes on the wire for `request`, with the time-outs and body limit in force now.
    net::TransferOrder orderFor(const HttpRequest* request) const;
    /// Runs the callbacks of `finished`, in order, and lets go of each request.
    void deliver(std::list<Finished>& finished);
    /// Releases every request not yet delivered, without calling back, and unwires the queue.
    void dropUndelivered();

    float m_connectTimeout = kDefaultConnectTimeout;
    float m_totalTimeout = kDefaultTotalTimeout;
    size_t m_bodyLimit = kDefaultBodyLimit;
    MainThreadQueue m_queue;
    std::shared_ptr<PollLink> m_link;
    size_t m_outstanding = 0;
    bool m_shutDown = false;

    std::mutex m_mutex;  // guards the two lists and m_stopping
    std::condition_variable m_wake;
    std::list<Job> m_pending;
    std::list<Finished> m_finished;
    bool m_stopping = false;
    std::atomic<bool> m_cancel{false};
    std::thread m_worker;
};

}  // namespace eng
