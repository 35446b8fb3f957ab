/*
 * Hands finished requests to their callbacks on the main thread and keeps the polling going. A
 * ticket in the frame queue calls poll, which delivers and then queues another ticket while
 * requests are outstanding. PollLink, shared by the client and its tickets, holds the count that
 * prevents a second queued poll and the client pointer that shutdown clears.
 */
#include "net/HttpDelivery.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "base/Log.h"
#include "net/HttpRequest.h"
#include "net/HttpResponse.h"

namespace eng {
namespace {

long toMilliseconds(float seconds) {
    // Written as a negation so that NaN lands here along with zero and negatives.
    if (!(seconds > 0.0f)) return 1;  // libcurl reads 0 as "no limit"; a time-out is always kept
    // 0.25 s gives 250; 0.0004 s rounds to 0 and is raised to 1.
    return std::max(1L, std::lround(static_cast<double>(seconds) * 1000.0));
}

/// One queued poll. It counts as queued until it runs or until the frame loop drops it
/// unrun (its last copy destroyed), so a dropped poll never blocks the next one.
template <class Link>
struct PollTicket {
    explicit PollTicket(std::shared_ptr<Link> l) : link(std::move(l)) { ++link->queuedPolls; }
    ~PollTicket() { spend(); }
    void spend() {
        // Reached from the poll and again from the destructor; the flag lets the count drop only
        // once.
        if (spent) return;
        spent = true;
        --link->queuedPolls;
    }
    std::shared_ptr<Link> link;
    bool spent = false;
};

}  // namespace

void HttpClient::setMainThreadQueue(MainThreadQueue queue) {
    m_queue = std::move(queue);
    // Requests sent before a queue was wired get their poll now.
    schedulePoll();
}

net::TransferOrder HttpClient::orderFor(const HttpRequest* request) const {
    net::TransferOrder order;
    order.url = request->getUrl();
    order.post = request->getType() == HttpRequest::Type::Post;
    order.body = request->getBody();
    order.connectTimeoutMs = toMilliseconds(m_connectTimeout);
    order.totalTimeoutMs = toMilliseconds(m_totalTimeout);
    order.bodyLimit = m_bodyLimit;
    return order;
}

void HttpClient::schedulePoll() {
    if (!m_queue || m_outstanding == 0 || m_link->queuedPolls > 0) return;
    // Copies of the queued function share this one ticket, so the poll is counted once however
    // often the function is copied.
    auto ticket = std::make_shared<PollTicket<PollLink>>(m_link);
    m_queue([ticket] {
        // Spent before polling; otherwise schedulePoll, called from poll, would still count this
        // ticket and queue nothing.
        ticket->spend();
        if (HttpClient* client = ticket->link->client) client->poll();
    });
}

void HttpClient::poll() {
    deliverFinished();
    schedulePoll();
}

void HttpClient::deliver(std::list<Finished>& finished) {
    for (Finished& done : finished) {
        HttpRequest* request = done.request;
        // Lowered before the callback, which therefore sees a count without its own request.
        --m_outstanding;
        auto* response = new HttpResponse(request);
        net::TransferResult& result = done.result;
        bool ok = false;
        std::string error = std::move(result.error);
        if (result.answered) {
            // A 204 succeeds; a 404 fails with "HTTP status 404". Redirects are not followed, so a
            // 302 fails too.
            ok = result.code >= 200 && result.code < 300;
            if (!ok) error = "HTTP status " + std::to_string(result.code);
        }
        response->setResult(result.code, ok, std::move(error));
        if (result.truncated)
            log("HttpClient: the answer from %s is longer than %zu bytes; the rest was dropped", request->getUrl().c_str(),
                done.bodyLimit);
        response->setBody(std::move(result.body), result.truncated);
        if (const HttpRequest::Callback& callback = request->getCallback()) callback(this, response);
        // Drops the creator's reference: a callback that wants the response later must retain it.
        response->release();
        request->release();
    }
}

// Takes no lock, because shutdown has already joined the worker.
void HttpClient::dropUndelivered() {
    size_t dropped = 0;
    for (Job& job : m_pending) {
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
