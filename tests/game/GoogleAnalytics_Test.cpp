// The usage hit of the main screen, sent by the real HTTP client to a loopback server.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <thread>

#include "GoogleAnalytics.h"
#include "Level_screen.h"
#include "Main_Screen.h"
#include "audio/RecordingAudio.h"
#include "net/HttpClient.h"
#include "net/HttpRequest.h"
#include "scene/Node.h"
#include "storage/UserDefault.h"
#include "support/GameHarness.h"
#include "support/LoopbackHttpServer.h"

using test::GameHarness;
using test::LoopbackHttpServer;
using namespace std::chrono_literals;

namespace {

const char* const kTid = "UA-31415926-5";
// The whole request line is compared as one string, so a changed value, a changed parameter order
// or an added parameter breaks the tests that use it. The cid is a fixed text, "QuillNest"
// followed by the property id from kTid, and holds nothing taken from the device.
const std::string kHitLine =
    "GET /collect?v=1&ul=en-us&t=appview&sr=768x1024&an=QuillNest&a=448166238&tid=UA-31415926-5"
    "&aid=com.pebblon.quillnest&cid=QuillNestUA-31415926-5&_u=.sB&av=1.0.5&_v=ma1b3&cd=Main_Screen&qt=2500&z=185 "
    "HTTP/1.1";

/// A launched game whose hits go to `server`.
struct AnalyticsTest : ::testing::Test {
    std::unique_ptr<GameHarness> game;

    // The overrides have to be in place before the main screen is built, because that build sends
    // the hit. They are set after the harness is constructed and before the launch, and the splash
    // leaves about two seconds of game time in which a test can still change the store or the
    // client's timeout.
    void start(const std::string& hostAndPort, const std::string& device = "en") {
        game = std::make_unique<GameHarness>(1, device);
        GoogleAnalytics::SetCollectionHostOverride(hostAndPort);
        GoogleAnalytics::SetPropertyIdOverride(kTid);
        eng::HttpClient::getInstance()->setMainThreadQueue(nullptr);  // the game wires it at launch
        game->launchGame();
    }
    // The property id override is static state of GoogleAnalytics, not part of the harness, so it
    // would carry over into later tests if it were not emptied here.
    void TearDown() override {
        game.reset();
        GoogleAnalytics::SetPropertyIdOverride("");
    }

    /// Plays frames until `text` is logged `count` times (wall-clock bounded: the answer
    /// comes from another thread).
    bool playUntilLogged(const std::string& text, size_t count = 1, std::chrono::seconds limit = 10s) {
        const auto deadline = std::chrono::steady_clock::now() + limit;
        // Each pass runs one frame, in which the main thread can pick up a finished request, then
        // sleeps briefly so the client's and the server's threads get time to work.
        while (game->countLogged(text) < count && std::chrono::steady_clock::now() < deadline) {
            game->frame();
            std::this_thread::sleep_for(1ms);
        }
        // Counted once more after the loop, since the last frame may have logged the text just as
        // the deadline passed.
        return game->countLogged(text) >= count;
    }

    /// The log lines from the hit's answer on, in order.
    std::vector<std::string> answerLines() const {
        const auto& log = game->logLines();
        // The search is for the exact line. If it was never logged, the range is empty and so is
        // the result, which callers see as a mismatch rather than a crash.
        auto first = std::find(log.begin(), log.end(), "POST test1 completed");
        std::vector<std::string> lines(first, log.end());
        // Unrelated game output can fall between the answer's lines, so only lines that start with
        // one of the four prefixes are kept, in their logged order.
        lines.erase(std::remove_if(lines.begin(), lines.end(),
                                   [](const std::string& l) { return l.rfind("response", 0) != 0 && l.rfind("error", 0) != 0 &&
                                                                     l.rfind("Success", 0) != 0 && l.rfind("POST", 0) != 0; }),
                    lines.end());
        return lines;
    }
};

TEST_F(AnalyticsTest, EachMainScreenBuildSendsOneHitWithTheExactQuery) {
    LoopbackHttpServer server;
    start(server.hostAndPort());
    game->advance(2.1f);  // the splash hands over to the main screen
    ASSERT_NE(game->runningLayer<Main_Screen>(), nullptr);
    // The request reaches the server without further frames, but its answer is logged only while
    // frames run. That is why the wait on the server comes first and playUntilLogged second.
    ASSERT_TRUE(server.waitForRequests(1, 10s));
    ASSERT_TRUE(playUntilLogged("Success. Thank You"));

    // Back from the level screen: a second build, a second hit.
    game->advance(3.5f);
    game->tap({380, 315});
    game->advance(0.1f);
    ASSERT_NE(game->runningLayer<Level_screen>(), nullptr);
    game->backKey();
    game->frame();
    ASSERT_NE(game->runningLayer<Main_Screen>(), nullptr);
    ASSERT_TRUE(server.waitForRequests(2, 10s));

    // A language change: a third.
    game->advance(3.6f);
    game->tap({90, 960});
    game->frame();
    game->tap({180, 570});  // Spanish
    game->frame();
    ASSERT_TRUE(server.waitForRequests(3, 10s));
    // The log is not cleared between builds, so the count is cumulative: three successes cover all
    // three hits.
    ASSERT_TRUE(playUntilLogged("Success. Thank You", 3));

    const auto received = server.received();
    ASSERT_EQ(received.size(), 3u);
    for (const auto& hit : received) {
        // The third hit follows the switch to Spanish and must still say ul=en-us, like the first
        // two.
        EXPECT_EQ(hit.requestLine, kHitLine);
        // Nothing that could tell one device or player from another rides along.
        for (const std::string& header : hit.headers) {
            // A header without a colon makes find return npos, so the whole line becomes the name
            // and fails the check below.
            const std::string name = header.substr(0, header.find(':'));
            EXPECT_TRUE(name == "Host" || name == "Accept") << header;
        }
    }
}

TEST_F(AnalyticsTest, TheHitIsTheSameWhateverTheDeviceAndTheStore) {
    for (const char* device : {"fr", "ko", "hr"}) {
        SCOPED_TRACE(device);
        LoopbackHttpServer server;
        start(server.hostAndPort(), device);
        // Stored progress is set after the launch but before the splash ends, so it is in the
        // store when the main screen builds its hit.
        game->store().setIntegerForKey("Completlevel", 4);
        game->advance(2.1f);
        ASSERT_TRUE(server.waitForRequests(1, 10s));
        EXPECT_EQ(server.received()[0].requestLine, kHitLine);
        // The old game must be gone before start() makes the next one: make_unique would construct
        // the new harness first and destroy the old one only on assignment, leaving two alive at
        // once.
        game.reset();
    }
}

TEST_F(AnalyticsTest, TheAnswerIsLoggedAndTheGameGoesOn) {
    const std::string refusedHost = "127.0.0.1:" + std::to_string(LoopbackHttpServer::closedPort());
    // Shared by the cases whose status line arrives intact but whose transfer fails: the code
    // stays 200, yet the outcome is a failure.
    const std::vector<std::string> failed200 = {"POST test1 completed", "response code: 200",
                                                "response code: HTTP Status Code: 200, tag = POST test1", "response failed"};
    struct Case {
        const char* name;
        LoopbackHttpServer::Reply reply;
        bool refused;
        std::vector<std::string> lines;  // from "POST test1 completed" on, but for the error text
        const char* errorPart;           // in the "error buffer: " line; nullptr: no such line
    };
    const std::vector<Case> cases = {
        {"200", {.status = 200, .body = "ok"}, false,
         {"POST test1 completed", "response code: 200", "response code: HTTP Status Code: 200, tag = POST test1",
          "Success. Thank You"},
         nullptr},
        {"500", {.status = 500, .body = "broken"}, false,
         {"POST test1 completed", "response code: 500", "response code: HTTP Status Code: 500, tag = POST test1",
          "response failed", "error buffer: HTTP status 500"},
         "HTTP status 500"},
        {"refused", {}, true,
         {"POST test1 completed", "response code: 0", "response code: HTTP Status Code: 0, tag = POST test1",
          "response failed"},
         "onnect"},
        {"never answers", {.neverAnswer = true}, false,
         {"POST test1 completed", "response code: 0", "response code: HTTP Status Code: 0, tag = POST test1",
          "response failed"},
         "imed out"},
        // A 200 status line and then a transfer that does not complete: no success.
        {"closed mid-body", {.raw = "HTTP/1.1 200 OK\r\nContent-Length: 100\r\n\r\nok"}, false, failed200, "closed"},
        {"drips", {.body = std::string(200, 'd'), .dripMs = 20}, false, failed200, "imed out"},
        {"oversized headers", {.raw = "HTTP/1.1 200 OK\r\nX-Filler: " + std::string(300 * 1024, 'h') + "\r\n\r\nok"}, false,
         failed200, ""},  // libcurl's words for it differ between versions
        {"broken chunking", {.raw = "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\nzz\r\nok\r\n0\r\n\r\n"}, false,
         failed200, "chunk"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LoopbackHttpServer server(c.reply);
        start(c.refused ? refusedHost : server.hostAndPort());
        // Set before the splash ends, so the hit is sent with this limit. The "never answers" and
        // "drips" cases rely on it to finish within the test's ten seconds.
        eng::HttpClient::getInstance()->setTotalTimeout(0.5f);
        testing::internal::CaptureStdout();
        game->advance(2.1f);
        // One answer logs two lines containing this text, the bare code and the "HTTP Status Code"
        // line, so a count of two means a single complete answer.
        const bool answered = playUntilLogged("response code: ", 2);
        const std::string out = testing::internal::GetCapturedStdout();
        // Asserted after the capture has ended. An ASSERT leaves the test at once, and a capture
        // still open would make the next CaptureStdout abort the run.
        ASSERT_TRUE(answered);

        std::vector<std::string> lines = answerLines();
        if (c.errorPart) {
            ASSERT_FALSE(lines.empty());
            EXPECT_EQ(lines.back().rfind("error buffer: ", 0), 0u) << lines.back();
            // The parts leave out the first letter ("onnect", "imed out") so that either
            // capitalisation matches. An empty part is found at position 0 and accepts whatever
            // text is there.
            EXPECT_NE(lines.back().find(c.errorPart), std::string::npos) << lines.back();
            // Text from the transfer library is dropped before the exact comparison; the HTTP
            // status line is fixed and stays. So "500" compares five lines, while "refused" logs
            // five and compares four.
            if (lines.back() != "error buffer: HTTP status 500") lines.pop_back();
        }
        EXPECT_EQ(lines, c.lines);
        // The body is dumped on success alone. The "closed mid-body" case does deliver "ok" before
        // it breaks off, and that partial body must not show up.
        EXPECT_EQ(out.find("Http Test, dump data: ok\n") != std::string::npos, !c.errorPart) << out;

        // The game does not care: the main screen plays on and answers taps.
        game->advance(3.5f);
        ASSERT_NE(game->runningLayer<Main_Screen>(), nullptr);
        game->tap({165, 310});
        game->tap({165, 310});
        EXPECT_EQ(game->audio().timesPlayed("Other button.mp3"), 1);
        game.reset();
    }
}

TEST_F(AnalyticsTest, AVeryLargeAnswerIsCutAtOneMebibyteWithOneLogLine) {
    LoopbackHttpServer server({.fillerBytes = 5 * 1024 * 1024});
    start(server.hostAndPort());
    testing::internal::CaptureStdout();
    game->advance(2.1f);
    const bool answered = playUntilLogged("Success. Thank You");
    const std::string out = testing::internal::GetCapturedStdout();
    ASSERT_TRUE(answered);
    EXPECT_EQ(game->countLogged("is longer than 1048576 bytes; the rest was dropped"), 1u);
    const std::string prefix = "Http Test, dump data: ";
    const size_t at = out.find(prefix);
    ASSERT_NE(at, std::string::npos);
    // The filler is all 'x', so the first other character marks where the kept body ends: exactly
    // 1048576 characters after the prefix, out of 5242880 sent.
    EXPECT_EQ(out.find_first_not_of('x', at + prefix.size()), at + prefix.size() + 1024 * 1024);
    EXPECT_EQ(out[at + prefix.size() + 1024 * 1024], '\n');
}

TEST_F(AnalyticsTest, TheHitKeepsItsNodeAliveAfterTheMainScreenIsGone) {
    LoopbackHttpServer server({.holdUntilReleased = true});
    start(server.hostAndPort());
    game->advance(2.1f);
    // The request must have arrived before the screen is left; otherwise the test would not show a
    // hit outliving its screen.
    ASSERT_TRUE(server.waitForRequests(1, 10s));
    game->advance(3.5f);
    game->tap({380, 315});  // play: the main screen and its layer go
    game->advance(0.5f);
    ASSERT_NE(game->runningLayer<Level_screen>(), nullptr);
    EXPECT_EQ(game->countLogged("POST test1 completed"), 0u);
    server.releaseHeld();
    ASSERT_TRUE(playUntilLogged("Success. Thank You"));
    EXPECT_EQ(eng::HttpClient::getInstance()->outstandingCount(), 0u);
}

TEST_F(AnalyticsTest, EndingTheGameWithAHitInFlightLeavesNothingBehind) {
    // The live counts cover the whole process, so the test compares them with their values at the
    // start instead of with zero.
    const int nodesBefore = eng::Node::liveCount();
    const int requestsBefore = eng::HttpRequest::liveCount();
    {
        LoopbackHttpServer server({.neverAnswer = true});
        start(server.hostAndPort());
        // Longer than the ten-second wait below, so the request is still pending when the game is
        // destroyed and does not end by timing out first.
        eng::HttpClient::getInstance()->setTotalTimeout(60.0f);
        game->advance(2.1f);
        ASSERT_TRUE(server.waitForRequests(1, 10s));
        game.reset();  // the director and the client go while the hit waits
    }
    EXPECT_EQ(eng::Node::liveCount(), nodesBefore);
    EXPECT_EQ(eng::HttpRequest::liveCount(), requestsBefore);
    // The next game starts clean.
    LoopbackHttpServer server;
    start(server.hostAndPort());
    game->advance(2.1f);
    EXPECT_TRUE(playUntilLogged("Success. Thank You"));
    // Exactly one completion: the abandoned hit of the previous game must not report into this
    // one.
    EXPECT_EQ(game->countLogged("POST test1 completed"), 1u);
}

TEST(AnalyticsSettings, HostNamesAreCheckedStrictly) {
    struct Case {
        const char* host;
        bool plain;
    };
    // The port pairs sit on the limits: 65535 passes, while 0 and 65536 fail. "h:+80" is there
    // because common number parsers accept a leading sign.
    for (const Case& c : {Case{"collect.example.org", true}, Case{"127.0.0.1:8080", true}, Case{"localhost", true},
                          Case{"a-b.example:65535", true}, Case{"127.0.0.1:", false}, Case{"127.0.0.1/evil", false},
                          Case{"-127.0.0.1", false}, Case{"a-.example", false}, Case{"a..b", false}, Case{".a", false},
                          Case{"a.", false}, Case{"host:0", false}, Case{"host:65536", false}, Case{"host:99999999", false},
                          Case{"evil.example/x?y=", false}, Case{"a b", false}, Case{"file://x", false}, Case{"", false},
                          Case{"h:+80", false}}) {
        EXPECT_EQ(GoogleAnalytics::IsPlainHost(c.host), c.plain) << c.host;
    }
    // DNS allows at most 63 characters in a label, so 64 is the first length to refuse.
    EXPECT_FALSE(GoogleAnalytics::IsPlainHost(std::string(64, 'a') + ".example")) << "a label of 64 letters";
}

TEST(AnalyticsSettings, TheSchemeFollowsWhatThePageIsServedOverTheQueryStaysTheSame) {
    GameHarness game;
    GoogleAnalytics::SetCollectionHostOverride("collect.example.org");
    const std::string plain = GoogleAnalytics::HitUrl("Main_Screen");
    GoogleAnalytics::UseSecureScheme(true);
    const std::string secure = GoogleAnalytics::HitUrl("Main_Screen");
    GoogleAnalytics::UseSecureScheme(false);
    GoogleAnalytics::SetCollectionHostOverride("");
    const std::string query = "collect.example.org/collect?v=1&ul=en-us&t=appview&sr=768x1024";
    // rfind with position 0 can match only at the start, which makes this a prefix test.
    EXPECT_EQ(plain.rfind("http://" + query, 0), 0u) << plain;
    EXPECT_EQ(secure.rfind("https://" + query, 0), 0u) << secure;
    EXPECT_EQ(plain.substr(plain.find('?')), secure.substr(secure.find('?')));
}

TEST(AnalyticsSettings, ANamedHostWinsAndABadValueTurnsTheHitsOffNeverTheBuiltHost) {
    GameHarness game;
    // A value inherited from the shell that runs the tests would take the place of the built host.
    unsetenv("BABY_ANALYTICS_HOST");
    GoogleAnalytics::SetCollectionHostOverride("");
    GoogleAnalytics::UseBuiltHost(true);  // as the app on the device
    const std::string builtHost = GoogleAnalytics::CollectionHost();
    EXPECT_TRUE(GoogleAnalytics::IsPlainHost(builtHost)) << builtHost;
    GoogleAnalytics::UseBuiltHost(false);  // as the desktop runner and the harness
    EXPECT_EQ(GoogleAnalytics::CollectionHost(), "");

    struct Case {
        const char* value;
        const char* taken;  // "" : hits off
    };
    // The order matters: ending on false leaves the built host switched off for the tests that
    // follow.
    for (bool builtInUse : {true, false}) {
        GoogleAnalytics::UseBuiltHost(builtInUse);
        for (const Case& c : {Case{"127.0.0.1:8080", "127.0.0.1:8080"}, Case{"127.0.0.1:", ""}, Case{"127.0.0.1/evil", ""},
                              Case{"-127.0.0.1", ""}}) {
            SCOPED_TRACE(std::string(c.value) + (builtInUse ? " (built host in use)" : ""));
            setenv("BABY_ANALYTICS_HOST", c.value, 1);
            EXPECT_EQ(GoogleAnalytics::CollectionHost(), c.taken);
            unsetenv("BABY_ANALYTICS_HOST");
            GoogleAnalytics::SetCollectionHostOverride(c.value);
            EXPECT_EQ(GoogleAnalytics::CollectionHost(), c.taken);
            // The override wins over the environment, a refused one included.
            setenv("BABY_ANALYTICS_HOST", "127.0.0.1:9", 1);
            EXPECT_EQ(GoogleAnalytics::CollectionHost(), c.taken);
            unsetenv("BABY_ANALYTICS_HOST");
            GoogleAnalytics::SetCollectionHostOverride("");
        }
    }
    EXPECT_TRUE(game.logged("GoogleAnalytics: \"-127.0.0.1\" is not a host name; usage hits are off"));
    EXPECT_TRUE(game.logged("GoogleAnalytics: BABY_ANALYTICS_HOST=\"127.0.0.1/evil\" is not a host name; usage hits are off"));

    // The property id still falls back to the build's (it names the app, not a place).
    const std::string builtId = GoogleAnalytics::PropertyId();
    // A wrong prefix, an empty number and a value that would smuggle an extra parameter into the
    // query.
    for (const char* id : {"GA-1-2", "UA--2", "UA-1-2&x=1"}) {
        setenv("BABY_ANALYTICS_TID", id, 1);
        EXPECT_EQ(GoogleAnalytics::PropertyId(), builtId) << id;
    }
    setenv("BABY_ANALYTICS_TID", "UA-1-2", 1);
    EXPECT_EQ(GoogleAnalytics::PropertyId(), "UA-1-2");
    unsetenv("BABY_ANALYTICS_TID");
}

TEST(AnalyticsSettings, WithHitsOffTheMainScreenSaysSoOnceAndSendsNothing) {
    GameHarness game;  // no host named: hits off
    game.launchGame();
    game.advance(2.1f);
    ASSERT_NE(game.runningLayer<Main_Screen>(), nullptr);
    EXPECT_EQ(eng::HttpClient::getInstance()->outstandingCount(), 0u);
    // Back from the level screen: a second build, still one line.
    game.advance(3.5f);
    game.tap({380, 315});
    game.advance(0.1f);
    ASSERT_NE(game.runningLayer<Level_screen>(), nullptr);
    game.backKey();
    game.frame();
    ASSERT_NE(game.runningLayer<Main_Screen>(), nullptr);
    EXPECT_EQ(eng::HttpClient::getInstance()->outstandingCount(), 0u);
    // Two builds of the main screen, one line: the notice is not repeated with each build.
    EXPECT_EQ(game.countLogged("usage hits are off"), 1u);
    EXPECT_EQ(game.countLogged("POST test1"), 0u);
    // The main screen goes on: its buttons answer.
    game.advance(3.5f);
    game.tap({165, 310});
    EXPECT_EQ(game.audio().timesPlayed("Other button.mp3"), 1);
}

}  // namespace
