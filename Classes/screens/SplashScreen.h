#pragma once
// The first scene: one full-screen picture for two seconds, then the title music starts and
// the main screen takes over. Touches are recorded and change nothing.

#include "scene/Layer.h"

namespace eng {
class Sprite;
}

class SplashScreen : public eng::Layer {
public:
    static eng::Scene* scene();
    static SplashScreen* create();
    bool init() override;
    /// Has the main screen's images decoded while the splash shows.
    void onEnter() override;

    /// The timed hand-over to the main screen.
    void RunMyScene();

    void onTouchesBegan(const std::vector<eng::Touch*>& touches) override;
    void onTouchesMoved(const std::vector<eng::Touch*>& touches) override;
    void onTouchesEnded(const std::vector<eng::Touch*>& touches) override;

private:
    void recordTouch(const std::vector<eng::Touch*>& touches);

    eng::Sprite* m_picture = nullptr;
    eng::Vec2 m_lastTouch;
};
