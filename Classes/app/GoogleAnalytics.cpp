/*
 * Sends one GET request per reported screen and logs what comes back. A call first settles the
 * collection host from the override, the environment or the build setting; an empty host ends it
 * there, otherwise the URL is built and handed to the shared HTTP client, whose answer arrives in
 * onHttpRequestCompleted. The settings live in static variables shared by all instances, so an
 * override has to be set before the call it should affect.
 */
#include "GoogleAnalytics.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>

#include "base/Log.h"
#include "demoClass.h"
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

/// A host override: none, a checked host, or a value that failed its check (hits off).
struct HostOverride {
    // Kept apart from the text so that a refused override differs from none: set with an empty
    // host means off, while not set lets CollectionHost look further.
    bool set = false;
    std::string host;  // empty while set: the value given was refused
};

bool& secureScheme() {
    static bool secure = false;
    return secure;
}

HostOverride& hostOverride() {
    static HostOverride host;
    return host;
}

std::string& propertyIdOverride() {
    static std::string id;
    return id;
}

bool& builtHostInUse() {
    static bool use = true;
    return use;
}

/// The last notice about the settings; a change of the settings forgets it.
std::string& lastNotice() {
    static std::string last;
    return last;
}

/// Logs `notice` unless it is the last notice logged, so a setting is reported once and
/// not at every main-screen build.
void noticeOnce(const std::string& notice) {
    // Only one notice is remembered, so two different notices that alternate are logged every
    // time.
    if (notice == lastNotice()) return;
    lastNotice() = notice;
    log("%s", notice.c_str());
}

bool allDigits(const std::string& text, size_t from, size_t to) {
    // An empty range is no number; this is what refuses "host:" and "UA--1".
    if (from >= to) return false;
    for (size_t i = from; i < to; ++i)
        if (!std::isdigit(static_cast<unsigned char>(text[i]))) return false;
    return true;
}

bool isLabel(const std::string& name, size_t from, size_t to) {
    // The empty range is tested first because the subtraction is unsigned. 63 characters is the
    // DNS limit for one label, as 253 is for the whole name below.
    if (from >= to || to - from > 63) return false;
    if (name[from] == '-' || name[to - 1] == '-') return false;
    for (size_t i = from; i < to; ++i)
        if (!std::isalnum(static_cast<unsigned char>(name[i])) && name[i] != '-') return false;
    return true;
}

}  // namespace

bool GoogleAnalytics::IsPlainHost(const std::string& host) {
    const size_t colon = host.find(':');
    // Without a colon the position is npos and substr takes the whole text.
    const std::string name = host.substr(0, colon);
    if (name.empty() || name.size() > 253) return false;
    // Checks one label per turn and ends after the one with no dot behind it. "a..b" and "a." both
    // fail, since a dot with nothing after it leaves an empty label.
    for (size_t from = 0;;) {
        const size_t dot = name.find('.', from);
        const size_t to = dot == std::string::npos ? name.size() : dot;
        if (!isLabel(name, from, to)) return false;
        if (dot == std::string::npos) break;
        from = dot + 1;
    }
    if (colon == std::string::npos) return true;
    // At most five digits keeps atoi far from overflow, leaving the range test to refuse values
    // such as 70000. For "localhost:8080" the count is 14 - 9 - 1 = 4. A second colon is no digit,
    // so an IPv6 address is refused.
    if (host.size() - colon - 1 > 5 || !allDigits(host, colon + 1, host.size())) return false;
    const int port = std::atoi(host.c_str() + colon + 1);
    return port >= 1 && port <= 65535;
}

bool GoogleAnalytics::IsPropertyId(const std::string& id) {
    if (id.rfind("UA-", 0) != 0) return false;
    // The search starts behind the prefix. In "UA-12-3" it finds the dash at 5, so the digit runs
    // are 3 to 5 and 6 to 7.
    const size_t dash = id.find('-', 3);
    return dash != std::string::npos && allDigits(id, 3, dash) && allDigits(id, dash + 1, id.size());
}

std::string GoogleAnalytics::CollectionHost() {
    // Returns even when the host is empty, so a refused override never lets the environment or the
    // build setting step in.
    if (hostOverride().set) return hostOverride().host;
    // A variable that is present but empty counts as absent.
    if (const char* value = std::getenv("BABY_ANALYTICS_HOST"); value && *value) {
        if (IsPlainHost(value)) return value;
        noticeOnce(std::string("GoogleAnalytics: BABY_ANALYTICS_HOST=\"") + value +
                   "\" is not a host name; usage hits are off");
        return "";
    }
    return builtHostInUse() ? BABY_ANALYTICS_HOST : "";
}

std::string GoogleAnalytics::PropertyId() {
    if (!propertyIdOverride().empty()) return propertyIdOverride();
    if (const char* value = std::getenv("BABY_ANALYTICS_TID"); value && *value) {
        if (IsPropertyId(value)) return value;
        log("GoogleAnalytics: ignoring BABY_ANALYTICS_TID=\"%s\"", value);
    }
    return BABY_ANALYTICS_TID;
}

void GoogleAnalytics::SetCollectionHostOverride(const std::string& host) {
    // Forgetting the last notice lets the same bad value be reported again after a new setting.
    lastNotice().clear();
    HostOverride& current = hostOverride();
    current.set = !host.empty();
    current.host = host;
    if (!host.empty() && !IsPlainHost(host)) {
        noticeOnce("GoogleAnalytics: \"" + host + "\" is not a host name; usage hits are off");
        // The set flag stays true here, which is what keeps the hits off.
        current.host.clear();
    }
}

void GoogleAnalytics::SetPropertyIdOverride(const std::string& propertyId) {
    if (!propertyId.empty() && !IsPropertyId(propertyId)) {
        log("GoogleAnalytics: ignoring the property id \"%s\"", propertyId.c_str());
        // A bad id leaves the earlier override in force, unlike a bad host, which replaces it. An
        // empty id passes the test and clears the override.
        return;
    }
    propertyIdOverride() = propertyId;
}

void GoogleAnalytics::UseSecureScheme(bool secure) { secureScheme() = secure; }

void GoogleAnalytics::UseBuiltHost(bool use) {
    lastNotice().clear();
    builtHostInUse() = use;
}

std::string GoogleAnalytics::HitUrl(const char* screenName) {
    const Size size = Director::getInstance()->getWinSize();
    // The casts drop fractions, so 767.9 is sent as 767.
    const std::string sr = std::to_string(static_cast<int>(size.width)) + "x" + std::to_string(static_cast<int>(size.height));
    const std::string tid = PropertyId();
    // Made from the app name and the property id alone, so every installation with the same
    // property id sends the same value.
    const std::string cid = kAppName + tid;
    // The values go in as they are: none of them holds a character that needs escaping.
    return (secureScheme() ? "https://" : "http://") + CollectionHost() + "/collect?v=1&ul=en-us&t=appview&sr=" + sr + "&an=" + kAppName +
           "&a=448166238&tid=" + tid + "&aid=" + kAppId + "&cid=" + cid + "&_u=.sB&av=" + kAppVersion +
           "&_v=ma1b3&cd=" + (screenName ? screenName : "") + "&qt=2500&z=185";
}

void GoogleAnalytics::call_google_analytics(const char* screenName) {
    // On a phone the host app's analytics records the screen, hit or no hit.
    demoClass::LogScreenView(screenName);
    const std::string host = CollectionHost();
    if (host.empty()) {
        // The main screen goes on as it does after a hit that failed.
        noticeOnce("GoogleAnalytics: usage hits are off (no collection host named)");
        // Leaves before a request is created, so there is nothing to release.
        return;
    }
    auto* request = new HttpRequest();
    request->setUrl(HitUrl(screenName));
    request->setType(HttpRequest::Type::Get);
    request->setTag(kRequestTag);
    request->setCallback(this, [this](HttpClient* sender, HttpResponse* response) { onHttpRequestCompleted(sender, response); });
    HttpClient::getInstance()->send(request);
    // Gives up this method's own reference once the client has the request; the request must not
    // be used after this.
    request->release();
}

void GoogleAnalytics::onHttpRequestCompleted(HttpClient* sender, HttpResponse* response) {
    if (!response) return;
    // A reference into the request, not a copy, so it is valid only while the response keeps that
    // request.
    const std::string& tag = response->getRequest()->getTag();
    if (!tag.empty()) log("%s completed", tag.c_str());

    const int statusCode = static_cast<int>(response->getResponseCode());
    char statusText[128];
    // A long tag is cut to fit the 128 bytes; the status code comes first and is kept.
    std::snprintf(statusText, sizeof statusText, "HTTP Status Code: %d, tag = %s", statusCode, tag.c_str());
    log("response code: %d", statusCode);
    log("response code: %s", statusText);
    // A 200 status line followed by a body cut short, a stall or broken chunking is no success.
    if (statusCode == 200 && response->succeeded()) log("Success. Thank You");

    if (!response->succeeded()) {
        log("response failed");
        log("error buffer: %s", response->getErrorText().c_str());
        return;
    }
    const std::vector<char>& body = response->getBody();
    std::fputs("Http Test, dump data: ", stdout);
    // The body is raw bytes with no closing zero, so it is written by its length; zero bytes
    // inside it do not end the dump.
    for (char c : body) std::fputc(c, stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}
