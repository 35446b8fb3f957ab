// The fruit scene and its cutting pop-up, played through touches and time: choosing and
// dragging a fruit, the strokes that cut it (order, skipped and upward strokes, flags kept
// across a close), feeding the pieces, the wipe and the hand-over, the angry and sad baby.
#include <gtest/gtest.h>

#include <initializer_list>
#include <set>
#include <string>
#include <vector>

#include "Character.h"
#include "FruitScript.h"
#include "GlobalState.h"
#include "Level_screen.h"
#include "SettingPanal.h"
#include "audio/RecordingAudio.h"
#include "p3_Fruit_View.h"
#include "platform/RecordingHost.h"
#include "scene/Layer.h"
#include "scene/Sprite.h"
#include "skeleton/SkeletonAnimation.h"
#include "storage/UserDefault.h"
#include "support/GameHarness.h"
#include "ui/MenuItem.h"

using eng::Vec2;
using test::GameHarness;

namespace {

// The close button's centre. Fruits have their own close buttons, but this one point is tapped for
// whichever fruit is open.
constexpr Vec2 kCloseButton{47, 981};
// The spaces before the extension belong to the names: the recorder is asked for exact matches, so
// tidying them would make the praise count drop to 0.
const std::set<std::string> kPraise = {"good taste.mp3", "delicious .mp3", "tasty .mp3", "yummy .mp3"};

// Compares centres on screen with half a unit of tolerance, so a sprite may sit inside any moved
// or scaled parent. The text names the sprite in a failure.
void expectAt(const eng::Node* node, Vec2 p, const char* what) {
    EXPECT_NEAR(GameHarness::centreOf(node).x, p.x, 0.5f) << what;
    EXPECT_NEAR(GameHarness::centreOf(node).y, p.y, 0.5f) << what;
}

struct FruitTest : ::testing::Test {
    GameHarness game;
    p3_Fruit_View* view = nullptr;

    /// The scene as the level screen starts it, the strip slid in.
    void build(unsigned char milk = 0, unsigned char cereal = 0) {
        // These have to be set before the scene is made. The first two decide what a wipe leads
        // to: with both at 0 the next button appears, with both at 1 the setting panel unfolds.
        p3_select[1] = milk;
        p3_select[2] = cereal;
        p3_select[3] = 1;
        game.runScene(p3_Fruit_View::scene());
        // A test may build more than once, and `view` then points to the newest scene. Sprites or
        // buttons fetched from an earlier one must not be used after that.
        view = game.runningLayer<p3_Fruit_View>();
        ASSERT_NE(view, nullptr);
        game.advance(1.1f);
    }
    int played(const std::string& file) const { return game.audio().timesPlayed(file); }
    Vec2 checkpoint(int cut, int step) const { return p3_Fruit_View::CheckpointPoint(cut, step); }

    /// One finger: down at the first point, a move every frame along the way through the
    /// others (eight moves per leg), up at the last.
    void stroke(std::initializer_list<Vec2> points) { stroke(std::vector<Vec2>(points)); }
    // Needs at least one point; a single point gives a touch without moves. A frame passes after
    // each move, so the scene handles the positions one by one, as it would with a real finger.
    void stroke(const std::vector<Vec2>& p) {
        game.touchDown(p.front());
        game.frame();
        for (size_t i = 1; i < p.size(); ++i)
            for (int k = 1; k <= 8; ++k) {
                // At k = 8 the move lands exactly on p[i], so a checkpoint given as a point is
                // always hit. The seven moves before it fill in the way there: four checkpoints
                // make 24 moves.
                game.touchMove(p[i - 1] + (p[i] - p[i - 1]) * (static_cast<float>(k) / 8.0f));
                game.frame();
            }
        game.touchUp(p.back());
        game.frame();
    }
    /// A stroke straight through the four checkpoints of `cut`, top to bottom.
    void cutDown(int cut) { stroke({checkpoint(cut, 0), checkpoint(cut, 1), checkpoint(cut, 2), checkpoint(cut, 3)}); }
    bool halved(int fruit) const { return GameHarness::isOnScreen(view->half[fruit][0]); }

    void drop(int fruit) {
        std::string failure;
        // An assertion in a helper ends the helper, not the test that called it. The reason found
        // by the script is passed on so that the failure can be understood.
        ASSERT_TRUE(autoplay::DropFruitOnPlate(game, fruit, failure)) << failure;
    }
    /// Drop, three cuts, and the finish step.
    void cutUp(int fruit) {
        drop(fruit);
        for (int cut = 0; cut < 3; ++cut) cutDown(cut);
        // The pieces reach the plate 0.5 s after the third cut; 0.6 s puts the check safely behind
        // that.
        game.advance(0.6f);
        // If the cutting got stuck, the message shows how far the checkpoints of the cuts were
        // counted and where the pop-up stands.
        ASSERT_TRUE(view->feeding[fruit]) << "cut " << view->cut_step[fruit][0][0] << view->cut_step[fruit][0][1]
                                          << view->cut_step[fruit][1][0] << view->cut_step[fruit][2][0] << " popup "
                                          << view->popup->getPositionX();
    }
    void feedAndWipe(int fruit) {
        std::string failure;
        // Both steps write to the same text, but the first failure returns at once, so the text
        // printed belongs to the step that failed.
        ASSERT_TRUE(autoplay::FeedPieces(game, fruit, failure)) << failure;
        ASSERT_TRUE(autoplay::WipeMouth(game, failure)) << failure;
    }
    /// Where every drag fruit and feed piece is.
    std::vector<Vec2> everyFruitSprite() const {
        // The order is fixed, each fruit followed by its pieces, so two of these lists can be
        // compared directly to see whether anything moved.
        std::vector<Vec2> out;
        for (int n = 0; n < p3_Fruit_View::kFruitCount; ++n) {
            out.push_back(view->drag_fruit[n]->getPosition());
            for (const eng::Sprite* piece : view->feed_piece[n]) out.push_back(piece->getPosition());
        }
        return out;
    }
    std::string animation() const { return view->baby->baby_skeleton->getCurrentAnimationName(); }
};

// --- the scene ---------------------------------------------------------------------------

TEST_F(FruitTest, BuildsTheKitchenSlidesTheStripInAndAsksForFruit) {
    build();
    EXPECT_EQ(game.host().callsTo("mainScreenFalse").size(), 1u);
    expectAt(game.findSprite("Panel_Plate.png"), {409, 340}, "plate");
    expectAt(view->tissue, {1050, 515}, "tissue waits off-screen");
    EXPECT_EQ(view->next_button->getScaleX(), 0.0f);
    EXPECT_TRUE(game.audio().stoppedAllEffectsBeforeEachPlay("the baby is hungry can you feed him some fruits .mp3"));

    // The menu has slid to (450, 505) inside the strip lowered by 440: the apple comes first.
    expectAt(view->fruit_button[p3_Fruit_View::kApple], {150, 185}, "apple");
    EXPECT_GT(GameHarness::centreOf(view->fruit_button[p3_Fruit_View::kPineapple]).x, 768) << "the pineapple waits right";
    Vec2 at;
    // The script scrolls the strip with a finger until the button can be reached and writes its
    // place to `at`. That finger must not choose a fruit on the way, which the check after the
    // next one confirms.
    ASSERT_TRUE(autoplay::FruitButtonPoint(game, p3_Fruit_View::kPineapple, at)) << "the strip scrolls to it";
    EXPECT_LT(at.x, 653.0f);
    EXPECT_EQ(view->selected_fruit, -1) << "a finger laid between the buttons takes nothing";

    // The next button waits at scale 0: a touch on its very centre hands nothing over.
    game.tap({700, 880});
    // A hand-over takes 2 s from the touch, so waiting 2.5 s would reveal one that had been
    // started.
    game.advance(2.5f);
    EXPECT_NE(game.runningLayer<p3_Fruit_View>(), nullptr);

    game.backKey();
    game.frame();
    // The back key leads straight to the level screen, without the wait of the next button.
    EXPECT_NE(game.runningLayer<Level_screen>(), nullptr);
}

TEST_F(FruitTest, ATapChoosesAFruitThatALaterDragFromAnywhereTakesOut) {
    build();
    eng::MenuItem* lemon = view->fruit_button[p3_Fruit_View::kLemon];
    game.tap(GameHarness::centreOf(lemon));
    EXPECT_EQ(played("tap button.mp3"), 1);
    EXPECT_EQ(view->selected_fruit, p3_Fruit_View::kLemon);

    // Low moves do not take it: the finger must rise above 280.
    game.drag({50, 150}, {60, 270}, 0.3f);
    // The drag rose 120 units, more than the 50 required, but ended at 270, just under the limit
    // of 280. Both conditions have to hold.
    EXPECT_TRUE(lemon->isVisible());

    // Anywhere else: more than 50 units and above 280, and the lemon comes out of the strip.
    game.touchDown({600, 600});
    game.frame();
    // 100 units up and well above 280, so this one move takes the lemon out. The fruit is held 70
    // units above the finger, at 770 for a finger at 700, where the finger does not cover it.
    game.touchMove({600, 700});
    game.frame();
    EXPECT_FALSE(lemon->isVisible());
    expectAt(view->drag_fruit[p3_Fruit_View::kLemon], {600, 770}, "held above the finger");
    game.touchUp({600, 700});
    game.frame();
    EXPECT_TRUE(lemon->isVisible()) << "let go away from the plate, it goes back to the strip";
    EXPECT_FALSE(GameHarness::isOnScreen(view->drag_fruit[p3_Fruit_View::kLemon]));
    // Letting go also clears the choice, so the next drag takes nothing until a fruit is chosen
    // again.
    EXPECT_EQ(view->selected_fruit, -1);
    EXPECT_FALSE(GameHarness::isOnScreen(game.findSprite("POPUP_Background.png")));
}

TEST_F(FruitTest, ADropOpensThePopupOnThatFruitAndGreysTheStrip) {
    build();
    drop(p3_Fruit_View::kApple);
    EXPECT_TRUE(GameHarness::isOnScreen(game.findSprite("POPUP_Background.png")));
    expectAt(view->close_button[p3_Fruit_View::kApple], kCloseButton, "close button");
    EXPECT_EQ(view->whole_fruit->imageName(), "Fruit_Apple.png");
    expectAt(view->whole_fruit, {384, 512}, "whole fruit");
    expectAt(view->cut_line[p3_Fruit_View::kApple][0], {389, 515}, "line 1");
    // The whole strip is locked, not just the fruit in use, so a second fruit cannot be started
    // while the pop-up is open.
    for (eng::MenuItem* button : view->fruit_button) {
        EXPECT_FALSE(button->isEnabled());
        EXPECT_EQ(button->getOpacity(), 150);
    }
    // The greyed strip fires nothing.
    game.tap(GameHarness::centreOf(view->fruit_button[p3_Fruit_View::kLemon]));
    // The lemon's button still stands under the tap, so only its disabled state keeps the choice
    // at -1.
    EXPECT_EQ(view->selected_fruit, -1);
    game.advance(1.1f);
    EXPECT_EQ(played("put tap button.mp3"), 1);
    EXPECT_TRUE(game.audio().stoppedAllEffectsBeforeEachPlay("slice the fruit.mp3"));

    // Closed and dropped again: the tap sound again, "slice the fruit" only the first time.
    game.tap(kCloseButton);
    EXPECT_EQ(played("next tap.mp3"), 1);
    // The pop-up needs this time to leave before the strip is usable again and another fruit can
    // be dropped.
    game.advance(1.1f);
    EXPECT_FALSE(GameHarness::isOnScreen(game.findSprite("POPUP_Background.png")));
    for (eng::MenuItem* button : view->fruit_button) EXPECT_EQ(button->getOpacity(), 255);
    drop(p3_Fruit_View::kApple);
    game.advance(1.1f);
    EXPECT_EQ(played("put tap button.mp3"), 2);
    EXPECT_EQ(played("slice the fruit.mp3"), 1);
}

TEST_F(FruitTest, TheWholeFruitKeepsTheScaleAnEarlierBananaOrLemonLeft) {
    build();
    const float u = UniformScale();
    struct Case {
        int fruit;
        float scale;
    };
    // One sprite shows every whole fruit, and only the lemon and the banana set its scale. The
    // order of the cases therefore matters: the orange comes first and has 1.0, the apple keeps
    // the lemon's 0.7, and the pear keeps the banana's 0.8.
    for (const Case c : {Case{p3_Fruit_View::kOrange, 1.0f}, Case{p3_Fruit_View::kLemon, 0.7f},
                         Case{p3_Fruit_View::kApple, 0.7f}, Case{p3_Fruit_View::kBanana, 0.8f},
                         Case{p3_Fruit_View::kPear, 0.8f}}) {
        drop(c.fruit);
        EXPECT_NEAR(view->whole_fruit->getScaleX(), c.scale * u, 1e-4f) << c.fruit;
        game.tap(kCloseButton);
        game.advance(1.1f);
    }
}

// --- strokes -----------------------------------------------------------------------------

TEST_F(FruitTest, OnlyTheTopCheckpointsFirstAndInOrderCut) {
    const Vec2 a1 = checkpoint(0, 0), a2 = checkpoint(0, 1), a3 = checkpoint(0, 2), a4 = checkpoint(0, 3);
    // 100 units to the side is far enough to miss the second checkpoint, while the stroke still
    // passes through the first, third and fourth.
    const Vec2 beside = a2 + Vec2(100, 0);  // round the second checkpoint
    struct Case {
        const char* name;
        std::vector<std::vector<Vec2>> strokes;
        bool cuts;
    };
    // Progress is counted one checkpoint at a time: a checkpoint counts only if all those above it
    // were counted. It survives lifting the finger, so the last two cases finish a cut with a
    // second stroke, while skipping or going upward gets nowhere.
    const std::vector<Case> cases = {
        {"down through all four", {{a1, a2, a3, a4}}, true},
        {"upward", {{a4, a3, a2, a1}}, false},
        {"round the second", {{a1, beside, a3, a4}}, false},
        {"beginning below the top", {{a2, a1, a2, a3, a4}}, false},
        {"over two strokes (lifting clears nothing)", {{a1, a2}, {a3, a4}}, true},
        {"round the second, then through it and on", {{a1, beside, a3, a4}, {a2, a3, a4}}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        build();  // a fresh scene each time
        drop(p3_Fruit_View::kBanana);
        // The harness and its recorder outlive each rebuilt scene, so the sounds of earlier cases
        // have to be subtracted.
        const int cutsBefore = played("cut.mp3");
        for (const std::vector<Vec2>& s : c.strokes) stroke(s);
        EXPECT_EQ(halved(p3_Fruit_View::kBanana), c.cuts);
        // Only strokes that begin on the top checkpoint sound at the touch itself. A second stroke
        // starting lower down adds no sound, so the count stays at 1 even for the cases with two
        // strokes.
        if (c.strokes.front().front() == a1) {
            EXPECT_EQ(played("cut.mp3") - cutsBefore, 1) << "the banana's cut sounds once, on the touch";
        }
    }
}

TEST_F(FruitTest, AStrokeDownTheLineCutsAtAnySpeed) {
    // From the top checkpoint to the bottom one, 465 units, in ever fewer moves: a quick
    // finger or a slow device reports points that land between the checkpoints.
    // The last case is a mouse in the window (20 pixels a move): it lands a little below
    // the top checkpoint's middle, where the drawn line starts, and its first move is
    // already below that checkpoint.
    struct Case {
        const char* name;
        Vec2 top, bottom;
        int moves;
    };
    const Vec2 a1 = checkpoint(0, 0), a4 = checkpoint(0, 3);
    const Case cases[] = {{"16 moves", a1, a4, 16},
                          {"6 moves", a1, a4, 6},
                          {"one move", a1, a4, 1},
                          {"a mouse starting low", {389.3f, 750.7f}, {389.3f, 263.9f}, 19}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        build();
        drop(p3_Fruit_View::kPear);
        const Vec2 top = c.top, bottom = c.bottom;
        game.touchDown(top);
        game.frame();
        for (int i = 1; i <= c.moves; ++i) {
            game.touchMove(top + (bottom - top) * (static_cast<float>(i) / static_cast<float>(c.moves)));
            game.frame();
        }
        game.touchUp(bottom);
        game.frame();
        EXPECT_TRUE(halved(p3_Fruit_View::kPear));
    }
    // The same quick way upwards, and a quick way that misses the second checkpoint, cut nothing.
    for (const std::vector<Vec2>& way : {std::vector<Vec2>{checkpoint(0, 3), checkpoint(0, 0)},
                                         std::vector<Vec2>{checkpoint(0, 0), checkpoint(0, 1) + Vec2(100, 0), checkpoint(0, 3)}}) {
        build();
        drop(p3_Fruit_View::kPear);
        game.touchDown(way.front());
        game.frame();
        for (size_t i = 1; i < way.size(); ++i) {
            game.touchMove(way[i]);
            game.frame();
        }
        game.touchUp(way.back());
        game.frame();
        EXPECT_FALSE(halved(p3_Fruit_View::kPear));
    }
}

TEST_F(FruitTest, TheThirdCutArmsTheFirstForTheNextOpening) {
    // Cut 1 is armed by a touch that begins on its top checkpoint, or by an earlier cutting.
    // Here the arming cut 2 left is used up by a reopened pop-up, so only the third cut can
    // arm it again: the next opening then cuts with a stroke that begins above the fruit.
    const int apple = p3_Fruit_View::kApple;
    const Vec2 above = checkpoint(0, 0) + Vec2(0, 60);
    auto strokeFromAbove = [&] { stroke({above, checkpoint(0, 0), checkpoint(0, 1), checkpoint(0, 2), checkpoint(0, 3)}); };
    // The first cut takes the whole fruit away (a half left from before may show again).
    auto firstCutDone = [&] { return !GameHarness::isOnScreen(view->whole_fruit); };
    build();
    drop(apple);
    cutDown(0);
    cutDown(1);
    game.tap(kCloseButton);
    game.advance(1.1f);
    drop(apple);
    strokeFromAbove();
    ASSERT_TRUE(firstCutDone()) << "armed by cut 2";
    cutDown(2);  // cut 3 was still armed from before the close
    game.advance(0.6f);
    ASSERT_TRUE(view->feeding[apple]);
    feedAndWipe(apple);
    game.advance(3.0f);

    drop(apple);
    ASSERT_FALSE(firstCutDone());
    strokeFromAbove();
    EXPECT_TRUE(firstCutDone());
}

TEST_F(FruitTest, ThreeCutsBurstAndLayTheFourPiecesOnThePlate) {
    build();
    const int apple = p3_Fruit_View::kApple;
    drop(apple);
    cutDown(0);
    EXPECT_EQ(played("cut.mp3"), 2) << "the apple's first cut sounds on the touch and on entering the top";
    expectAt(view->half[apple][0], {232, 574}, "left half");
    expectAt(view->half[apple][1], {606, 574}, "right half");
    expectAt(view->cut_line[apple][1], {236, 550}, "line 2");
    EXPECT_FALSE(GameHarness::isOnScreen(view->whole_fruit));
    EXPECT_FALSE(GameHarness::isOnScreen(view->cut_line[apple][0]));
    EXPECT_EQ(played("paraticle2.mp3"), 1);

    // Cut 3's line waits for cut 2: a stroke down it does nothing yet.
    cutDown(2);
    // The stroke ran through all of cut 3's checkpoints and still changed nothing, because that
    // cut opens only once the left half is quartered.
    EXPECT_FALSE(GameHarness::isOnScreen(view->quarter[apple][2]));
    cutDown(1);
    expectAt(view->quarter[apple][0], {129, 571}, "quarter 0");
    expectAt(view->quarter[apple][1], {290, 571}, "quarter 1");
    EXPECT_FALSE(GameHarness::isOnScreen(view->half[apple][0]));
    expectAt(view->cut_line[apple][2], {617, 550}, "line 3");
    cutDown(2);
    expectAt(view->quarter[apple][3], {630, 571}, "quarter 3");
    EXPECT_FALSE(GameHarness::isOnScreen(view->half[apple][1]));
    // Two for the first cut and one each for the second and third. The early stroke down cut 3 was
    // silent too, or this would be 5.
    EXPECT_EQ(played("cut.mp3"), 4);
    EXPECT_EQ(played("paraticle2.mp3"), 3);

    // 0.5 s later the pop-up has gone and the pieces lie on the plate.
    game.advance(0.4f);
    // 0.4 s is short of the 0.5 s finish step and the 0.2 s that follow go past it, so the two
    // checks enclose the moment when feeding starts.
    EXPECT_FALSE(view->feeding[apple]);
    game.advance(0.2f);
    EXPECT_TRUE(view->feeding[apple]);
    EXPECT_FALSE(GameHarness::isOnScreen(game.findSprite("POPUP_Background.png")));
    for (int i = 0; i < 4; ++i) expectAt(view->feed_piece[apple][i], p3_Fruit_View::PlatePoint(i), "feed piece");
    // The strip stays locked after the pop-up has gone.
    for (eng::MenuItem* button : view->fruit_button) EXPECT_FALSE(button->isEnabled());
}

TEST_F(FruitTest, ClosingKeepsHowFarTheCutsCameAndReopeningCutsTheWholeFruitAgain) {
    build();
    const int pear = p3_Fruit_View::kPear;
    drop(pear);
    cutDown(0);
    // Touches two of the four checkpoints, so cut 2 is begun but leaves no visible change.
    stroke({checkpoint(1, 0), checkpoint(1, 1)});  // cut 2 halfway
    game.tap(kCloseButton);
    game.advance(1.1f);
    EXPECT_FALSE(GameHarness::isOnScreen(view->half[pear][0]));
    EXPECT_TRUE(view->fruit_button[pear]->isEnabled());

    drop(pear);
    EXPECT_EQ(view->whole_fruit->imageName(), "Fruit_Pear.png");
    EXPECT_TRUE(GameHarness::isOnScreen(view->whole_fruit));
    // Reopening shows the whole fruit again, so the first cut has to be repeated before the line
    // of cut 2 can be worked on.
    cutDown(0);
    ASSERT_TRUE(halved(pear));
    // Cut 2 goes on where it stopped: the last two checkpoints finish it.
    stroke({checkpoint(1, 2), checkpoint(1, 3)});
    // These two points alone could not finish a fresh cut, which has to begin at the top. The
    // quarter appears only because the two checkpoints from before the close still count.
    EXPECT_TRUE(GameHarness::isOnScreen(view->quarter[pear][0]));
}

TEST_F(FruitTest, AfterTheFinishTheLastCloseButtonStillAnswersWhereItStood) {
    build();
    cutUp(p3_Fruit_View::kOrange);
    game.tap(kCloseButton);
    EXPECT_EQ(played("next tap.mp3"), 1);
    game.advance(1.1f);
    for (eng::MenuItem* button : view->fruit_button) {
        EXPECT_TRUE(button->isEnabled());
        EXPECT_EQ(button->getOpacity(), 255);
    }
    EXPECT_TRUE(view->feeding[p3_Fruit_View::kOrange]) << "the pieces stay to be fed";
}

// --- feeding and wiping ------------------------------------------------------------------

TEST_F(FruitTest, FourBitesOnlyTheApplePraisedTheBananaPickedUpSilently) {
    struct Case {
        int fruit;
        bool silent;  // picking up the pieces
        int praises;
    };
    for (const Case c : {Case{p3_Fruit_View::kApple, false, 4}, Case{p3_Fruit_View::kBanana, true, 0},
                         Case{p3_Fruit_View::kPineapple, false, 0}}) {
        SCOPED_TRACE(c.fruit);
        build();
        // Sounds add up over the three fruits because the harness is shared, so each count is
        // taken as a difference from here.
        const int eatenBefore = played("eating.mp3");
        cutUp(c.fruit);
        const int tapsBefore = played("tap button.mp3");
        // Praise is looked up by the frame it was played in, so sounds from building and cutting
        // are left out.
        const uint64_t praiseFrom = game.frameCount();
        std::vector<std::string> eating;
        for (int bite = 1; bite <= 4; ++bite) {
            // Lists the pieces that are still there from index 3 down. They overlap on the plate,
            // and the front of this list is the one to be picked up.
            const std::vector<eng::Sprite*> pieces = [&] {
                std::vector<eng::Sprite*> out;
                for (int i = 3; i >= 0; --i)
                    if (GameHarness::isOnScreen(view->feed_piece[c.fruit][i])) out.push_back(view->feed_piece[c.fruit][i]);
                return out;
            }();
            // Each bite removes one piece: 4 before the first, 1 before the last.
            ASSERT_EQ(pieces.size(), static_cast<size_t>(5 - bite));
            // After the bite the finger goes on moving: nothing is selected, nothing follows it.
            const Vec2 from = GameHarness::centreOf(pieces.front());
            game.touchDown(from);
            game.frame();
            for (int k = 1; k <= 8; ++k) {
                // (405, 482) is the baby's mouth, and the last of the eight moves lands on it. The
                // bite happens while the finger is still down; nothing has to be let go.
                game.touchMove(from + (Vec2(405, 482) - from) * (static_cast<float>(k) / 8.0f));
                game.frame();
            }
            // Read straight after the bite and before the finger lifts, because the animation
            // changes again later.
            eating.push_back(animation());
            // Taken after the bite, so the comparison below covers just the moves that follow it.
            // A piece still tied to the finger would show as a changed position.
            const std::vector<Vec2> before = everyFruitSprite();
            game.touchMove({420, 300});
            game.frame();
            game.touchUp({420, 300});
            game.frame();
            EXPECT_EQ(everyFruitSprite(), before) << "bite " << bite;
            for (size_t i = 1; i < pieces.size(); ++i) EXPECT_LT(GameHarness::centreOf(pieces[i]).y, 400) << "stays on the plate";
            // Lets the bite run its course before the next piece is picked up.
            game.advance(1.2f);
        }
        EXPECT_EQ(played("eating.mp3") - eatenBefore, 4);
        // Each piece under the finger sounds (they overlap on the plate), the banana's none.
        if (c.silent) EXPECT_EQ(played("tap button.mp3") - tapsBefore, 0);
        else EXPECT_GE(played("tap button.mp3") - tapsBefore, 4);
        int praises = 0;
        for (const std::string& f : game.audio().effectsPlayed(praiseFrom)) praises += kPraise.count(f) ? 1 : 0;
        // Four for the apple is one for each bite; the other two fruits must stay at 0.
        EXPECT_EQ(praises, c.praises);
        EXPECT_EQ(eating[0], "Eat");
        EXPECT_EQ(eating[2], "Eat");
        EXPECT_EQ(eating[3], "Ideal_Mouth_Dirt") << "the fourth bite leaves the mouth dirty, no eating";
        EXPECT_FLOAT_EQ(view->baby->baby_skeleton->getTimeScale(), 0.5f);
    }
}

TEST_F(FruitTest, APieceLetGoAwayFromTheMouthReturnsToThePlate) {
    build();
    cutUp(p3_Fruit_View::kLemon);
    eng::Sprite* piece = view->feed_piece[p3_Fruit_View::kLemon][3];
    // The finger goes up and to the right, away from the mouth, so lifting it counts as a drop and
    // not as a bite.
    game.drag(GameHarness::centreOf(piece), {650, 700}, 0.3f);
    expectAt(piece, p3_Fruit_View::PlatePoint(3), "back on the plate");
    EXPECT_EQ(played("eating.mp3"), 0);
}

TEST_F(FruitTest, TheTissueComesWipesAndOpensTheStripAndTheNextButton) {
    build();
    cutUp(p3_Fruit_View::kApple);
    std::string failure;
    ASSERT_TRUE(autoplay::FeedPieces(game, p3_Fruit_View::kApple, failure)) << failure;
    EXPECT_TRUE(view->mouth_dirty);
    // The tissue starts at x = 1050, off-screen, and needs this time to slide in to 649. Before
    // that there is nothing to take hold of.
    game.advance(2.3f);
    expectAt(view->tissue, {649, 515}, "the tissue waits by the baby");
    EXPECT_TRUE(game.audio().stoppedAllEffectsBeforeEachPlay("wipe his mouth .mp3"));

    game.drag({649, 515}, {650, 800}, 0.3f);
    expectAt(view->tissue, {649, 515}, "let go away from the mouth, it comes back");
    // The drag ends near the mouth and passes over it, and that contact wipes it, unlike the drag
    // before, which went straight up.
    game.drag({649, 515}, {380, 482}, 0.5f);
    EXPECT_EQ(played("tissue paper.mp3"), 1);
    EXPECT_FALSE(view->mouth_dirty);
    for (eng::MenuItem* button : view->fruit_button) {
        EXPECT_TRUE(button->isEnabled());
        EXPECT_EQ(button->getOpacity(), 255);
    }
    // The next button is still at scale 0 at 1.7 s after the wipe and nearly grown at 2.2 s, so it
    // starts in between.
    game.advance(1.7f);
    EXPECT_EQ(view->next_button->getScaleX(), 0.0f);
    game.advance(0.5f);
    EXPECT_GT(view->next_button->getScaleX(), 0.85f) << "one variant of three: the next button";
    // The panel stays folded: the two ways on exclude each other.
    EXPECT_EQ(view->setting_panal->menu_button->getScaleX(), 0.0f);

    // The next button hands over 2 s after the touch, without a sound.
    const int effects = static_cast<int>(game.audio().effectsPlayed().size());
    game.tap({700, 880});
    // 1.9 s is just before the hand-over at 2 s, and the 0.2 s after it go just past.
    game.advance(1.9f);
    EXPECT_NE(game.runningLayer<p3_Fruit_View>(), nullptr);
    game.advance(0.2f);
    EXPECT_EQ(game.runningLayer<p3_Fruit_View>(), nullptr);
    // Started as 0 by build(), so the 1 was written on the way out and tells the next scene what
    // to show.
    EXPECT_EQ(p3_select[1], 1);
    // The count was taken before the tap, so it covers the touch itself and the whole 2 s wait.
    EXPECT_EQ(static_cast<int>(game.audio().effectsPlayed().size()), effects);
}

TEST_F(FruitTest, EveryWipeRunsTheHandOverAgainAndTheStripServesASecondFruit) {
    // Stored before the scene is built. 2 is the one value that the hand-over raises, to 3.
    game.store().setIntegerForKey("Completlevel", 2);
    build(1, 1);
    cutUp(p3_Fruit_View::kBanana);
    feedAndWipe(p3_Fruit_View::kBanana);
    EXPECT_TRUE(autoplay::PanelUnfolded(game));
    EXPECT_EQ(game.store().getIntegerForKey("Completlevel"), 3);

    // Puts the store ahead of 3, so the second hand-over would pull it back if it wrote without
    // looking.
    game.store().setIntegerForKey("Completlevel", 4);
    game.advance(3.0f);
    cutUp(p3_Fruit_View::kPear);
    feedAndWipe(p3_Fruit_View::kPear);
    EXPECT_TRUE(autoplay::PanelUnfolded(game));
    EXPECT_EQ(game.store().getIntegerForKey("Completlevel"), 4) << "only 2 moves to 3";
    // With both choices set the panel is the way on, so the next button never grew, even after two
    // wipes.
    EXPECT_EQ(view->next_button->getScaleX(), 0.0f);
}

TEST_F(FruitTest, TwoFruitsCutUpTogetherAreFedOneAfterTheOther) {
    // The close button still answers after a finish, so a second fruit can be cut while the
    // first one's pieces wait: eating the first leaves the second's pieces to be fed.
    build();
    cutUp(p3_Fruit_View::kApple);
    game.tap(kCloseButton);
    game.advance(1.1f);
    cutUp(p3_Fruit_View::kBanana);
    ASSERT_TRUE(view->feeding[p3_Fruit_View::kApple]);
    feedAndWipe(p3_Fruit_View::kApple);
    EXPECT_FALSE(view->feeding[p3_Fruit_View::kApple]);
    EXPECT_TRUE(view->feeding[p3_Fruit_View::kBanana]);
    feedAndWipe(p3_Fruit_View::kBanana);
    EXPECT_EQ(played("eating.mp3"), 8);
}

TEST_F(FruitTest, AFingerThatGoesOnMovingAfterABiteFeedsNothingMore) {
    // The second fruit after a wipe: after each bite nothing is held, and the finger going
    // on round the mouth moves no piece (not even one of the apple eaten before, whose
    // last piece stays marked held).
    build();
    cutUp(p3_Fruit_View::kApple);
    feedAndWipe(p3_Fruit_View::kApple);
    game.advance(3.0f);
    cutUp(p3_Fruit_View::kBanana);
    const std::vector<Vec2> before = everyFruitSprite();
    const Vec2 biting{405, 482};  // the piece, held above the finger, covers the mouth
    for (int i = 0; i < p3_Fruit_View::kPieces; ++i) {
        SCOPED_TRACE("piece " + std::to_string(i));
        const int eaten = played("eating.mp3");
        const Vec2 from = GameHarness::centreOf(view->feed_piece[p3_Fruit_View::kBanana][i]);
        game.touchDown(from);
        game.frame();
        for (int k = 1; k <= 20; ++k) {
            game.touchMove(from + (biting - from) * (k / 20.0f));
            game.frame();
        }
        for (int k = 1; k <= 12; ++k) {
            game.touchMove(biting + Vec2(k % 2 ? 8.0f : -8.0f, k % 3 ? 5.0f : -5.0f));
            game.frame();
        }
        game.touchUp(biting + Vec2(-8.0f, -5.0f));
        game.frame();
        EXPECT_EQ(played("eating.mp3"), eaten + 1);
    }
    for (int n = 0; n < p3_Fruit_View::kFruitCount; ++n) {
        if (n == p3_Fruit_View::kBanana) continue;
        for (int i = 0; i < p3_Fruit_View::kPieces; ++i)
            EXPECT_EQ(view->feed_piece[n][i]->getPosition(), before[n * 5 + 1 + i]) << "fruit " << n << " piece " << i;
    }
}

// --- the baby's moods ----------------------------------------------------------------------

TEST_F(FruitTest, EveryFourthPokeMakesTheBabyAngryButNotWhileTheMouthIsDirty) {
    build();
    // The bounds: 186 <= x < 656, 167 < y < 838.
    for (Vec2 outside : {Vec2{185, 500}, Vec2{656, 500}, Vec2{400, 167}, Vec2{400, 838}}) game.tap(outside);
    // Each of the four points breaks one bound only. 185 is one unit short of the inclusive 186,
    // while 656, 167 and 838 lie exactly on bounds that are excluded.
    EXPECT_EQ(view->poke_count, 0);
    // Two rounds, because the count is not set back after the baby gets angry: pokes 4 and 8 both
    // do it, and the total ends at 8.
    for (int round = 0; round < 2; ++round) {
        for (int poke = 1; poke <= 3; ++poke) {
            game.tap({300, 600});
            EXPECT_NE(animation(), "angry Speak") << "poke " << poke;
        }
        game.tap({300, 600});
        EXPECT_EQ(animation(), "angry Speak");
        // Waits out the angry animation, which would otherwise still be playing at the first poke
        // of the next round.
        game.advance(6.0f);
    }
    EXPECT_EQ(view->poke_count, 8);

    cutUp(p3_Fruit_View::kApple);
    std::string failure;
    ASSERT_TRUE(autoplay::FeedPieces(game, p3_Fruit_View::kApple, failure)) << failure;
    ASSERT_TRUE(view->mouth_dirty);
    // Read afresh, so touches made while cutting and feeding cannot disturb the comparison.
    const int pokes = view->poke_count;
    game.tap({300, 600});
    EXPECT_EQ(view->poke_count, pokes);
}

TEST_F(FruitTest, FifteenSecondsWithoutATouchMakeTheBabySad) {
    build();
    game.advance(10.0f);
    // (700, 700) lies outside the area where pokes count, which shows that any touch on the scene
    // restarts the wait, not just a poke.
    game.tap({700, 700});
    game.advance(14.5f);
    // rfind with position 0 matches only at the start of the name, so this rules out every
    // animation beginning with that text, not one exact name.
    EXPECT_EQ(animation().rfind("Ideal_DressUp_Sad", 0), std::string::npos) << "the touch put sadness off";
    // Brings the time since the touch from 14.5 to 15.1 s, just over the limit.
    game.advance(0.6f);
    EXPECT_EQ(animation(), "Ideal_DressUp_Sad_EB");
}

}  // namespace
