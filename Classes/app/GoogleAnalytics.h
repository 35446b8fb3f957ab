#pragma once
// The usage hit: one screen view in the analytics collection service's Measurement Protocol
// (version 1), sent over plain HTTP each time a screen that asks for it is built. Nothing
// waits for the answer; it is only logged. The hit names the app, its version and the
// screen, never the device or the player.

#include <string>

#include "scene/Node.h"

namespace eng {
class HttpClient;
class HttpResponse;
}  // namespace eng

class GoogleAnalytics : public eng::Node {
public:
    GoogleAnalytics() = default;

    /// Sends one screen-view hit for `screenName` through the shared HTTP client; the request
    /// keeps this node alive until its answer has been logged.
    void call_google_analytics(const char* screenName);
    /// The HTTP client's completion callback for the hit (main thread).
    void onHttpRequestCompleted(eng::HttpClient* sender, eng::HttpResponse* response);

    /// The full hit URL for `screenName`, as sent.
    static std::string HitUrl(const char* screenName);

    /// The collection host ("name" or "name:port"), or "" when usage hits are off. In order:
    /// the override when one is set, else the environment's BABY_ANALYTICS_HOST, else the
    /// build setting where the build's host is in use (see `UseBuiltHost`). A value that
    /// fails `IsPlainHost` turns the hits off (one log line); it never falls back.
    static std::string CollectionHost();
    /// The property id ("UA-" digits "-" digits), chosen the same way (BABY_ANALYTICS_TID);
    /// a bad one falls back to the build's id (it names the app, not a destination).
    static std::string PropertyId();
    /// Runtime overrides (the runner's flags, tests); an empty text removes the override.
    /// A host override that fails `IsPlainHost` turns the hits off.
    static void SetCollectionHostOverride(const std::string& host);
    static void SetPropertyIdOverride(const std::string& propertyId);
    /// Whether hits go to the build's collection host when nobody names one. The app on the
    /// device does; the desktop runner turns it off, so its runs stay on the machine unless
    /// the person running it names a host.
    static void UseBuiltHost(bool use);
    /// Hits go over plain HTTP; `secure` sends them over HTTPS instead (a page served over
    /// HTTPS may not fetch plain HTTP).
    static void UseSecureScheme(bool secure);

    /// Is `host` a plain host name (dot-separated labels of letters, digits and inner
    /// hyphens) or address, with an optional port 1..65535?
    static bool IsPlainHost(const std::string& host);
    /// Is `id` of the form "UA-" digits "-" digits?
    static bool IsPropertyId(const std::string& id);
};
