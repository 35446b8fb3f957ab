#pragma once
// Activity 6, the sleep. A sleepy baby lies crying in a cradle. The child calms it with a
// soother from the strip at the bottom, gives it a toy, pulls the bed sheet over it, rocks
// the cradle, taps the two hanging toys and switches the light off. Each of these seven
// tasks sets a flag; once all seven are done the panel unfolds. Two babies stand at the
// same place: a crying one shown first and a calm one that takes its place while a soother
// is in the mouth. Nothing is stored. The back key and the panel's menu button lead back to
// the level screen.

#include <vector>

#include "BabyReactions.h"
#include "scene/Layer.h"

namespace eng {
class Menu;
class MenuItem;
class ScrollView;
class Sprite;
class Touch;
}  // namespace eng

class Character;
class HintAnimation;
class MenuTouchDown;
class ParticleSetup;
class SettingPanal;

class Phase6_sleep_view : public eng::Layer {
public:
    /// The seven tasks; each has a flag in `task`.
    enum Task { kToyGiven, kSootherGiven, kHangingToy1, kHangingToy2, kSheetPulled, kCradleRocked, kLightOff, kTaskCount };
    static constexpr int kStripItems = 10;
    /// Strip items that are toys (the others, 2, 3, 7, 8 and 9, are soothers).
    static constexpr int kToyItems[5] = {1, 4, 5, 6, 10};

    static eng::Scene* scene();
    static Phase6_sleep_view* create();
    bool init() override;
    void onEnter() override;
    /// The crying start belongs to this scene's two babies: leaving it puts it back. The
    /// crying loop stops too.
    void onExit() override;
    ~Phase6_sleep_view() override;

    /// The callback of the ten strip items.
    void Touch_MainButtons(eng::MenuItem* item);

    // --- timers ---------------------------------------------------------------------------
    void CryBaby();
    void sootherhint();
    void crysound();
    void touchEnable();
    void toymove();
    /// A tapped hanging toy (1 or 2) has finished its swing.
    void changeToyvalue(int hangingToy);
    void lightChange();
    void cridlesound();

    void onTouchesBegan(const std::vector<eng::Touch*>& touches) override;
    void onTouchesMoved(const std::vector<eng::Touch*>& touches) override;
    void onTouchesEnded(const std::vector<eng::Touch*>& touches) override;
    void keyBackClicked() override;

    static bool isToyItem(int tag);
    static bool isSootherItem(int tag) { return tag >= 1 && tag <= kStripItems && !isToyItem(tag); }

    // --- scene state ----------------------------------------------------------------------
    /// 0 not done, 1 done, 2 once the completion has run.
    int task[kTaskCount] = {};
    /// Tag (1-10) of the strip item last picked, 0 when none.
    int selected_item = 0;
    /// Set by a pick, cleared when the item is released.
    bool pick_active = false;
    /// The toy sprite (1, 4, 5, 6 or 10) the current touch started on, 0 when none.
    int dragged_toy = 0;
    bool sheet_up = false;
    /// Set when the light goes off, cleared when it goes on (and when an item is released).
    bool light_flag = false;
    /// Per hanging toy ([1], [2]): tapped and still swinging.
    bool hanging_toy_busy[3] = {};
    bool touch_on_bed = false;
    bool touch_on_switch = false;
    bool touch_on_soother = false;
    /// 1 until the first soother is let go (which asks for toys), then 2.
    int first_soother = 1;
    /// The first soother in the mouth bursts once more.
    bool first_burst_done = false;
    eng::Vec2 touch_point;
    eng::Vec2 touch_began_point;
    /// The last point the touch left that differs from `touch_point`.
    eng::Vec2 previous_touch_point;

    // --- nodes (non-owning; the node tree owns them) ---------------------------------------
    eng::Sprite* background = nullptr;
    SettingPanal* setting_panal = nullptr;
    eng::Sprite* bed = nullptr;
    eng::Sprite* mouth_soother = nullptr;
    HintAnimation* hint = nullptr;
    ParticleSetup* particle = nullptr;
    Character* calm_baby = nullptr;
    Character* crying_baby = nullptr;
    eng::Sprite* curtain = nullptr;
    eng::Sprite* bed_sheet = nullptr;
    eng::Sprite* light_switch = nullptr;
    eng::Sprite* hanging_toy[3] = {};  // [1], [2]
    eng::Sprite* bottom_strip = nullptr;
    MenuTouchDown* item_menu = nullptr;
    eng::ScrollView* item_strip = nullptr;
    eng::MenuItem* strip_item[kStripItems + 1] = {};  // [1] to [10]
    eng::Sprite* light_off = nullptr;
    eng::Sprite* toy_sprite[kStripItems + 1] = {};  // [1], [4], [5], [6], [10]
    /// The soother made for the latest soother pick.
    eng::Sprite* soother_sprite = nullptr;
    LoopingSounds looping_sounds;
    /// The scene has run (a scene dropped before running never enters or exits).
    bool entered = false;

protected:
    Phase6_sleep_view() = default;
    friend Phase6_sleep_view* eng::createInitialised<Phase6_sleep_view>();

private:
    void buildRoom();
    void buildBabies();
    void buildHangingToys();
    void buildStrip();
    void buildToys();

    /// Moves `touch_point` to `p`, keeping the point it left as `previous_touch_point`.
    void followTouch(eng::Vec2 p);
    void disableTouchFor(float seconds);
    /// Marks a task done (a task already done stays as it is) and runs the completion check.
    void taskDone(Task t);
    void checkCompletion();

    void tapHangingToy(int k);
    void tapSheet();
    void rockCradle();
    void pullSootherOut();
    void flipSwitch();
    void dragSoother(eng::Vec2 p);
    void sootherInMouth();
    void dragToy(eng::Vec2 p);
    void releaseSoother();
    void releaseToy(eng::Vec2 p);
};
