#pragma once
// Turns the window's SDL events into the game's input: the left mouse button or the first
// finger on a touch screen is the finger, Escape and Backspace are the back key. Window
// size and focus changes go to the listener.

#include <SDL.h>

#include <vector>

#include "InputScript.h"

namespace eng {
class GLView;
}

namespace runner {

class WindowListener {
public:
    virtual ~WindowListener() = default;
    virtual void windowResized(int width, int height) = 0;
    virtual void focusLost() = 0;
    virtual void focusGained() = 0;
};

class WindowInput {
public:
    WindowInput(SDL_Window* window, const eng::GLView& view, WindowListener& listener)
        : m_window(window), m_view(view), m_listener(listener) {}

    /// Drains the SDL event queue; touches and back presses are appended to `out` stamped
    /// with `frame`. Returns false once the window was closed.
    bool poll(uint64_t frame, std::vector<InputEvent>& out);

private:
    void emit(InputEvent::Kind kind, float viewX, float viewY, uint64_t frame, std::vector<InputEvent>& out) const;
    void handleWindowEvent(const SDL_WindowEvent& event);

    SDL_Window* m_window;
    const eng::GLView& m_view;
    WindowListener& m_listener;
    enum class Finger { None, Mouse, Touch } m_finger = Finger::None;
    SDL_FingerID m_touchId = 0;
};

}  // namespace runner
