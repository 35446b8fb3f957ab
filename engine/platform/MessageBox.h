#pragma once

#include <memory>
#include <string>

namespace eng {

/// What shows a native message box.
class MessageBoxBackend {
public:
    virtual ~MessageBoxBackend() = default;
    virtual void show(const std::string& title, const std::string& message) = 0;
};

/// The game's native message box. Showing one never blocks the game.
class MessageBox {
public:
    static void show(const std::string& title, const std::string& message);
    /// nullptr restores the default, which writes a log line (`LogMessageBox`).
    static void setBackend(std::unique_ptr<MessageBoxBackend> backend);
    static MessageBoxBackend& backend();
};

}  // namespace eng
