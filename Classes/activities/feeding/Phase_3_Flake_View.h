#pragma once
// The cereal-bowl feeding variant: pour milk into the bowl, add corn flakes, add nuts, drop
// a spoon in (it stirs by itself), feed the baby two spoonfuls and wipe the dirty mouth
// with a tissue. Each item slides in from the left, pulses until it is taken and leaves to
// the right once used; a voice says what to do and a ring marks the bowl. When finished the
// feeding hand-over rule decides between the next button and the completion signal.

#include <vector>

#include "BabyReactions.h"
#include "base/Geometry.h"
#include "scene/Layer.h"

namespace eng {
class Sprite;
class Touch;
}  // namespace eng

class Character;
class HintAnimation;
class ParticleSetup;
class SettingPanal;

class Phase_3_Flake_View : public eng::Layer {
public:
    static eng::Scene* scene();
    static Phase_3_Flake_View* create();
    bool init() override;

    // --- timed steps, in the order they run ------------------------------------------------
    void Start_Vocal();
    void touchEnabled();
    void milk_drop();
    void milk_over();
    void fill_Popcorn();
    void popcorn_touch();
    void popcorn_FilledAnimation();
    void popcorn_Over();
    void nuts_Bowl_Come();
    void nuts_enabled();
    void nuts_Bowl_Animation();
    void spoon_Come();
    void spoonFlagEnabeld();
    void Mixture();
    void mixture_opacity();
    void eat_Vocal();
    void dirt_come();
    void hintWithSound();
    void second_Eat();
    void mouth_Eat_Dirt();
    void tissue_Come();
    void dirt_Remove();
    void flake_particle_Done();
    void change_View();
    void Long_time_sad();

    void onTouchesBegan(const std::vector<eng::Touch*>& touches) override;
    void onTouchesMoved(const std::vector<eng::Touch*>& touches) override;
    void onTouchesEnded(const std::vector<eng::Touch*>& touches) override;
    void keyBackClicked() override;

    /// Flake position k (1 to 8) in the bowl, as a design point.
    static eng::Vec2 FlakePoint(int k);

    // The draggable items: enabled (may be taken) and held (a finger has it).
    DragItem milk_packet, popcorn_packet, nuts_bowl, spoon, mixture_spoon, tissue;

    int bite_count = 0;
    bool spoon_loaded = false;
    bool mouth_dirty = false;
    int poke_count = 0;
    eng::Vec2 touch_point;

    Character* baby = nullptr;
    HintAnimation* hint = nullptr;
    ParticleSetup* particle = nullptr;
    SettingPanal* setting_panal = nullptr;

    eng::Sprite* background = nullptr;
    eng::Sprite* chair = nullptr;
    eng::Sprite* shelf = nullptr;
    eng::Sprite* bowl = nullptr;
    eng::Sprite* bowl_front = nullptr;
    eng::Sprite* milk_carton = nullptr;
    eng::Sprite* milk_stream = nullptr;
    eng::Sprite* milk_in_bowl = nullptr;
    eng::Sprite* cereal_packet = nullptr;
    eng::Sprite* packet_top = nullptr;
    eng::Sprite* packet_flakes = nullptr;
    eng::Sprite* flake_stream = nullptr;
    eng::Sprite* bowl_flakes = nullptr;
    eng::Sprite* nut_bowl = nullptr;
    eng::Sprite* nut_bowl_front = nullptr;
    eng::Sprite* nut_bowl_nuts = nullptr;
    eng::Sprite* nut1 = nullptr;
    eng::Sprite* nut2 = nullptr;
    eng::Sprite* falling_nuts = nullptr;
    eng::Sprite* spoon_sprite = nullptr;
    eng::Sprite* stirring_spoon = nullptr;
    eng::Sprite* mixture_flake[9] = {};  // [1] to [8]
    eng::Sprite* spoon_flake = nullptr;
    eng::Sprite* mouth_marker = nullptr;
    eng::Sprite* tissue_sprite = nullptr;
    eng::Sprite* next_button = nullptr;

protected:
    Phase_3_Flake_View() = default;
    friend Phase_3_Flake_View* eng::createInitialised<Phase_3_Flake_View>();

private:
    void buildLayout();
    void enter(eng::Sprite* item);
    void leave(eng::Sprite* item);
    void ringOverBowl();
    void ringHigh();
    void restartSadness();
    void touchMovedTo(eng::Vec2 p);
    void dropMilk();
    void dropCereal();
    void dropNuts();
    void dropSpoon();
    void moveLoadedSpoon(eng::Vec2 p);
    void dropTissue();
};
