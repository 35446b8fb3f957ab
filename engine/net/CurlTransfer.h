#pragma once
// The libcurl back-end of the HTTP client: one blocking transfer on plain data, run on the
// client's worker thread. Nothing here touches a Ref or the log.

#include <atomic>
#include <cstddef>
#include <string>
#include <vector>

namespace eng::net {

/// What to send, copied from the request on the main thread.
struct TransferOrder {
    std::string url;
    bool post = false;
    std::vector<char> body;
    long connectTimeoutMs = 10000;
    long totalTimeoutMs = 30000;
    size_t bodyLimit = 1 << 20;
};

/// What came back.
struct TransferResult {
    long code = 0;          // HTTP status, 0 when no answer arrived
    bool answered = false;  // an HTTP answer arrived (possibly cut at the body limit)
    std::string error;      // why no answer arrived
    std::vector<char> body;
    bool truncated = false;
};

/// Sets libcurl up for the process; call once from the main thread before any transfer.
void initTransfers();

/// Runs one transfer to its end, its time-out, or until `cancel` becomes true.
TransferResult performTransfer(const TransferOrder& order, const std::atomic<bool>& cancel);

}  // namespace eng::net
