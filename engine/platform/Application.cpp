/*
 * Keeps one global pointer to the application object constructed last; destroying an older object
 * leaves the pointer to its successor alone.
 */
#include "platform/Application.h"

#include "base/Log.h"

namespace eng {
namespace {
Application* g_application = nullptr;
}  // namespace

Application::Application() {
    if (g_application) log("Application: a second application object replaces the live one");
    g_application = this;
}

Application::~Application() {
    if (g_application == this) g_application = nullptr;
}

Application* Application::getInstance() { return g_application; }

}  // namespace eng
