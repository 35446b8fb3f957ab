// The usage hit's answer comes from the network: any status, error text and body must be
// logged as they are, with "Success. Thank You" only for a 200 whose transfer completed,
// and never crash. The first bytes choose the status and the outcome; the rest is split
// into the error text and the body.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "GoogleAnalytics.h"
#include "base/Log.h"
#include "net/HttpRequest.h"
#include "net/HttpResponse.h"

namespace {

bool g_success = false;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool init = [] {
        eng::setLogSink([](const std::string& line) {
            if (line == "Success. Thank You") g_success = true;
        });
        // The body dump goes to the standard output; here it goes nowhere.
        if (!std::freopen("/dev/null", "w", stdout)) std::abort();
        return true;
    }();
    (void)init;
    if (size < 4) return 0;
    const long code = static_cast<long>((data[0] << 8 | data[1]) % 1000) - (data[2] & 0x80 ? 1 : 0);
    const bool succeeded = data[2] & 1;
    const size_t split = size > 4 ? data[3] % (size - 4 + 1) : 0;
    const std::string error(reinterpret_cast<const char*>(data + 4), split);
    std::vector<char> body(data + 4 + split, data + size);

    auto* request = new eng::HttpRequest();
    request->setTag(data[2] & 2 ? "POST test1" : "");
    auto* response = new eng::HttpResponse(request);
    response->setResult(code, succeeded, error);
    response->setBody(std::move(body), data[2] & 4);
    auto* hit = new GoogleAnalytics();
    g_success = false;
    hit->onHttpRequestCompleted(nullptr, response);
    hit->onHttpRequestCompleted(nullptr, nullptr);
    if (g_success != (code == 200 && succeeded)) std::abort();
    hit->release();
    response->release();
    request->release();
    return 0;
}
