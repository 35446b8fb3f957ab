#pragma once

#include <functional>
#include <string>
#include <vector>

#include "base/Ref.h"

namespace eng {

class HttpClient;
class HttpResponse;

/// One request for the HTTP client: what to fetch, and whom to tell. The client keeps the
/// request (and through it the callback's target) alive until the response is delivered.
/// NOTE: the client copies what it sends when `HttpClient::send` is called; later changes
/// to the request do not reach the wire.
class HttpRequest : public Ref {
public:
    enum class Type { Get, Post };
    using Callback = std::function<void(HttpClient* client, HttpResponse* response)>;

    HttpRequest();
    ~HttpRequest() override;

    /// The full URL with its scheme ("http://host:port/path?query"); only http and https are fetched.
    void setUrl(std::string url) { m_url = std::move(url); }
    const std::string& getUrl() const { return m_url; }
    void setType(Type type) { m_type = type; }
    Type getType() const { return m_type; }
    /// The body of a POST request.
    void setBody(std::vector<char> body) { m_body = std::move(body); }
    const std::vector<char>& getBody() const { return m_body; }
    /// A free text the callback can tell requests apart by.
    void setTag(std::string tag) { m_tag = std::move(tag); }
    const std::string& getTag() const { return m_tag; }

    /// Runs on the main thread when the request has finished, well or not. `target` (may be
    /// null) is retained until then, so the callback may safely use it.
    void setCallback(Ref* target, Callback callback);
    Ref* getTarget() const { return m_target.get(); }
    const Callback& getCallback() const { return m_callback; }

    /// Requests alive in the process, to find leaks.
    static int liveCount();

private:
    std::string m_url;
    Type m_type = Type::Get;
    std::vector<char> m_body;
    std::string m_tag;
    RefPtr<Ref> m_target;
    Callback m_callback;
};

}  // namespace eng
