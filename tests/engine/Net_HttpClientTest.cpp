// The real HTTP client (its worker thread, with libcurl on the desktop) against a loopback
// server. The JVM test jni_http_over_java runs these same cases with the transfers over the
// Java network stack (net/jvm), as on Android.

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <thread>
#include <vector>

#include "base/Log.h"
#include "base/Ref.h"
#include "net/Net.h"
#include "support/LoopbackHttpServer.h"

namespace {

using eng::HttpClient;
using eng::HttpRequest;
using eng::HttpResponse;
using test::LoopbackHttpServer;
using namespace std::chrono_literals;

/// A callback target that says when it is gone.
class Target : public eng::Ref {
public:
    // The flag is written from the destructor, so it must outlive the last reference to the
    // target, including the one a request holds.
    explicit Target(bool* gone) : m_gone(gone) {}
    ~Target() override { *m_gone = true; }

private:
    bool* m_gone;
};

/// What a callback saw, copied out of the response.
struct Seen {
    // Counted and not just flagged, so a second delivery of the same response would show.
    int calls = 0;
    // Starts at -1 because 0 is a real answer: a transfer that failed before any HTTP status
    // arrived.
    long code = -1;
    bool succeeded = false;
    std::string error;
    std::string body;
    bool truncated = false;
    std::string tag;
    std::thread::id thread;
};

// Stands in for the game's frame loop. The client hands finished work to m_frameQueue, and nothing
// there runs until a test calls runFramesUntil, so each test decides when callbacks happen and can
// look at the state before them. Log lines are collected as well, since some outcomes show only
// there.
class NetHttpClient : public ::testing::Test {
protected:
    void SetUp() override {
        m_previousSink = eng::setLogSink([this](const std::string& line) { m_log.push_back(line); });
        m_client.setMainThreadQueue([this](std::function<void()> work) { m_frameQueue.push_back(std::move(work)); });
        // A baseline, because the count covers the whole process; leak checks compare against it
        // and not against zero.
        m_requestsBefore = HttpRequest::liveCount();
    }
    void TearDown() override { eng::setLogSink(m_previousSink); }

    /// Sends a GET (or POST) to `url`; the callback records into `seen`.
    void send(const std::string& url, Seen& seen, eng::Ref* target = nullptr,
              HttpRequest::Type type = HttpRequest::Type::Get) {
        auto* request = new HttpRequest();
        request->setUrl(url);
        request->setType(type);
        request->setTag("probe");
        if (type == HttpRequest::Type::Post) request->setBody({'a', '=', '1'});
        // The callback holds a reference to the caller's Seen, which must therefore outlive the
        // delivery or the cancelling of the request.
        request->setCallback(target, [&seen](HttpClient*, HttpResponse* response) {
            ++seen.calls;
            seen.code = response->getResponseCode();
            seen.succeeded = response->succeeded();
            seen.error = response->getErrorText();
            seen.body.assign(response->getBody().begin(), response->getBody().end());
            seen.truncated = response->isBodyTruncated();
            seen.tag = response->getRequest()->getTag();
            seen.thread = std::this_thread::get_id();
        });
        m_client.send(request);
        // Gives up the creator's reference. The client keeps the request alive from here until it
        // is delivered or dropped.
        request->release();
    }

    /// Runs "frames" (the queued work, as a frame loop would) until `done` or `limit` passes.
    bool runFramesUntil(const std::function<bool()>& done, std::chrono::milliseconds limit = 10s) {
        const auto deadline = std::chrono::steady_clock::now() + limit;
        while (!done() && std::chrono::steady_clock::now() < deadline) {
            std::vector<std::function<void()>> frame;
            // Swapping first means work queued by a callback waits for the next frame and cannot
            // grow the vector being walked.
            frame.swap(m_frameQueue);
            for (auto& work : frame) work();
            std::this_thread::sleep_for(2ms);
        }
        // Asked once more, as the condition may have come true in the very round in which the time
        // ran out.
        return done();
    }

    // Counts matching lines, not matches: each line adds 0 or 1 however often it holds the text.
    size_t countLogged(const std::string& part) const {
        size_t n = 0;
        for (const auto& line : m_log) n += line.find(part) != std::string::npos;
        return n;
    }

    HttpClient m_client;
    std::vector<std::function<void()>> m_frameQueue;
    std::vector<std::string> m_log;
    eng::LogSink m_previousSink;
    int m_requestsBefore = 0;
};

TEST_F(NetHttpClient, SendsTheExactRequestLineAndDeliversOnTheMainThread) {
    struct Case {
        HttpRequest::Type type;
        const char* line;
    };
    for (const Case& c : {Case{HttpRequest::Type::Get, "GET /collect?v=1&cd=Main_Screen&z=185 HTTP/1.1"},
                          Case{HttpRequest::Type::Post, "POST /collect?v=1&cd=Main_Screen&z=185 HTTP/1.1"}}) {
        // A fresh server for each case, so exactly one received request is expected below.
        LoopbackHttpServer server;
        Seen seen;
        send(server.url("/collect?v=1&cd=Main_Screen&z=185"), seen, nullptr, c.type);
        ASSERT_TRUE(runFramesUntil([&] { return seen.calls > 0; }));
        ASSERT_EQ(server.received().size(), 1u);
        EXPECT_EQ(server.received()[0].requestLine, c.line);
        const std::vector<std::string> headers = server.received()[0].headers;
        EXPECT_NE(std::find(headers.begin(), headers.end(), "Host: " + server.hostAndPort()), headers.end());
        EXPECT_EQ(seen.calls, 1);
        // The transfer runs on the worker, but the callback must run on the thread that drains the
        // frame queue, which here is the test's own.
        EXPECT_EQ(seen.thread, std::this_thread::get_id());
        EXPECT_EQ(seen.tag, "probe");
    }
}

TEST_F(NetHttpClient, ReportsTheStatusAndWhetherItSucceeded) {
    struct Case {
        int status;
        bool succeeded;
        const char* error;
    };
    // Success follows the status, but the body is delivered either way: the 404 and 500 cases
    // still expect "answer body". A 204 carries none.
    for (const Case& c : {Case{200, true, ""}, Case{204, true, ""}, Case{500, false, "HTTP status 500"},
                          Case{404, false, "HTTP status 404"}}) {
        SCOPED_TRACE(c.status);
        LoopbackHttpServer server({.status = c.status, .body = c.status == 204 ? "" : "answer body"});
        Seen seen;
        send(server.url("/"), seen);
        ASSERT_TRUE(runFramesUntil([&] { return seen.calls > 0; }));
        EXPECT_EQ(seen.code, c.status);
        EXPECT_EQ(seen.succeeded, c.succeeded);
        EXPECT_EQ(seen.error, c.error);
        EXPECT_EQ(seen.body, c.status == 204 ? "" : "answer body");
    }
}

TEST_F(NetHttpClient, A200WhoseTransferBrokeIsNoSuccess) {
    struct Case {
        const char* what;
        const char* raw;
    };
    // Both answers start with a valid 200 line and then break: one promises 100 bytes and sends 2,
    // the other gives "zz" where a hexadecimal chunk size belongs. The status alone must not count
    // as success.
    for (const Case& c : {Case{"closed mid-body", "HTTP/1.1 200 OK\r\nContent-Length: 100\r\n\r\nok"},
                          Case{"broken chunking",
                               "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\nzz\r\nok\r\n0\r\n\r\n"}}) {
        SCOPED_TRACE(c.what);
        LoopbackHttpServer server({.raw = c.raw});
        Seen seen;
        send(server.url("/"), seen);
        ASSERT_TRUE(runFramesUntil([&] { return seen.calls > 0; }));
        EXPECT_FALSE(seen.succeeded);
        // Only the presence of a reason is checked, since its wording depends on the network
        // library doing the transfer.
        EXPECT_FALSE(seen.error.empty());
    }
}

TEST_F(NetHttpClient, ARefusedConnectionIsAFailureWithoutAStatus) {
    Seen seen;
    send("http://127.0.0.1:" + std::to_string(LoopbackHttpServer::closedPort()) + "/collect", seen);
    ASSERT_TRUE(runFramesUntil([&] { return seen.calls > 0; }));
    EXPECT_EQ(seen.code, 0);
    EXPECT_FALSE(seen.succeeded);
    // Leaves out the first letter so that both "Connect" and "connect" match.
    EXPECT_NE(seen.error.find("onnect"), std::string::npos) << seen.error;
    // A failed request is finished too: once its callback has run, the client no longer counts it.
    EXPECT_EQ(m_client.outstandingCount(), 0u);
}

TEST_F(NetHttpClient, OnlyWebUrlsAreFetched) {
    // libcurl can be built to fetch all three schemes, so the client itself has to turn them away.
    // The refusal still arrives through the callback, with code 0 and no body.
    for (const char* url : {"file:///etc/hostname", "ftp://127.0.0.1/x", "gopher://127.0.0.1/"}) {
        SCOPED_TRACE(url);
        Seen seen;
        send(url, seen);
        ASSERT_TRUE(runFramesUntil([&] { return seen.calls > 0; }));
        EXPECT_FALSE(seen.succeeded);
        EXPECT_EQ(seen.code, 0);
        EXPECT_EQ(seen.body, "");
        EXPECT_FALSE(seen.error.empty());
    }
}

TEST_F(NetHttpClient, ARedirectIsAnAnswerAndIsNotFollowed) {
    // The redirect points at this second server, so following it would leave a request here.
    LoopbackHttpServer elsewhere;
    LoopbackHttpServer server({.status = 302, .body = "moved", .location = elsewhere.url("/elsewhere")});
    Seen seen;
    send(server.url("/collect"), seen);
    ASSERT_TRUE(runFramesUntil([&] { return seen.calls > 0; }));
    EXPECT_EQ(seen.code, 302);
    EXPECT_FALSE(seen.succeeded);
    EXPECT_EQ(seen.error, "HTTP status 302");
    // Leaves time for a stray second request to arrive before checking that there was none.
    std::this_thread::sleep_for(50ms);
    EXPECT_TRUE(elsewhere.received().empty()) << "the redirect was followed";
}

TEST_F(NetHttpClient, TheTotalTimeOutBoundsAServerThatNeverAnswers) {
    LoopbackHttpServer server({.neverAnswer = true});
    m_client.setTotalTimeout(0.4f);
    Seen seen;
    const auto start = std::chrono::steady_clock::now();
    send(server.url("/slow"), seen);
    // The wait allows 20 s, beyond the 10 s bound below, so a late time-out is reported by that
    // bound.
    ASSERT_TRUE(runFramesUntil([&] { return seen.calls > 0; }, 20s));
    const auto waited = std::chrono::steady_clock::now() - start;
    // The request did reach the server, so the limit covers waiting for an answer and not just
    // connecting.
    EXPECT_TRUE(server.waitForRequests(1, 1s));
    EXPECT_FALSE(seen.succeeded);
    EXPECT_EQ(seen.code, 0);
    EXPECT_NE(seen.error.find("imed out"), std::string::npos) << seen.error;
    // Slightly below the 400 ms set above, to allow for timer rounding, yet enough to show the
    // client did not give up at once.
    EXPECT_GE(waited, 350ms);
    EXPECT_LT(waited, 10s);  // the time-out, not the server, ended it
}

TEST_F(NetHttpClient, KeepsAtMostTheBodyLimitAndLogsTheDropOnce) {
    struct Case {
        size_t bytes;
        size_t kept;
        bool truncated;
    };
    const size_t mib = HttpClient::kDefaultBodyLimit;
    ASSERT_EQ(mib, 1024u * 1024u);
    // The edge cases: exactly 1048576 bytes are kept whole, one more byte loses that byte and sets
    // the flag, and 8 MiB arrives in many pieces but must still log a single line.
    for (const Case& c : {Case{mib, mib, false}, Case{mib + 1, mib, true}, Case{8 * mib, mib, true}}) {
        SCOPED_TRACE(c.bytes);
        m_log.clear();
        LoopbackHttpServer server({.fillerBytes = c.bytes});
        Seen seen;
        send(server.url("/big"), seen);
        ASSERT_TRUE(runFramesUntil([&] { return seen.calls > 0; }));
        EXPECT_EQ(seen.body.size(), c.kept);
        EXPECT_EQ(seen.truncated, c.truncated);
        // Dropping the rest of a long body does not turn the answer into a failure.
        EXPECT_TRUE(seen.succeeded);
        EXPECT_EQ(seen.code, 200);
        EXPECT_EQ(countLogged("longer than 1048576 bytes; the rest was dropped"), c.truncated ? 1u : 0u);
    }
}

TEST_F(NetHttpClient, TheRequestKeepsItsTargetAliveUntilDelivered) {
    LoopbackHttpServer server;
    bool gone = false;
    auto* target = new Target(&gone);
    Seen seen;
    send(server.url("/"), seen, target);
    target->release();  // the sender lets go at once; the request still holds it
    EXPECT_FALSE(gone);
    ASSERT_TRUE(server.waitForRequests(1, 5s));
    // Gives the answer time to arrive while no frame runs: finishing the transfer must not release
    // the target, only delivery may.
    std::this_thread::sleep_for(50ms);
    EXPECT_FALSE(gone) << "released before the response was delivered";
    ASSERT_TRUE(runFramesUntil([&] { return seen.calls > 0; }));
    EXPECT_TRUE(gone);
    // The request itself is freed by delivery as well, not just its target.
    EXPECT_EQ(HttpRequest::liveCount(), m_requestsBefore);
}

TEST_F(NetHttpClient, ShutdownCancelsTheTransferInFlightWithoutCallingBack) {
    LoopbackHttpServer server({.neverAnswer = true});
    bool gone = false;
    Seen seen;
    {
        // A client of its own, so that shutdown and destruction both happen inside this block and
        // the checks after it cover the two.
        HttpClient client;
        // Far longer than the 10 s bound below, so a quick return can only come from cancelling.
        client.setTotalTimeout(120.0f);
        auto* target = new Target(&gone);
        auto* request = new HttpRequest();
        request->setUrl(server.url("/hang"));
        request->setCallback(target, [&seen](HttpClient*, HttpResponse*) { ++seen.calls; });
        client.send(request);
        request->release();
        target->release();
        // Shutdown must find a transfer in progress, so the test waits until the server has the
        // request.
        ASSERT_TRUE(server.waitForRequests(1, 5s));
        const auto start = std::chrono::steady_clock::now();
        client.shutdown();
        EXPECT_LT(std::chrono::steady_clock::now() - start, 10s);  // cancelled, not timed out
        // Checked straight after shutdown returns: by then the undelivered request and the target
        // it held have been released.
        EXPECT_TRUE(gone);
        EXPECT_EQ(HttpRequest::liveCount(), m_requestsBefore);
        auto* late = new HttpRequest();
        client.send(late);  // refused after shutdown
        // A refused send takes no reference, so the creator still holds the only one and the
        // release below frees the request.
        EXPECT_EQ(late->referenceCount(), 1u);
        late->release();
    }
    EXPECT_EQ(seen.calls, 0);
    EXPECT_EQ(countLogged("HttpClient: shut down with 1 request(s) not delivered"), 1u);
    EXPECT_EQ(countLogged("HttpClient: shut down, not sending"), 1u);
}

TEST_F(NetHttpClient, AFrameLoopThatWentAwayLeavesNoDanglingDelivery) {
    LoopbackHttpServer server;
    Seen seen;
    send(server.url("/"), seen);
    ASSERT_TRUE(server.waitForRequests(1, 5s));
    // The director went away: its queued work is dropped unrun.
    m_frameQueue.clear();
    // With no queue to post to, the finished request stays with the client, still counted as
    // outstanding and not called back.
    m_client.setMainThreadQueue(nullptr);
    std::this_thread::sleep_for(100ms);
    EXPECT_EQ(seen.calls, 0);
    EXPECT_EQ(m_client.outstandingCount(), 1u);
    // A new frame loop picks the finished request up.
    m_client.setMainThreadQueue([this](std::function<void()> work) { m_frameQueue.push_back(std::move(work)); });
    // Nothing is sent again: installing a queue is enough to have the waiting response delivered.
    ASSERT_TRUE(runFramesUntil([&] { return seen.calls > 0; }));
    EXPECT_EQ(seen.code, 200);
}

TEST_F(NetHttpClient, WithoutAFrameLoopFinishedRequestsWaitForDeliverFinished) {
    m_client.setMainThreadQueue(nullptr);
    LoopbackHttpServer server;
    Seen seen;
    send(server.url("/"), seen);
    const auto deadline = std::chrono::steady_clock::now() + 10s;
    // The test polls in place of a frame loop; deliverFinished runs the callback on the calling
    // thread once the transfer is done.
    while (seen.calls == 0 && std::chrono::steady_clock::now() < deadline) {
        m_client.deliverFinished();
        std::this_thread::sleep_for(2ms);
    }
    EXPECT_EQ(seen.calls, 1);
    EXPECT_TRUE(m_frameQueue.empty());
}

TEST_F(NetHttpClient, TheSharedClientStartsAfreshAfterDestroy) {
    HttpClient* first = HttpClient::getInstance();
    first->setTotalTimeout(3.0f);
    EXPECT_EQ(HttpClient::getInstance(), first);
    HttpClient::destroyInstance();
    HttpClient* second = HttpClient::getInstance();
    // Compares settings and not pointers, as a new client may be allocated at the old address. The
    // 3 s set on the first one must not carry over.
    EXPECT_FLOAT_EQ(second->getTotalTimeout(), HttpClient::kDefaultTotalTimeout);
    EXPECT_FLOAT_EQ(second->getConnectTimeout(), HttpClient::kDefaultConnectTimeout);
    // Leaves no shared client behind for the tests that follow.
    HttpClient::destroyInstance();
}

}  // namespace
