#pragma once
// Activity 1, the dress-up. A baby made of body-part sprites sits in a nursery; a column of
// five category buttons on the left opens a tool strip at the bottom (a "none" entry and ten
// diapers, tops, pants, socks or shoes). A finger lands on an item (the strip's touch-down
// menu picks it at once), drags it up onto the baby and the baby wears it, with praise, a
// sparkle and a burst. The baby breathes and blinks and its eyes follow the finger. Once
// all five categories are on, the first step of progress is stored and the panel unfolds.
// The back key and the panel's menu button lead back to the level screen.

#include <string>
#include <vector>

#include "Phase_1_DRESSUP_Tables.h"
#include "StepMark.h"
#include "scene/Layer.h"

namespace eng {
class LayerColor;
class Menu;
class MenuItem;
class ScrollView;
class Sprite;
class Touch;
}  // namespace eng

class HintAnimation;
class MenuTouchDown;
class ParticleSetup;
class SettingPanal;

/// How far the eyeballs follow the finger (a fraction of the way); set when the scene is built.
extern float Eye_Rotation_Ratio;

class Phase_1_DRESSUP : public eng::Layer {
public:
    using Category = dressup::Category;
    static constexpr int kCategoryCount = dressup::kCategoryCount;

    static eng::Scene* scene();
    static Phase_1_DRESSUP* create();
    bool init() override;

    /// Every category button, category background and strip entry calls this.
    void Menu_Action(eng::MenuItem* item);

    // --- timers ---------------------------------------------------------------------------
    /// The intro voice; the diaper entries spin once.
    void soundInit();
    /// The intro is over: the scene's own touch handlers (dragging) start.
    void DressUpHintSound();
    /// The praise lock opens again.
    void resetvocal();
    /// The hint goes away.
    void hide();
    void diperVocalhelp();
    void topVocalhelp();
    void pantVocalhelp();
    void shockVocalhelp();
    void shoeVocalhelp();

    // --- praise, eyes, breathing ------------------------------------------------------------
    void dipersound();
    void topsound();
    void pantsound();
    void shockssound();
    void shoesound();
    /// The eyeballs look towards the finger.
    void fun_eyeRotateStart();
    /// The eyeballs glide back to rest.
    void fun_eyeRotateStop();
    void Character_Breathing();

    void onTouchesBegan(const std::vector<eng::Touch*>& touches) override;
    void onTouchesMoved(const std::vector<eng::Touch*>& touches) override;
    void onTouchesEnded(const std::vector<eng::Touch*>& touches) override;
    void keyBackClicked() override;

    // --- scene state ----------------------------------------------------------------------
    /// The category's voice prompt has been scheduled once.
    bool prompt_played[kCategoryCount] = {};
    /// The open category (exactly one; the diaper from the start).
    bool category_open[kCategoryCount] = {};
    /// 0 never worn, 1 put on at least once, 2 counted for completion.
    StepMark applied[kCategoryCount] = {};
    /// Tag of the last clothing item picked (0 until the first pick).
    int picked_tag = 0;
    /// Pants are on and cover the diaper.
    bool pants_on = false;
    /// While set, praise stays silent.
    bool praise_lock = false;
    /// The latest touch location, where the current touch began (scene space) and the
    /// finger in the baby's space (body container on moves, face container on began).
    eng::Vec2 touch_point;
    eng::Vec2 touch_began_point;
    eng::Vec2 finger_point;
    /// Where the eyeballs rest (face space).
    eng::Vec2 left_eye_rest;
    eng::Vec2 right_eye_rest;

    // --- nodes (non-owning; the node tree owns them) ---------------------------------------
    ParticleSetup* particle = nullptr;
    HintAnimation* hint = nullptr;
    SettingPanal* setting_panel = nullptr;
    eng::Sprite* background = nullptr;
    eng::Sprite* bottom_strip = nullptr;
    eng::Menu* category_menu = nullptr;
    eng::Menu* category_panel_menu = nullptr;
    eng::ScrollView* strip[kCategoryCount] = {};
    MenuTouchDown* tool_menu[kCategoryCount] = {};
    /// Per strip: the "none" entry first, then items 0-9.
    eng::MenuItem* tool_entry[kCategoryCount][1 + dressup::kItemsPerStrip] = {};
    eng::LayerColor* body_container = nullptr;
    eng::LayerColor* face_container = nullptr;
    eng::Sprite* left_eyeball = nullptr;
    eng::Sprite* right_eyeball = nullptr;
    eng::Sprite* left_lid = nullptr;
    eng::Sprite* right_lid = nullptr;
    /// What the baby wears, one sprite per category (hidden until put on).
    eng::Sprite* worn[kCategoryCount] = {};
    /// The item in the finger, one per category.
    eng::Sprite* drag_sprite[kCategoryCount] = {};

protected:
    Phase_1_DRESSUP() = default;
    friend Phase_1_DRESSUP* eng::createInitialised<Phase_1_DRESSUP>();

private:
    void buildRoom();
    void buildCategoryColumn();
    void buildStrips();
    void buildBaby();
    void startBlinking();
    void applyStoredChoices();

    void openCategory(int category);
    void pickEntry(int category, int tag);
    void playPrompt(const char* voice);
    /// The category whose item tags hold `tag`, or -1.
    static int categoryOfItem(int tag);
    void putOn(int category, int item);
    void burstAt(eng::Sprite* sprite, eng::Vec2 offset);
    void checkComplete();
    void praise(const char* const voices[7]);
    static std::string imageFor(const char* pattern, int item);
};
