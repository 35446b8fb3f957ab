#pragma once
// The fruit variant of the feeding activity. The child picks one of six fruits from a
// scrolling strip (its touch-down menu fires as the finger lands), drags it onto the plate
// and cuts it in a pop-up with three downward strokes: through the middle, then through
// each half. The four pieces land on the plate; each one dragged to the baby's mouth is a
// bite, and after the fourth the mouth is dirty and a tissue comes to wipe it. Every wipe
// opens the strip again and runs the feeding hand-over rule: the panel unfolds once all
// three variants are done, otherwise the next button leads on to the next variant.
//
// The cutting pop-up shares this object: its layer, images and stroke checkpoints are
// members here and its steps live in p3_Fruit_View_Popup.cpp.

#include <vector>

#include "scene/Layer.h"

namespace eng {
class LayerColor;
class MenuItem;
class MenuItemImage;
class ScrollView;
class Sprite;
class Touch;
}  // namespace eng

class CCBeganMenu;
class Character;
class HintAnimation;
class ParticleSetup;
class SettingPanal;

class p3_Fruit_View : public eng::Layer {
public:
    /// Fruit tags: the strip's order and every per-fruit table.
    enum Fruit { kApple = 0, kBanana, kLemon, kOrange, kPear, kPineapple, kFruitCount };
    static constexpr int kPieces = 4;
    static constexpr int kCuts = 3;
    static constexpr int kSteps = 4;  // checkpoints per cut

    static eng::Scene* scene();
    static p3_Fruit_View* create();
    bool init() override;

    /// A strip button fired: its tag becomes the selected fruit.
    void menu_Action(eng::MenuItem* item);

    // --- timer steps ------------------------------------------------------------------------
    void startVocal();
    void playSoundCheck();
    void play_Popup_Sound();
    void random_Vocal();
    void eattingVocal();
    void wipe_Mouth_Sound();
    /// A wipe is over: the hand-over rule (panel, or the next button).
    void panel_Open();
    void Long_time_sad();
    /// The next button's hand-over to the first variant not yet done.
    void change_View_Milk();

    // --- the cutting pop-up -------------------------------------------------------------------
    /// Opens the pop-up on `fruit` (a drop on the plate).
    void openPopup(int fruit);
    /// Finish steps, 0.5 s after a fruit's third cut.
    void RemoveLayer();
    void RemoveBananaLayer();
    void RemoveLemonLayer();
    void RemoveOrangeLayer();
    void RemovePearLayer();
    void RemovePinepleLayer();
    /// Close steps, 1 s after a fruit's close button is touched.
    void close_Apple_Popup();
    void close_Banana_Popup();
    void close_lemon_Popup();
    void close_orange_Popup();
    void close_pear_Popup();
    void close_pineple_Popup();

    void onTouchesBegan(const std::vector<eng::Touch*>& touches) override;
    void onTouchesMoved(const std::vector<eng::Touch*>& touches) override;
    void onTouchesEnded(const std::vector<eng::Touch*>& touches) override;
    void keyBackClicked() override;

    /// Where feed piece `piece` (0 to 3) of every fruit lies on the plate (design point).
    static eng::Vec2 PlatePoint(int piece);
    /// Checkpoint `step` (0 to 3, top to bottom) of cut `cut` (0 to 2): design point.
    static eng::Vec2 CheckpointPoint(int cut, int step);

    // --- scene state ------------------------------------------------------------------------
    /// The fruit the strip last fired, -1 for none.
    int selected_fruit = -1;
    /// A fruit is being dragged out of the strip.
    bool dragging = false;
    /// Where the current touch began (layer space).
    eng::Vec2 drag_start;
    /// The fruit's pieces lie on the plate and may be fed.
    bool feeding[kFruitCount] = {};
    bool piece_held[kFruitCount][kPieces] = {};
    /// The piece in the finger, 0 to 3; -1 for none (after every bite, too).
    int selected_piece = -1;
    /// Pieces eaten of the current fruit (one counter for all fruits).
    int bite_count = 0;
    bool mouth_dirty = false;
    bool tissue_held = false;
    int poke_count = 0;
    /// "slice the fruit.mp3" has not played yet.
    bool first_drop = true;
    /// Per fruit and cut, the four step flags: [0] the cut is armed, [k] checkpoint k has
    /// been entered (k = 1 to 3). Several can be set at once; they survive a close.
    bool cut_step[kFruitCount][kCuts][kSteps] = {};

    // --- nodes (non-owning; the node tree owns them) --------------------------------------------
    Character* baby = nullptr;
    HintAnimation* ring_hint = nullptr;
    HintAnimation* path_hint = nullptr;  // a child of the pop-up
    ParticleSetup* particle = nullptr;
    SettingPanal* setting_panal = nullptr;
    eng::ScrollView* fruit_strip = nullptr;
    CCBeganMenu* fruit_menu = nullptr;
    eng::MenuItemImage* fruit_button[kFruitCount] = {};
    eng::Sprite* background = nullptr;
    eng::Sprite* chair = nullptr;
    eng::Sprite* shelf = nullptr;
    eng::Sprite* plate = nullptr;
    eng::Sprite* plate_target = nullptr;
    eng::Sprite* strip_backing = nullptr;
    eng::Sprite* drag_fruit[kFruitCount] = {};
    eng::Sprite* feed_piece[kFruitCount][kPieces] = {};
    eng::Sprite* tissue = nullptr;
    eng::Sprite* next_button = nullptr;

    // The pop-up layer and what it holds.
    eng::LayerColor* popup = nullptr;
    eng::Sprite* popup_backdrop = nullptr;
    eng::Sprite* whole_fruit = nullptr;
    eng::Sprite* close_button[kFruitCount] = {};
    eng::Sprite* cut_line[kFruitCount][kCuts] = {};
    eng::Sprite* checkpoint[kFruitCount][kCuts][kSteps] = {};
    eng::Sprite* half[kFruitCount][2] = {};
    eng::Sprite* quarter[kFruitCount][kPieces] = {};

protected:
    p3_Fruit_View() = default;
    friend p3_Fruit_View* eng::createInitialised<p3_Fruit_View>();

private:
    void buildLayout();
    void buildStrip();
    void buildPopup();

    /// The strip takes touches and its buttons work (opacity 255), or neither (150 / off).
    void enableStrip(bool on);
    /// Began/moved/ended parts of the scene, in the order the handlers run them.
    void pokeTest(eng::Vec2 p);
    void dragFruit(eng::Vec2 p);
    void dropFruit();
    void endFruitDrag();
    void pickPiece(eng::Vec2 p);
    void movePiece(eng::Vec2 p);
    void bite(int fruit, int piece);
    void mouthDirtied();
    void moveTissue(eng::Vec2 p);
    void wipe();

    // The pop-up's touch parts (p3_Fruit_View_Popup.cpp).
    /// Close buttons and the start of cut 1, on touch began (`p` in layer space, `q` in the
    /// pop-up's space).
    void popupTouchBegan(eng::Vec2 p, eng::Vec2 q);
    /// Stroke recognition on touch moved, along the finger's way from `from` to `q` (both in
    /// the pop-up's space).
    void recogniseStrokes(eng::Vec2 from, eng::Vec2 q);
    void cutDone(int fruit, int cut);
    void finishFruit(int fruit);
    void closeFruit(int fruit);
    /// The fruit whose feeding flag is set first in strip order, or -1.
    int fedFruit() const;
    void restartSadness();
};
