/*
 * Sends HTTP requests on one worker thread and hands the answers back through callbacks on the
 * main thread. send copies each request into a plain job, run performs the jobs one at a time in
 * queue order, and deliverFinished reports the results. m_mutex guards the two lists that the
 * threads exchange, while request reference counts change only outside the worker. Once a
 * main-thread queue is set, polls posted to it drive delivery and renew themselves as long as
 * requests are outstanding.
 */
#include "net/HttpClient.h"

#include <cmath>
#include <cstdlib>
#include <string>
#include <utility>

#include "base/Log.h"
#include "net/CurlTransfer.h"
#include "net/HttpRequest.h"
#include "net/HttpResponse.h"

namespace eng {
namespace {

HttpClient* g_shared = nullptr;

long toMilliseconds(float seconds) {
    if (!(seconds > 0.0f)) return 1;  // libcurl reads 0 as "no limit"; a time-out is always kept
    // 1.5 seconds gives 1500, while 0.0001 rounds to 0 and is raised to 1.
    return std::max(1L, std::lround(static_cast<double>(seconds) * 1000.0));
}

}  // namespace

struct HttpClient::Job {
    HttpRequest* request = nullptr;  // retained by send, released on the main thread
    net::TransferOrder order;
};

struct HttpClient::Finished {
    HttpRequest* request;
    net::TransferResult result;
    size_t bodyLimit;
};

/// What a queued poll holds on to: it outlives the client, which clears `client` when it goes.
struct HttpClient::PollLink {
    HttpClient* client = nullptr;
    int queuedPolls = 0;  // main thread only
};

namespace {

/// One queued poll. It counts as queued until it runs or until the frame loop drops it
/// unrun (its last copy destroyed), so a dropped poll never blocks the next one.
template <class Link>
struct PollTicket {
    explicit PollTicket(std::shared_ptr<Link> l) : link(std::move(l)) { ++link->queuedPolls; }
    ~PollTicket() { spend(); }
    // Called by the poll itself and again by the destructor; the flag makes the count drop once
    // per ticket.
    void spend() {
        if (spent) return;
        spent = true;
        --link->queuedPolls;
    }
    std::shared_ptr<Link> link;
    bool spent = false;
};

}  // namespace

HttpClient* HttpClient::getInstance() {
    if (!g_shared) {
        g_shared = new HttpClient();
        // A program that ends without destroyInstance() must not leave the worker inside
        // libcurl while the process tears its libraries down.
        static const bool registered = std::atexit([] {
            if (g_shared) g_shared->stopWorker();
        }) == 0;
        (void)registered;
    }
    return g_shared;
}

void HttpClient::destroyInstance() {
    HttpClient* client = std::exchange(g_shared, nullptr);
    delete client;
}

HttpClient::HttpClient() : m_link(std::make_shared<PollLink>()) {
    m_link->client = this;
    net::initTransfers();
}

HttpClient::~HttpClient() { shutdown(); }

void HttpClient::setMainThreadQueue(MainThreadQueue queue) {
    m_queue = std::move(queue);
    // Requests sent before a queue was set start being polled here.
    schedulePoll();
}

void HttpClient::send(HttpRequest* request) {
    if (!request) return;
    if (m_shutDown) {
        log("HttpClient: shut down, not sending %s", request->getUrl().c_str());
        return;
    }
    // Keeps the request alive until deliverFinished or shutdown releases it.
    request->retain();
    ++m_outstanding;
    net::TransferOrder order;
    order.url = request->getUrl();
    order.post = request->getType() == HttpRequest::Type::Post;
    order.body = request->getBody();
    // Time-outs and body limit are fixed at this point; later changes affect only later requests.
    order.connectTimeoutMs = toMilliseconds(m_connectTimeout);
    order.totalTimeoutMs = toMilliseconds(m_totalTimeout);
    order.bodyLimit = m_bodyLimit;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_pending.push_back(Job{request, std::move(order)});
    }
    m_wake.notify_one();
    // The worker starts with the first request. That job is already queued, so the new thread
    // finds it without needing the notify above.
    if (!m_worker.joinable()) m_worker = std::thread([this] { run(); });
    schedulePoll();
}

void HttpClient::run() {
    for (;;) {
        Job job;
        {
            std::unique_lock<std::mutex> lock(m_mutex);
            m_wake.wait(lock, [this] { return m_stopping || !m_pending.empty(); });
            if (m_stopping) return;
            job = std::move(m_pending.front());
            m_pending.pop_front();
        }
        // Runs without the lock, so send and deliverFinished need not wait for a blocking
        // transfer.
        net::TransferResult result = net::performTransfer(job.order, m_cancel);
        std::lock_guard<std::mutex> lock(m_mutex);
        m_finished.push_back(Finished{job.request, std::move(result), job.order.bodyLimit});
    }
}

void HttpClient::schedulePoll() {
    // At most one poll is queued at a time, and polling rests when nothing is outstanding until
    // send starts it again.
    if (!m_queue || m_outstanding == 0 || m_link->queuedPolls > 0) return;
    // Copies of the lambda share one ticket, so the poll counts once however often it is copied.
    auto ticket = std::make_shared<PollTicket<PollLink>>(m_link);
    m_queue([ticket] {
        // Must come before poll, whose own schedulePoll would otherwise see this ticket as still
        // queued and end the chain.
        ticket->spend();
        if (HttpClient* client = ticket->link->client) client->poll();
    });
}

void HttpClient::poll() {
    deliverFinished();
    schedulePoll();
}

void HttpClient::deliverFinished() {
    std::list<Finished> finished;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // Taking the whole list at once lets the callbacks run unlocked, so they can call send,
        // which locks the same mutex.
        finished.swap(m_finished);
    }
    for (Finished& done : finished) {
        HttpRequest* request = done.request;
        --m_outstanding;
        auto* response = new HttpResponse(request);
        net::TransferResult& result = done.result;
        bool ok = false;
        std::string error = std::move(result.error);
        if (result.answered) {
            // The transfer does not follow redirects, so a 302 arrives here and fails with "HTTP
            // status 302".
            ok = result.code >= 200 && result.code < 300;
            if (!ok) error = "HTTP status " + std::to_string(result.code);
        }
        response->setResult(result.code, ok, std::move(error));
        if (result.truncated)
            log("HttpClient: the answer from %s is longer than %zu bytes; the rest was dropped", request->getUrl().c_str(),
                done.bodyLimit);
        response->setBody(std::move(result.body), result.truncated);
        if (const HttpRequest::Callback& callback = request->getCallback()) callback(this, response);
        // Drops the reference that came with new; a callback that keeps the response has to retain
        // it.
        response->release();
        request->release();
    }
}

void HttpClient::stopWorker() {
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // Set under the mutex so that the worker cannot miss the wake-up between checking the flag
        // and going to sleep.
        m_stopping = true;
    }
    // Makes a running transfer abort from its progress callback, so the join does not have to wait
    // for the time-out.
    m_cancel = true;
    m_wake.notify_all();
    if (m_worker.joinable()) m_worker.join();
}

void HttpClient::shutdown() {
    if (m_shutDown) return;
    m_shutDown = true;
    // Polls still in the queue find no client and do nothing.
    m_link->client = nullptr;
    // The worker must be joined before the lists are walked, because they are read below without
    // the lock.
    stopWorker();

    size_t dropped = 0;
    for (Job& job : m_pending) {
        // Balances the retain in send for requests whose callback will not run.
        job.request->release();
        ++dropped;
    }
    for (Finished& done : m_finished) {
        done.request->release();
        ++dropped;
    }
    m_pending.clear();
    m_finished.clear();
    m_outstanding = 0;
    m_queue = nullptr;
    if (dropped > 0) log("HttpClient: shut down with %zu request(s) not delivered", dropped);
}

}  // namespace eng
