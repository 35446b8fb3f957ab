#include "net/CurlTransfer.h"

#include <curl/curl.h>
#include <dlfcn.h>

#include <string>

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

namespace {

/// libcurl, opened on the first transfer: it and its TLS stack are dozens of libraries
/// that a run sending nothing would load and relocate for nothing at start-up.
struct CurlApi {
    CURLcode (*globalInit)(long) = nullptr;
    CURL* (*easyInit)() = nullptr;
    CURLcode (*setopt)(CURL*, CURLoption, ...) = nullptr;
    CURLcode (*perform)(CURL*) = nullptr;
    CURLcode (*getinfo)(CURL*, CURLINFO, ...) = nullptr;
    void (*cleanup)(CURL*) = nullptr;
    const char* (*strerror)(CURLcode) = nullptr;
    std::string failure;  // why it could not be opened
};

template <class F>
bool bind(void* library, const char* name, F& function) {
    function = reinterpret_cast<F>(dlsym(library, name));
    return function != nullptr;
}

const CurlApi& curlApi() {
    static const CurlApi api = [] {
        CurlApi a;
        void* library = dlopen("libcurl.so.4", RTLD_NOW | RTLD_LOCAL);
        if (!library) library = dlopen("libcurl.so", RTLD_NOW | RTLD_LOCAL);
        if (!library) {
            const char* why = dlerror();
            a.failure = std::string("libcurl could not be loaded: ") + (why ? why : "not found");
            return a;
        }
        // Kept open for the rest of the process: curl_global_cleanup at exit is not needed.
        if (!bind(library, "curl_global_init", a.globalInit) || !bind(library, "curl_easy_init", a.easyInit) ||
            !bind(library, "curl_easy_setopt", a.setopt) || !bind(library, "curl_easy_perform", a.perform) ||
            !bind(library, "curl_easy_getinfo", a.getinfo) || !bind(library, "curl_easy_cleanup", a.cleanup) ||
            !bind(library, "curl_easy_strerror", a.strerror)) {
            a = CurlApi{};
            a.failure = "libcurl lacks a function it should have";
            return a;
        }
        // Thread-safe since libcurl 7.84; the first transfer runs on the client's worker.
        if (a.globalInit(CURL_GLOBAL_DEFAULT) != CURLE_OK) {
            a = CurlApi{};
            a.failure = "libcurl could not start";
        }
        return a;
    }();
    return api;
}

}  // namespace

void initTransfers() {
    // Nothing to do up front: libcurl is opened by the first transfer (see curlApi).
}

TransferResult performTransfer(const TransferOrder& order, const std::atomic<bool>& cancel) {
    TransferResult result;
    const CurlApi& api = curlApi();
    if (!api.easyInit) {
        result.error = api.failure;
        return result;
    }
    CURL* curl = api.easyInit();
    if (!curl) {
        result.error = "could not start a transfer";
        return result;
    }
    TransferState state{&order, &cancel, &result};
    char errorBuffer[CURL_ERROR_SIZE] = {};

    api.setopt(curl, CURLOPT_URL, order.url.c_str());
    // Only web requests: a URL built from outside settings must not reach files or other protocols.
#if LIBCURL_VERSION_NUM >= 0x075500
    api.setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
#else
    api.setopt(curl, CURLOPT_PROTOCOLS, CURLPROTO_HTTP | CURLPROTO_HTTPS);
#endif
    api.setopt(curl, CURLOPT_FOLLOWLOCATION, 0L);
    api.setopt(curl, CURLOPT_NOPROXY, "localhost,127.0.0.1,::1");
    api.setopt(curl, CURLOPT_NOSIGNAL, 1L);  // time-outs without SIGALRM on a worker thread
    api.setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, order.connectTimeoutMs);
    api.setopt(curl, CURLOPT_TIMEOUT_MS, order.totalTimeoutMs);
    api.setopt(curl, CURLOPT_ERRORBUFFER, errorBuffer);
    api.setopt(curl, CURLOPT_WRITEFUNCTION, onBody);
    api.setopt(curl, CURLOPT_WRITEDATA, &state);
    api.setopt(curl, CURLOPT_NOPROGRESS, 0L);
    api.setopt(curl, CURLOPT_XFERINFOFUNCTION, onProgress);
    api.setopt(curl, CURLOPT_XFERINFODATA, &state);
    if (order.post) {
        api.setopt(curl, CURLOPT_POST, 1L);
        api.setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(order.body.size()));
        api.setopt(curl, CURLOPT_POSTFIELDS, order.body.data());
    }

    const CURLcode code = api.perform(curl);
    long status = 0;
    api.getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
    result.code = status;
    if (code == CURLE_OK || (code == CURLE_WRITE_ERROR && result.truncated)) {
        result.answered = true;
    } else if (code == CURLE_ABORTED_BY_CALLBACK) {
        result.error = "cancelled: the HTTP client shut down";
    } else {
        result.error = errorBuffer[0] ? errorBuffer : api.strerror(code);
    }
    api.cleanup(curl);
    return result;
}

}  // namespace eng::net
