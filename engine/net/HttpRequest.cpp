/*
 * Counts the live requests in an atomic as they are built and destroyed, and stores the callback
 * with its target.
 */
#include "net/HttpRequest.h"

#include <atomic>

namespace eng {
namespace {
std::atomic<int> g_liveRequests{0};
}

HttpRequest::HttpRequest() { ++g_liveRequests; }

HttpRequest::~HttpRequest() { --g_liveRequests; }

void HttpRequest::setCallback(Ref* target, Callback callback) {
    m_target = target;
    m_callback = std::move(callback);
}

int HttpRequest::liveCount() { return g_liveRequests.load(); }

}  // namespace eng
