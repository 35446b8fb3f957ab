#pragma once

#include "platform/MessageBox.h"

namespace eng {

/// The desktop's message box: one log line, "Message box "<title>": <message>".
class LogMessageBox : public MessageBoxBackend {
public:
    void show(const std::string& title, const std::string& message) override;
};

}  // namespace eng
