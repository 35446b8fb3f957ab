/*
 * Stores each title and message in the order shown, so a test can install it as the back-end, run
 * code and compare the list.
 */
#pragma once

#include <vector>

#include "platform/MessageBox.h"

namespace eng {

/// Keeps every message box shown, for tests.
class RecordingMessageBox : public MessageBoxBackend {
public:
    struct Shown {
        std::string title;
        std::string message;
        bool operator==(const Shown&) const = default;
    };

    void show(const std::string& title, const std::string& message) override {
        m_shown.push_back({title, message});
    }
    // A live view, not a snapshot: later boxes appear in it and clear() empties it.
    const std::vector<Shown>& shown() const { return m_shown; }
    void clear() { m_shown.clear(); }

private:
    std::vector<Shown> m_shown;
};

}  // namespace eng
