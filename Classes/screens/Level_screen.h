#pragma once
// The activity chooser: six tiles snake in one after another into a two-column grid; a tap
// bounces a tile, bursts particles and, a moment later, starts that activity. The back
// button and the back key return to the main screen.

#include <vector>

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

    /// The scene a tap on tile `level` opens (the feeding tile draws one of its variants);
    /// nullptr for a number no activity has.
    static eng::Scene* ActivityScene(int level);

    int selected_level = 0;
    float leg_duration = 0.3f;
    std::vector<bool> entry_flag;  // [1] to [n], one per tile of the activity table
    eng::Sprite* background = nullptr;
    eng::Sprite* language_button = nullptr;
    std::vector<eng::Sprite*> tile;  // [1] to [n]
    eng::Sprite* back_button = nullptr;
    eng::ParticleSystem* burst = nullptr;

private:
    void startEntry(int tileNumber, int legs);
    eng::Vec2 m_lastTouch;
};
