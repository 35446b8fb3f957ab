#pragma once

#include <string>

#include "platform/MessageBox.h"

namespace eng {

/// Asks the host to show the message box: the static method
/// "showMessageBox(Ljava/lang/String;Ljava/lang/String;)V" (title, message) of the engine's
/// Java activity class. A host without it gets the desktop's log line instead.
class JvmMessageBox : public MessageBoxBackend {
public:
    explicit JvmMessageBox(std::string activityClassPath);
    void show(const std::string& title, const std::string& message) override;

    static constexpr const char* kMethod = "showMessageBox";
    static constexpr const char* kSignature = "(Ljava/lang/String;Ljava/lang/String;)V";

private:
    std::string m_activity;
};

}  // namespace eng
