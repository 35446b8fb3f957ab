#pragma once

#include <string>
#include <vector>

#include "base/Ref.h"
#include "net/HttpRequest.h"

namespace eng {

/// What came back for one request, handed to the request's callback on the main thread.
class HttpResponse : public Ref {
public:
    explicit HttpResponse(HttpRequest* request) : m_request(request) {}

    HttpRequest* getRequest() const { return m_request.get(); }
    /// The HTTP status code; 0 when no answer arrived (refused, timed out, cancelled).
    long getResponseCode() const { return m_code; }
    /// True when an answer with a 2xx status arrived.
    bool succeeded() const { return m_succeeded; }
    /// Why the request failed; empty when it succeeded.
    const std::string& getErrorText() const { return m_error; }
    /// The body as received, cut at the client's body limit.
    const std::vector<char>& getBody() const { return m_body; }
    /// True when the answer was longer than the body limit and the rest was dropped.
    bool isBodyTruncated() const { return m_truncated; }

    void setResult(long code, bool succeeded, std::string error);
    void setBody(std::vector<char> body, bool truncated);

private:
    RefPtr<HttpRequest> m_request;
    long m_code = 0;
    bool m_succeeded = false;
    std::string m_error;
    std::vector<char> m_body;
    bool m_truncated = false;
};

}  // namespace eng
