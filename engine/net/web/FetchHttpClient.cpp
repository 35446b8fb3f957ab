// The HTTP client in a web page: the same class, with the browser's fetch in place of the
// worker thread and libcurl (the page has no threads). A transfer runs in the browser's own
// event loop; when it ends, the page's script hands the result back here, and it waits in
// the finished list for the next poll on the main thread, exactly as a worker's result
// would (the delivery itself is the desktop's, in net/HttpDelivery.cpp). Connect and total time-outs and the body limit hold as on the desktop; redirects are
// not followed; only http and https are fetched.

#include <emscripten.h>

#include <map>
#include <vector>
#include <string>
#include <utility>

#include "base/Log.h"
#include "net/HttpDelivery.h"
#include "net/HttpRequest.h"

namespace eng {
namespace {

HttpClient* g_shared = nullptr;
int g_nextId = 1;

/// Transfers started and not yet delivered, by id; each ends exactly once, through
/// baby_fetch_done, unless the client shuts down first (then its end is ignored).
struct InFlight {
    HttpClient* client = nullptr;
    net::TransferResult result;
};
std::map<int, InFlight>& inFlight() {
    static std::map<int, InFlight> transfers;
    return transfers;
}
/// Ids of the transfers that ended, in the order they ended.
std::vector<int>& ended() {
    static std::vector<int> ids;
    return ids;
}

bool fetchable(const std::string& url) {
    return url.rfind("http://", 0) == 0 || url.rfind("https://", 0) == 0;
}

}  // namespace

}  // namespace eng

// The page's side of a transfer: fetch with an abort controller for the time-outs, the body
// read chunk by chunk up to the limit. It answers through the functions below.
EM_JS(void, baby_fetch_start, (int id, const char* url, int post, const char* body, int bodyLength,
                               int connectMs, int totalMs, int bodyLimit), {
    var state = { controller: new AbortController(), why: "" };
    var jobs = (Module.babyFetches = Module.babyFetches || {});
    jobs[id] = state;
    var abortFor = function(why) { return function() { state.why = why; state.controller.abort(); }; };
    var connectTimer = setTimeout(abortFor("timed out before an answer came"), connectMs);
    var totalTimer = setTimeout(abortFor("timed out"), totalMs);
    var finish = function(code, answered, truncated, chunks, error) {
        clearTimeout(connectTimer);
        clearTimeout(totalTimer);
        if (!jobs[id]) return;  // the client has shut down
        delete jobs[id];
        var length = 0;
        for (var i = 0; i < chunks.length; i++) length += chunks[i].length;
        var ptr = _baby_fetch_body(id, length);
        for (var j = 0, at = 0; j < chunks.length; j++) { HEAPU8.set(chunks[j], ptr + at); at += chunks[j].length; }
        var errorBytes = lengthBytesUTF8(error) + 1;
        var errorPtr = _baby_fetch_error(id, errorBytes);
        stringToUTF8(error, errorPtr, errorBytes);
        _baby_fetch_done(id, code, answered ? 1 : 0, truncated ? 1 : 0);
    };
    var options = { method: post ? "POST" : "GET", redirect: "manual", cache: "no-store", credentials: "omit",
                    signal: state.controller.signal };
    if (post) options.body = HEAPU8.slice(body, body + bodyLength);
    fetch(UTF8ToString(url), options).then(function(response) {
        clearTimeout(connectTimer);
        if (response.type === "opaqueredirect") {
            finish(0, false, false, [], "the answer is a redirect, which is not followed");
            return;
        }
        var chunks = [], kept = 0;
        var reader = response.body ? response.body.getReader() : null;
        if (!reader) { finish(response.status, true, false, [], ""); return; }
        var step = function() {
            reader.read().then(function(part) {
                if (part.done) { finish(response.status, true, false, chunks, ""); return; }
                var room = bodyLimit - kept;
                if (part.value.length > room) {
                    // Keep what fits and stop reading: the rest would be thrown away anyway.
                    chunks.push(part.value.subarray(0, room));
                    reader.cancel();
                    finish(response.status, true, true, chunks, "");
                    return;
                }
                chunks.push(part.value);
                kept += part.value.length;
                step();
            }, function(error) {
                finish(response.status, false, false, [], state.why || ("the answer broke off: " + error));
            });
        };
        step();
    }, function(error) {
        finish(0, false, false, [], state.why || ("could not fetch: " + error));
    });
});

EM_JS(void, baby_fetch_abort, (int id), {
    var jobs = Module.babyFetches || {};
    var job = jobs[id];
    delete jobs[id];
    if (job) job.controller.abort();
});

extern "C" {

EMSCRIPTEN_KEEPALIVE char* baby_fetch_body(int id, int length) {
    auto it = eng::inFlight().find(id);
    if (it == eng::inFlight().end()) return nullptr;
    std::vector<char>& body = it->second.result.body;
    body.resize(static_cast<size_t>(length));
    return body.data();
}

EMSCRIPTEN_KEEPALIVE char* baby_fetch_error(int id, int length) {
    auto it = eng::inFlight().find(id);
    if (it == eng::inFlight().end()) return nullptr;
    it->second.result.error.assign(static_cast<size_t>(length), '\0');
    return it->second.result.error.data();
}

EMSCRIPTEN_KEEPALIVE void baby_fetch_done(int id, int code, int answered, int truncated) {
    auto it = eng::inFlight().find(id);
    if (it == eng::inFlight().end()) return;
    eng::net::TransferResult& result = it->second.result;
    result.error.resize(std::char_traits<char>::length(result.error.c_str()));
    result.code = code;
    result.answered = answered != 0;
    result.truncated = truncated != 0;
    eng::ended().push_back(id);
}

}  // extern "C"

namespace eng {

HttpClient* HttpClient::getInstance() {
    if (!g_shared) g_shared = new HttpClient();
    return g_shared;
}

void HttpClient::destroyInstance() {
    HttpClient* client = std::exchange(g_shared, nullptr);
    delete client;
}

HttpClient::HttpClient() : m_link(std::make_shared<PollLink>()) { m_link->client = this; }

HttpClient::~HttpClient() { shutdown(); }

void HttpClient::send(HttpRequest* request) {
    if (!request) return;
    if (m_shutDown) {
        log("HttpClient: shut down, not sending %s", request->getUrl().c_str());
        return;
    }
    request->retain();
    ++m_outstanding;
    Job job;
    job.request = request;
    job.id = g_nextId++;
    job.order = orderFor(request);
    const net::TransferOrder& order = job.order;
    if (!fetchable(order.url)) {
        net::TransferResult result;
        result.error = "only http and https are fetched";
        m_finished.push_back(Finished{request, std::move(result), order.bodyLimit});
    } else {
        inFlight()[job.id].client = this;
        baby_fetch_start(job.id, order.url.c_str(), order.post ? 1 : 0, order.body.data(),
                         static_cast<int>(order.body.size()), static_cast<int>(order.connectTimeoutMs),
                         static_cast<int>(order.totalTimeoutMs), static_cast<int>(order.bodyLimit));
        m_pending.push_back(std::move(job));
    }
    schedulePoll();
}

void HttpClient::run() {}

void HttpClient::deliverFinished() {
    // Transfers that ended since the last delivery join the finished list in their order.
    std::vector<int> ids;
    ids.swap(ended());
    for (int id : ids) {
        auto transfer = inFlight().find(id);
        if (transfer == inFlight().end()) continue;
        if (transfer->second.client != this) {
            ended().push_back(id);  // another client's
            continue;
        }
        for (auto it = m_pending.begin(); it != m_pending.end(); ++it) {
            if (it->id != id) continue;
            m_finished.push_back(Finished{it->request, std::move(transfer->second.result), it->order.bodyLimit});
            m_pending.erase(it);
            break;
        }
        inFlight().erase(transfer);
    }
    std::list<Finished> finished;
    finished.swap(m_finished);
    deliver(finished);
}

void HttpClient::stopWorker() { m_stopping = true; }

void HttpClient::shutdown() {
    if (m_shutDown) return;
    m_shutDown = true;
    m_link->client = nullptr;
    stopWorker();
    for (const Job& job : m_pending) {
        inFlight().erase(job.id);
        baby_fetch_abort(job.id);
    }
    dropUndelivered();
}

}  // namespace eng
