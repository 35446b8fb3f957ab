/*
 * Routes message boxes through one process-wide back-end that is never null, because first use and
 * a null replacement both fall back to the log writer.
 */
#include "platform/MessageBox.h"

#include "base/Log.h"
#include "platform/LogMessageBox.h"

namespace eng {
namespace {

std::unique_ptr<MessageBoxBackend>& current() {
    static std::unique_ptr<MessageBoxBackend> backend = std::make_unique<LogMessageBox>();
    return backend;
}

}  // namespace

void MessageBox::show(const std::string& title, const std::string& message) { current()->show(title, message); }

// The old back-end is destroyed here, so a reference taken from backend() dangles afterwards.
void MessageBox::setBackend(std::unique_ptr<MessageBoxBackend> backend) {
    current() = backend ? std::move(backend) : std::make_unique<LogMessageBox>();
}

MessageBoxBackend& MessageBox::backend() { return *current(); }

void LogMessageBox::show(const std::string& title, const std::string& message) {
    log("Message box \"%s\": %s", title.c_str(), message.c_str());
}

}  // namespace eng
