#pragma once
// The activity chooser: six tiles snake in one after another into a two-column grid; a tap
// bounces a tile, bursts particles and, a moment later, starts that activity. The back
// button and the back key return to the main screen.

#include "scene/Layer.h"

namespace eng {
class ParticleSystem;
class Sprite;
}  // namespace eng

class Level_screen : public eng::Layer {
public:
    static eng::Scene* scene();
    static Level_screen* create();
    bool init() override;

    void move_level_items();
    void idel_time_anim();
    void select_level();
    void touchEnable();

    void onTouchesBegan(const std::vector<eng::Touch*>& touches) override;
    void onTouchesMoved(const std::vector<eng::Touch*>& touches) override;
    void onTouchesEnded(const std::vector<eng::Touch*>& touches) override;
    void keyBackClicked() override;

    /// The scene for an activity number 1 to 6 (3 draws one of the feeding scenes); nullptr otherwise.
    static eng::Scene* ActivityScene(int level);

    int selected_level = 0;
    float leg_duration = 0.3f;
    bool entry_flag[7] = {};  // [1] to [6]
    eng::Sprite* background = nullptr;
    eng::Sprite* language_button = nullptr;
    eng::Sprite* tile[7] = {};  // [1] to [6]
    eng::Sprite* back_button = nullptr;
    eng::ParticleSystem* burst = nullptr;

private:
    void startEntry(int tileNumber, int legs);
    eng::Vec2 m_lastTouch;
};
