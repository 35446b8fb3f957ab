#pragma once
// The hidden-objects activity: thirty toys lie about a nursery and the question panel at
// the bottom shows five of them, drawn at random. Tapping a wanted toy pops it, bursts
// particles, slides it out of the room and ticks its slot; tapping another toy buzzes, and
// every third such tap scolds. The question button points at the next toy still wanted.
// With all five found the settings panel unfolds, progress moves from 1 to 2 and the scene
// returns to the level screen by itself.

#include "scene/Layer.h"

namespace eng {
class Sprite;
}

class ParticleSetup;
class SettingPanal;

/// The five wanted toys (numbers 1 to 30, all different), drawn each time the room is built.
extern int a1, a2, a3, a4, a5;
/// Wrong taps plus one; it starts at 1 and is never reset, so it carries over between visits.
extern int var1;

class P2_Hidden_Obj : public eng::Layer {
public:
    static constexpr int kToys = 30;
    static constexpr int kTargets = 5;

    static eng::Scene* scene();
    static P2_Hidden_Obj* create();
    bool init() override;

    void Start_Sound();
    void touchEnable();
    void full_particale();

    void onTouchesBegan(const std::vector<eng::Touch*>& touches) override;
    void onTouchesMoved(const std::vector<eng::Touch*>& touches) override;
    void onTouchesEnded(const std::vector<eng::Touch*>& touches) override;
    void keyBackClicked() override;

    /// Target k (1 to 5): the toy number held in `a`k.
    static int target(int k);
    /// The slot in the question panel where target k (1 to 5) is shown and ticked.
    static eng::Vec2 SlotPoint(int k);
    /// Where toy i (1 to 30) lies in the room.
    static eng::Vec2 ToyPoint(int i);

    eng::Sprite* background = nullptr;
    eng::Sprite* floor_mate = nullptr;
    eng::Sprite* pillow = nullptr;
    eng::Sprite* table = nullptr;
    eng::Sprite* chair = nullptr;
    eng::Sprite* question_panel = nullptr;
    eng::Sprite* question_button = nullptr;
    eng::Sprite* toy[kToys + 1] = {};        // [1] to [30]
    eng::Sprite* panel_toy[kToys + 1] = {};  // [1] to [30]
    eng::Sprite* tick[kTargets + 1] = {};    // [1] to [5]
    SettingPanal* setting_panal = nullptr;
    ParticleSetup* particle_setup = nullptr;

private:
    void buildLayout();
    void drawTargets();
    void questionTapped();
    void toyFound(int toyNumber, int k);
    void wrongTap();
    /// The target slot (1 to 5) that toy i fills, or 0 when it is not wanted.
    int targetSlotOf(int toyNumber) const;
    bool tickShown(int k) const;

    eng::Vec2 m_touchPoint;
};
