#pragma once
// The milk-bottle feeding variant: drag the powder packet to the bottle, then a glass of
// water, close the lid, shake the bottle, bring it to the baby's mouth and wipe the mouth
// with a tissue. Touches are off while something pours and come back when the used item
// has left. When finished the feeding hand-over rule decides between the next button and
// the completion signal.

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

class P3_Milk_View : public eng::Layer {
public:
    static eng::Scene* scene();
    static P3_Milk_View* create();
    bool init() override;

    // --- timed and action-end steps --------------------------------------------------------
    void StartVocal();
    void milkVocal();
    void setTouch();
    void ShowPowder();
    void bottlePowder();
    void waterflow();
    void moveglass();
    void closeLid();
    void DrinkMilk();
    void particle_Done();
    void change_View_Milk();
    void Long_time_sad();

    void onTouchesBegan(const std::vector<eng::Touch*>& touches) override;
    void onTouchesMoved(const std::vector<eng::Touch*>& touches) override;
    void onTouchesEnded(const std::vector<eng::Touch*>& touches) override;
    void keyBackClicked() override;

    /// A draggable item: active from the touch that takes it until its drop; `drag.held`
    /// while the finger still has it. Every item may be taken (`drag.enabled` stays true).
    struct Item {
        DragItem drag;
        bool active = false;
    };
    Item powder_packet, glass, lid, tissue;

    /// The lid: not yet to hand, to be closed (the water is in), closed.
    enum LidStage : int { LidWaiting = 0, LidToClose = 1, LidClosed = 2 };
    /// The bottle: not yet closed, may be shaken, shaken (it may be brought to the mouth).
    enum ShakeStage : int { ShakeWaiting = 0, ShakeReady = 1, Shaken = 2 };
    LidStage lid_stage = LidWaiting;
    ShakeStage shake_stage = ShakeWaiting;
    bool mouth_dirty = false;
    int poke_count = 0;
    eng::Vec2 touch_point;

    Character* baby = nullptr;
    HintAnimation* ring_hint = nullptr;
    HintAnimation* path_hint = nullptr;
    ParticleSetup* particle = nullptr;
    SettingPanal* setting_panal = nullptr;

    eng::Sprite* background = nullptr;
    eng::Sprite* chair = nullptr;
    eng::Sprite* shelf = nullptr;
    eng::Sprite* bottle = nullptr;
    eng::Sprite* bottle_lid = nullptr;   // on the bottle, shown once closed
    eng::Sprite* bottle_milk = nullptr;  // in the bottle
    eng::Sprite* loose_lid = nullptr;
    eng::Sprite* packet = nullptr;
    eng::Sprite* stream = nullptr;  // powder or water falling; the drop target of packet, glass and lid
    eng::Sprite* bottle_powder = nullptr;
    eng::Sprite* glass_sprite = nullptr;
    eng::Sprite* glass_water = nullptr;
    eng::Sprite* tissue_sprite = nullptr;
    eng::Sprite* next_button = nullptr;

protected:
    P3_Milk_View() = default;
    friend P3_Milk_View* eng::createInitialised<P3_Milk_View>();

private:
    void buildLayout();
    void restartSadness();
    void dropPacket();
    void dropGlass();
    void dropLid();
    void shakeBottle();
    void dropTissue();
};
