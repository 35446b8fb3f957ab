/*
 * Passes back presses straight to the director and checks each touch against the set of fingers
 * now down before the dispatcher sees it.
 */
#include "InputFeed.h"

#include "base/Log.h"
#include "scene/Director.h"
#include "scene/GLView.h"
#include "scene/TouchDispatcher.h"

namespace runner {

void InputFeed::apply(const InputEvent& event) {
    static const char* const kNames[] = {"down", "move", "up", "back"};
    using Kind = InputEvent::Kind;
    if (event.kind == Kind::Back) {
        m_director.dispatchBackKey();
        return;
    }
    const bool down = event.kind == Kind::Down;
    const bool isDown = m_down.count(event.finger) > 0;
    // One comparison covers three kinds: a down needs its finger absent from the set, a move or an
    // up needs it present. A second down of finger 0 gives true == true and is dropped; a stray up
    // gives false == false.
    if (down == isDown) {
        eng::log("runner: ignored \"%s\" at frame %llu: finger %d is %s", kNames[static_cast<int>(event.kind)],
                 static_cast<unsigned long long>(event.frame), event.finger, isDown ? "already down" : "not down");
        return;
    }
    const eng::Vec2 design{event.x, event.y};
    const eng::Vec2 view = m_director.getOpenGLView()->designToView(design);
    eng::TouchDispatcher& touches = m_director.getTouchDispatcher();
    switch (event.kind) {
        case Kind::Down: touches.touchBegan(event.finger, design, view); m_down.insert(event.finger); break;
        case Kind::Move: touches.touchMoved(event.finger, design, view); break;
        case Kind::Up: touches.touchEnded(event.finger, design, view); m_down.erase(event.finger); break;
        case Kind::Back: break;
    }
}

}  // namespace runner
