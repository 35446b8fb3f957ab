/*
 * Reports a screen view by sending an HTTP GET whose query string carries the app, screen size and
 * screen name. The host and property id are looked up again for each hit through pick, so an
 * override set at run time affects the next request. Both setters validate before storing, which
 * lets pick return an override without checking it again. The reply is handled in
 * onHttpRequestCompleted, which only logs and dumps it.
 */
#include "GoogleAnalytics.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>

#include "base/Log.h"
#include "net/Net.h"
#include "scene/Director.h"

using namespace eng;

// Build settings (Classes/CMakeLists.txt); these defaults only keep a bare compile working.
#ifndef BABY_ANALYTICS_HOST
#define BABY_ANALYTICS_HOST "www.google-analytics.com"
#endif
#ifndef BABY_ANALYTICS_TID
#define BABY_ANALYTICS_TID "UA-58246011-1"
#endif

namespace {

const char* const kAppName = "QuillNest";
const char* const kAppId = "com.pebblon.quillnest";
const char* const kAppVersion = "1.0.5";
const char* const kRequestTag = "POST test1";

// The function-local static is built on first use, so a setter may run during start-up without
// depending on the initialisation order of globals.
std::string& hostOverride() {
    static std::string host;
    return host;
}

std::string& propertyIdOverride() {
    static std::string id;
    return id;
}

bool allDigits(const std::string& text, size_t from, size_t to) {
    // An empty range counts as a failure, so "host:" and "UA--1" are rejected by the callers.
    if (from >= to) return false;
    // The cast matters because std::isdigit has undefined behaviour for negative char values.
    for (size_t i = from; i < to; ++i)
        if (!std::isdigit(static_cast<unsigned char>(text[i]))) return false;
    return true;
}

/// The first acceptable of: the override, the environment variable, the build setting.
std::string pick(const std::string& override, const char* variable, const char* built, bool (*valid)(const std::string&)) {
    if (!override.empty()) return override;
    // A variable that is set but empty is treated as unset and is skipped without a log line. A
    // malformed one is logged, and the build setting is used.
    if (const char* value = std::getenv(variable); value && *value) {
        if (valid(value)) return value;
        log("GoogleAnalytics: ignoring %s=\"%s\"", variable, value);
    }
    return built;
}

}  // namespace

// Accepts a bare name with an optional port and no scheme or path. For "localhost:8080" the colon
// is at 9, so 14 - 9 - 1 = 4 port digits remain, within the limit of 5.
bool GoogleAnalytics::IsPlainHost(const std::string& host) {
    const size_t colon = host.find(':');
    const std::string name = host.substr(0, colon);
    if (name.empty() || name.size() > 253) return false;
    for (char c : name)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '.' && c != '-') return false;
    if (colon == std::string::npos) return true;
    return host.size() - colon - 1 <= 5 && allDigits(host, colon + 1, host.size());
}

// For "UA-123-4" the second dash is found at 6, so the digit runs are 3 to 6 and 7 to 8. A third
// dash falls inside the last run and fails the digit test.
bool GoogleAnalytics::IsPropertyId(const std::string& id) {
    if (id.rfind("UA-", 0) != 0) return false;
    const size_t dash = id.find('-', 3);
    return dash != std::string::npos && allDigits(id, 3, dash) && allDigits(id, dash + 1, id.size());
}

std::string GoogleAnalytics::CollectionHost() {
    return pick(hostOverride(), "BABY_ANALYTICS_HOST", BABY_ANALYTICS_HOST, IsPlainHost);
}

std::string GoogleAnalytics::PropertyId() {
    return pick(propertyIdOverride(), "BABY_ANALYTICS_TID", BABY_ANALYTICS_TID, IsPropertyId);
}

// An empty string clears the override, and pick then falls back to the environment or build
// setting. A malformed host leaves the previous override in place.
void GoogleAnalytics::SetCollectionHostOverride(const std::string& host) {
    if (!host.empty() && !IsPlainHost(host)) {
        log("GoogleAnalytics: ignoring the collection host \"%s\"", host.c_str());
        return;
    }
    hostOverride() = host;
}

void GoogleAnalytics::SetPropertyIdOverride(const std::string& propertyId) {
    if (!propertyId.empty() && !IsPropertyId(propertyId)) {
        log("GoogleAnalytics: ignoring the property id \"%s\"", propertyId.c_str());
        return;
    }
    propertyIdOverride() = propertyId;
}

std::string GoogleAnalytics::HitUrl(const char* screenName) {
    const Size size = Director::getInstance()->getWinSize();
    // The casts drop fractions, so a 767.9 wide window is sent as 767.
    const std::string sr = std::to_string(static_cast<int>(size.width)) + "x" + std::to_string(static_cast<int>(size.height));
    const std::string tid = PropertyId();
    const std::string cid = kAppName + tid;
    // The values go in as they are: none of them holds a character that needs escaping.
    return "http://" + CollectionHost() + "/collect?v=1&ul=en-us&t=appview&sr=" + sr + "&an=" + kAppName +
           "&a=448166238&tid=" + tid + "&aid=" + kAppId + "&cid=" + cid + "&_u=.sB&av=" + kAppVersion +
           "&_v=ma1b3&cd=" + (screenName ? screenName : "") + "&qt=2500&z=185";
}

void GoogleAnalytics::call_google_analytics(const char* screenName) {
    auto* request = new HttpRequest();
    request->setUrl(HitUrl(screenName));
    request->setType(HttpRequest::Type::Get);
    request->setTag(kRequestTag);
    request->setCallback(this, [this](HttpClient* sender, HttpResponse* response) { onHttpRequestCompleted(sender, response); });
    HttpClient::getInstance()->send(request);
    // Gives up the reference that new created, after the request has been handed to the client.
    request->release();
}

void GoogleAnalytics::onHttpRequestCompleted(HttpClient* sender, HttpResponse* response) {
    if (!response) return;
    const std::string& tag = response->getRequest()->getTag();
    if (!tag.empty()) log("%s completed", tag.c_str());

    const int statusCode = static_cast<int>(response->getResponseCode());
    char statusText[128];
    // snprintf cuts a long tag to fit the 128 bytes, terminator included.
    std::snprintf(statusText, sizeof statusText, "HTTP Status Code: %d, tag = %s", statusCode, tag.c_str());
    log("response code: %d", statusCode);
    log("response code: %s", statusText);
    if (statusCode == 200) log("Success. Thank You");

    if (!response->succeeded()) {
        log("response failed");
        log("error buffer: %s", response->getErrorText().c_str());
        return;
    }
    const std::vector<char>& body = response->getBody();
    std::fputs("Http Test, dump data: ", stdout);
    // Written byte by byte because the body is a vector with no terminating zero and may itself
    // contain zero bytes.
    for (char c : body) std::fputc(c, stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}
