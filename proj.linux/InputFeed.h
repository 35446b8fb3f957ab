#pragma once
// Hands touches and back-key presses to the game: the one step the desktop runner (its
// window, replays and the bot) and the web page share. Fingers are told apart; a lift of
// a finger that is not down, or a press of one that is, is logged and dropped, so the
// touch dispatcher only ever sees whole touches.

#include <set>

#include "InputScript.h"

namespace eng {
class Director;
}

namespace runner {

class InputFeed {
public:
    explicit InputFeed(eng::Director& director) : m_director(director) {}

    void apply(const InputEvent& event);
    bool anyDown() const { return !m_down.empty(); }

private:
    eng::Director& m_director;
    std::set<int> m_down;
};

}  // namespace runner
