#pragma once
// Activity 5, the sick baby. Four tools on the shelf at the left are used in a fixed order,
// each greyed out (opacity 150) until the step before it is done: the tissue wipes the runny
// nose, the ointment tube puts cream on four pimples and two cuts, the tooth brush brushes
// until the foam shows at the mouth, and a clean diaper from the strip at the bottom replaces
// the dirty one. With all four done the stored progress moves from 4 to 5 and the panel
// unfolds. Every fourth poke on the baby's body makes it angry and 15 s without a touch
// makes it sad. The back key and the panel's menu button lead back to the level screen.

#include <vector>

#include "StepMark.h"
#include "base/Geometry.h"
#include "scene/Layer.h"

namespace eng {
class MenuItem;
class ParticleSystem;
class ScrollView;
class Sprite;
class Touch;
}  // namespace eng

class Character;
class HintAnimation;
class MenuTouchDown;
class ParticleSetup;
class SettingPanal;

class P5_CleanUp_view : public eng::Layer {
public:
    /// What `care_tool` holds.
    enum Tool { kNoTool = 0, kTissue = 1, kOintment = 2, kBrush = 3, kDiaper = 4 };
    static constexpr int kDiapers = 10;
    static constexpr int kPimples = 4;
    static constexpr int kTreatments = 6;  // four pimples, then the two cuts

    static eng::Scene* scene();
    static P5_CleanUp_view* create();
    bool init() override;

    // --- timers and action ends ------------------------------------------------------------
    /// The opening voice; the runny nose shows.
    void showDelay();
    /// The dirty diaper shows and the baby looks sad.
    void dirtydiper();
    /// The pimples and the cuts show.
    void showpimple();
    /// The wiping is over: the tissue goes, the ointment's turn.
    void show_noseDirt();
    void wipeMucus();
    /// The pimples and cuts heal and fade away, with praise.
    void fadeoutengury();
    /// The brush's turn is announced.
    void brushvocal();
    /// The brushing sound may start again.
    void sound_finish();
    void Long_time_sad();
    /// Every diaper in the strip calls this when a finger lands on it.
    void Touch_MainButtons(eng::MenuItem* item);

    void onTouchesBegan(const std::vector<eng::Touch*>& touches) override;
    void onTouchesMoved(const std::vector<eng::Touch*>& touches) override;
    void onTouchesEnded(const std::vector<eng::Touch*>& touches) override;
    void keyBackClicked() override;

    // --- scene state -----------------------------------------------------------------------
    int care_tool = kNoTool;
    /// Step flags: 0 not done, 1 done, 2 done and the completion has run.
    StepMark nose_done = StepOpen;
    StepMark cream_done = StepOpen;
    StepMark brush_done = StepOpen;
    StepMark diaper_done = StepOpen;
    /// Creams put on (0 to 6).
    int cream_count = 0;
    /// The diaper (1 to 10) last picked in the strip; 0 before the first pick.
    int selected_diaper = 0;
    /// Alternates the praise between a happy face and a clap.
    int reaction_count = 0;
    /// The last touch (layer space), where the last touch began, and the last touch in the
    /// skeleton's own space (moved and ended).
    eng::Vec2 touch_point;
    eng::Vec2 touch_began_point;
    eng::Vec2 skeleton_point;
    /// Where the pimples (1-4) and the cuts (5, 6) are, in skeleton units ([0] unused).
    eng::Vec2 treatment_point[kTreatments + 1];

    // --- nodes (non-owning; the node tree owns them) ----------------------------------------
    SettingPanal* setting_panel = nullptr;
    HintAnimation* hint = nullptr;
    ParticleSetup* particle = nullptr;
    eng::Sprite* background = nullptr;
    eng::Sprite* tissue_box = nullptr;
    eng::Sprite* ointment = nullptr;
    eng::Sprite* brush = nullptr;
    eng::Sprite* bottom_panel = nullptr;
    eng::ScrollView* diaper_strip = nullptr;
    MenuTouchDown* diaper_menu = nullptr;
    eng::MenuItem* diaper_item[kDiapers + 1] = {};  // [1] to [10]
    Character* baby = nullptr;
    eng::Sprite* nose_dirt = nullptr;
    eng::Sprite* cut[3] = {};                        // [1], [2]
    eng::Sprite* pimple[kPimples + 1] = {};          // [1] to [4]
    eng::Sprite* cream[kTreatments + 1] = {};        // [1] to [6]: pimples 1-4, cut 1, cut 2
    HintAnimation* ring_hint[kTreatments + 1] = {};  // [1] to [6], marking the same places
    eng::ParticleSystem* brush_foam = nullptr;
    eng::Sprite* dirty_diaper = nullptr;
    /// In the finger while wiping; removed once the nose is clean (then nullptr).
    eng::Sprite* tissue_paper = nullptr;
    /// The clean diaper on its way from the strip to the baby.
    eng::Sprite* carried_diaper = nullptr;

protected:
    P5_CleanUp_view() = default;
    friend P5_CleanUp_view* eng::createInitialised<P5_CleanUp_view>();

private:
    void buildRoom();
    void buildDiaperStrip();
    void buildBaby();

    void pokeBaby();
    void takeTools();
    void wipeNose();
    void applyCreams();
    void brushTeeth();
    void carryDiaper();
    void putDiaperOn(int i);
    void releaseOintment();
    void releaseBrush();
    /// Runs the completion once all four steps are done; `fromBrush` also opens the strip's menu.
    void completion(bool fromBrush = false);
    /// Whether the box of the carried diaper's test square, at the skeleton point, meets the dirty diaper.
    bool overDirtyDiaper() const;
    void restartSadness();
};
