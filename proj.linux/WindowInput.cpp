/*
 * Drains SDL's queue and reduces mouse, touch and key events to one-finger touches and back
 * presses, with positions in design units. m_finger records who holds that finger and lasts from
 * one poll to the next, so a press may span many frames and only its holder can move or lift it.
 * Window events reach the listener in the middle of the drain, so a resize is reported before
 * later touches are converted.
 */
#include "WindowInput.h"

#include "scene/GLView.h"

namespace runner {

void WindowInput::emit(InputEvent::Kind kind, float viewX, float viewY, uint64_t frame,
                       std::vector<InputEvent>& out) const {
    const eng::Vec2 design = m_view.viewToDesign({viewX, viewY});
    out.push_back({frame, kind, design.x, design.y});
}

bool WindowInput::poll(uint64_t frame, std::vector<InputEvent>& out) {
    SDL_Event e;
    bool open = true;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            // A quit only clears the flag; the loop runs on, so touches queued behind it are still
            // delivered.
            case SDL_QUIT: open = false; break;
            case SDL_WINDOWEVENT: handleWindowEvent(e.window); break;
            case SDL_KEYDOWN:
                // SDL repeats a key that is held down; dropping the repeats gives one back press
                // per stroke.
                if (!e.key.repeat && (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_BACKSPACE ||
                                      e.key.keysym.sym == SDLK_AC_BACK))
                    out.push_back({frame, InputEvent::Kind::Back, 0, 0});
                break;
            // Touch screens also send mouse events made up from the fingers: those are skipped,
            // the finger events stand for themselves.
            case SDL_MOUSEBUTTONDOWN:
                // Claims the finger only when it is free, so a click made during a touch is
                // ignored along with its motion and release.
                if (e.button.button == SDL_BUTTON_LEFT && e.button.which != SDL_TOUCH_MOUSEID && m_finger == Finger::None) {
                    m_finger = Finger::Mouse;
                    emit(InputEvent::Kind::Down, static_cast<float>(e.button.x), static_cast<float>(e.button.y), frame, out);
                }
                break;
            case SDL_MOUSEMOTION:
                if (m_finger == Finger::Mouse && e.motion.which != SDL_TOUCH_MOUSEID)
                    emit(InputEvent::Kind::Move, static_cast<float>(e.motion.x), static_cast<float>(e.motion.y), frame, out);
                break;
            case SDL_MOUSEBUTTONUP:
                if (e.button.button == SDL_BUTTON_LEFT && m_finger == Finger::Mouse && e.button.which != SDL_TOUCH_MOUSEID) {
                    m_finger = Finger::None;
                    emit(InputEvent::Kind::Up, static_cast<float>(e.button.x), static_cast<float>(e.button.y), frame, out);
                }
                break;
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_FINGERUP: {
                // One finger plays; others are ignored until it lifts.
                const bool down = e.type == SDL_FINGERDOWN;
                if (down && m_finger != Finger::None) break;
                // The id is checked as well as the state, so a finger refused at its press stays
                // ignored until it lifts, even after the first one has gone.
                if (!down && (m_finger != Finger::Touch || e.tfinger.fingerId != m_touchId)) break;
                int w = 0, h = 0;
                // Finger positions come as fractions of the window and are scaled to the mouse's
                // units: 0.5 across a width of 576 is 288.
                SDL_GetWindowSize(m_window, &w, &h);
                const float x = e.tfinger.x * static_cast<float>(w), y = e.tfinger.y * static_cast<float>(h);
                if (down) {
                    m_finger = Finger::Touch;
                    m_touchId = e.tfinger.fingerId;
                    emit(InputEvent::Kind::Down, x, y, frame, out);
                } else if (e.type == SDL_FINGERMOTION) {
                    emit(InputEvent::Kind::Move, x, y, frame, out);
                } else {
                    m_finger = Finger::None;
                    emit(InputEvent::Kind::Up, x, y, frame, out);
                }
                break;
            }
            default: break;
        }
    }
    return open;
}

void WindowInput::handleWindowEvent(const SDL_WindowEvent& event) {
    switch (event.event) {
        case SDL_WINDOWEVENT_SIZE_CHANGED: m_listener.windowResized(event.data1, event.data2); break;
        case SDL_WINDOWEVENT_FOCUS_LOST: m_listener.focusLost(); break;
        case SDL_WINDOWEVENT_FOCUS_GAINED: m_listener.focusGained(); break;
        // Closing goes back through the queue as a quit, which the poll still running picks up, so
        // one case there decides the result.
        case SDL_WINDOWEVENT_CLOSE: {
            SDL_Event quit;
            quit.type = SDL_QUIT;
            SDL_PushEvent(&quit);
            break;
        }
        default: break;
    }
}

}  // namespace runner
