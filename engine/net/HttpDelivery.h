#pragma once
// The part of the HTTP client both back-ends share (the desktop's worker thread and the web
// page's fetch): what a sent request and a finished one hold, and the delivery of finished
// requests on the main thread. Private to engine/net.

#include <memory>

#include "net/CurlTransfer.h"
#include "net/HttpClient.h"

namespace eng {

/// A request sent and not yet finished.
struct HttpClient::Job {
    HttpRequest* request = nullptr;  // retained by send, released on the main thread
    net::TransferOrder order;
    int id = 0;  // the browser's transfer, on the web (unused on the desktop)
};

/// A request whose transfer has ended, waiting for the next delivery.
struct HttpClient::Finished {
    HttpRequest* request;
    net::TransferResult result;
    size_t bodyLimit;
};

/// What a queued poll holds on to: it outlives the client, which clears `client` when it goes.
struct HttpClient::PollLink {
    HttpClient* client = nullptr;
    int queuedPolls = 0;  // main thread only
};

}  // namespace eng
