/*
 * Shows a message box through a static method of the host's activity class, or logs it when the
 * host has no such method.
 */
#include "platform/jvm/JvmMessageBox.h"

#include "platform/JniHelper.h"
#include "platform/LogMessageBox.h"

namespace eng {

JvmMessageBox::JvmMessageBox(std::string activityClassPath) : m_activity(std::move(activityClassPath)) {}

void JvmMessageBox::show(const std::string& title, const std::string& message) {
    // Asked first because calling a missing method is silent, and the text would be lost.
    if (!JniHelper::hasStaticMethod(m_activity, kMethod, kSignature)) {
        LogMessageBox().show(title, message);
        return;
    }
    JniHelper::callStaticMethod(m_activity, kMethod, kSignature, {title, message});
}

}  // namespace eng
