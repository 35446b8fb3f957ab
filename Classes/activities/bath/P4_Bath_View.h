#pragma once
// The bath: the baby sits in a tub of water. Voices and the hint hand lead through soaping
// the body, shampooing the hair (take the bottle from the shelf, put it on the head, tap it
// to spray, rub the hair), showering (the tap knob on and off), drying with the towel,
// pulling the plug and giving toys that float in the water. The tub emptied and one toy
// given, in either order, finish the bath: progress moves from 3 to 4 and the scene returns
// to the level screen by itself.
//
// The rubbing is done on many small foam sprites hung on the baby's skeleton, all starting
// transparent: the soap and the shampoo make them opaque, the towel clears them, and each
// step ends when enough of them have changed.

#include <vector>

#include "BabyReactions.h"
#include "scene/Layer.h"

namespace eng {
class ParticleSystem;
class Sprite;
}  // namespace eng

class Character;
class HintAnimation;
class ParticleSetup;
class SettingPanal;

// The bath's flags (shop_comp, sampoo_take, sampoo_comp, shower_on, water_out, tool_done,
// toy_use) are globals: see GlobalState.h.

class P4_Bath_View : public eng::Layer {
public:
    static constexpr int kSoapFoam = 200;
    static constexpr int kShampooFoam = 50;
    static constexpr int kWaterDrops = 30;
    static constexpr int kToys = 5;
    static constexpr int kBubbles = 10;

    static eng::Scene* scene();
    static P4_Bath_View* create();
    bool init() override;
    /// The shower's running water stops with the scene.
    void onExit() override;

    void onTouchesBegan(const std::vector<eng::Touch*>& touches) override;
    void onTouchesMoved(const std::vector<eng::Touch*>& touches) override;
    void onTouchesEnded(const std::vector<eng::Touch*>& touches) override;
    void keyBackClicked() override;

    // Timer callbacks.
    void sound_call();
    void sound_Off();
    void shower_start();
    void prti_hide();
    void touchEnable();
    void Long_time_sad();
    void Navigation();

    /// Where soap foam sprite i (1 to 200), shampoo foam sprite i (1 to 50) and water drop
    /// i (1 to 30) sit, in skeleton units (shampoo sprites that are not placed: the origin).
    static eng::Vec2 SoapFoamPoint(int i);
    static eng::Vec2 ShampooFoamPoint(int i);
    static eng::Vec2 WaterDropPoint(int i);
    /// Design points of toy i (1 to 5) floating in the water and lying in the empty tub.
    static eng::Vec2 ToyWaterPoint(int i);
    static eng::Vec2 ToyDryPoint(int i);

    /// The step in progress. Soap and shampoo are prompted but may be skipped: the shower
    /// works from any step up to Dried while the bottle is not carried, and turning it off
    /// always leads to TowelReady. (8, 13 and 14 are no step.)
    enum BathStep : int {
        NothingHeld = 0,     ///< at the start, after the soap is put back, while the shower stops
        SoapHeld = 1,        ///< touch moved paints soap foam
        SoapDone = 2,        ///< more than 180 soap foam marks
        BottleHeld = 3,      ///< the shampoo bottle is carried (and stays so when let go early)
        BottleOnHead = 4,    ///< a tap on the bottle sprays
        ShampooSprayed = 5,  ///< a touch on the glob starts rubbing
        RubbingShampoo = 6,  ///< touch moved paints shampoo foam
        ShampooDone = 7,     ///< more than 40 shampoo foam marks
        TowelReady = 9,      ///< the shower is over; the towel panel takes a touch
        TowelHeld = 10,      ///< touch moved wipes drops
        TowelPutBack = 11,   ///< the towel was let go before every drop was wiped
        Dried = 12,          ///< every drop wiped: the plug may be pulled
        Done = 15,           ///< finished; the scene leaves 2 s later
    };
    BathStep bath_step = NothingHeld;
    int poke_count = 1;
    int soap_prompt_count = 1;
    int reaction_count = 1;
    int drag_sound_open = 1;
    /// Toy i has been put into the tub, at [1] to [5] ([0] unused, so toy 5 stays inside).
    int toy_given[kToys + 1] = {};
    int foam_fade = 255;

    Character* baby = nullptr;
    HintAnimation* hint = nullptr;
    ParticleSetup* particle = nullptr;
    SettingPanal* setting_panal = nullptr;

    eng::Sprite* background = nullptr;
    eng::Sprite* tub_back = nullptr;
    eng::Sprite* water_back = nullptr;
    eng::Sprite* tub_front = nullptr;
    eng::Sprite* water_front = nullptr;
    eng::Sprite* tap_knob = nullptr;
    eng::Sprite* plug = nullptr;
    eng::Sprite* towel_panel = nullptr;
    eng::Sprite* towel = nullptr;
    eng::Sprite* soap = nullptr;
    eng::Sprite* shelf_bottle = nullptr;
    eng::Sprite* hand_bottle = nullptr;
    eng::Sprite* shampoo_glob = nullptr;
    eng::Sprite* toy_panel = nullptr;
    eng::Sprite* shower_head = nullptr;
    // Indexed from 1 like the toys, so the last of each table is inside it.
    eng::Sprite* toy[kToys + 1] = {};
    eng::Sprite* panel_toy[kToys + 1] = {};
    eng::Sprite* ripple[kToys + 1] = {};
    eng::Sprite* bubble[kBubbles + 1] = {};
    eng::Sprite* water_drop[kWaterDrops + 1] = {};
    eng::Sprite* shampoo_foam[kShampooFoam + 1] = {};
    eng::Sprite* soap_foam[kSoapFoam + 1] = {};
    /// The two shower sprays; they exist only while the shower runs.
    eng::ParticleSystem* shower_left = nullptr;
    eng::ParticleSystem* shower_right = nullptr;
    LoopingSounds looping_sounds;

private:
    void buildLayout();
    void startPulses();
    void startSoapHint();
    void touchPause(float seconds);
    void praise();
    void complete(bool fromPlug);

    bool touchOnSoap();
    bool touchOnShelfBottle();
    bool touchOnSprayBottle();
    bool touchOnGlob();
    bool touchOnKnob();
    void touchOnTowelPanel();
    void touchOnPlug();
    void touchOnToys();

    void rubSoap();
    void carryBottle();
    void rubShampoo();
    void wipeWithTowel();

    int opaqueCount(eng::Sprite* const* sprites, int count) const;

    eng::Vec2 m_touchPoint;
    eng::Vec2 m_skeletonPoint;
};
