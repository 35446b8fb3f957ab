#include "net/CurlTransfer.h"

#include <curl/curl.h>

#include <mutex>

namespace eng::net {
namespace {

struct TransferState {
    const TransferOrder* order;
    const std::atomic<bool>* cancel;
    TransferResult* result;
};

size_t onBody(char* data, size_t size, size_t count, void* user) {
    auto* state = static_cast<TransferState*>(user);
    const size_t bytes = size * count;
    std::vector<char>& body = state->result->body;
    const size_t room = state->order->bodyLimit - body.size();
    if (bytes <= room) {
        body.insert(body.end(), data, data + bytes);
        return bytes;
    }
    // Keep what fits and stop reading: the rest would be thrown away anyway, and an endless
    // answer must not hold the worker until the total time-out.
    body.insert(body.end(), data, data + room);
    state->result->truncated = true;
    return 0;  // anything short of `bytes` ends the transfer with a write error
}

int onProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    auto* state = static_cast<TransferState*>(user);
    return state->cancel->load() ? 1 : 0;
}

}  // namespace

void initTransfers() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

TransferResult performTransfer(const TransferOrder& order, const std::atomic<bool>& cancel) {
    TransferResult result;
    CURL* curl = curl_easy_init();
    if (!curl) {
        result.error = "could not start a transfer";
        return result;
    }
    TransferState state{&order, &cancel, &result};
    char errorBuffer[CURL_ERROR_SIZE] = {};

    curl_easy_setopt(curl, CURLOPT_URL, order.url.c_str());
    // Only web requests: a URL built from outside settings must not reach files or other protocols.
#if LIBCURL_VERSION_NUM >= 0x075500
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
#else
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS, CURLPROTO_HTTP | CURLPROTO_HTTPS);
#endif
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(curl, CURLOPT_NOPROXY, "localhost,127.0.0.1,::1");
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);  // time-outs without SIGALRM on a worker thread
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, order.connectTimeoutMs);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, order.totalTimeoutMs);
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errorBuffer);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, onBody);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &state);
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, onProgress);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &state);
    if (order.post) {
        curl_easy_setopt(curl, CURLOPT_POST, 1L);
        curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(order.body.size()));
        curl_easy_setopt(curl, CURLOPT_POSTFIELDS, order.body.data());
    }

    const CURLcode code = curl_easy_perform(curl);
    long status = 0;
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
    result.code = status;
    if (code == CURLE_OK || (code == CURLE_WRITE_ERROR && result.truncated)) {
        result.answered = true;
    } else if (code == CURLE_ABORTED_BY_CALLBACK) {
        result.error = "cancelled: the HTTP client shut down";
    } else {
        result.error = errorBuffer[0] ? errorBuffer : curl_easy_strerror(code);
    }
    curl_easy_cleanup(curl);
    return result;
}

}  // namespace eng::net
