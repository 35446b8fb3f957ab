// The touch-down menus: they fire when a finger lands inside their band, let the touch go
// on to the scene, and never fire when the finger lifts.
#include <gtest/gtest.h>

#include <string>

#include "CCBeganMenu.h"
#include "GlobalState.h"
#include "MenuTouchDown.h"
#include "game/support/SharedPartsScene.h"
#include "scene/Director.h"
#include "support/GameHarness.h"
#include "ui/MenuItem.h"
#include "ui/ScrollView.h"

using eng::MenuItemImage;
using eng::Vec2;

namespace {

// Counts how often one item's callback ran. The callback made in makeItem holds a reference to
// this struct, so a Tool has to stay at the same address and outlive the last touch that can reach
// its item.
struct Tool {
    MenuItemImage* item = nullptr;
    int fired = 0;
};

// Items take the callback through `Tool`, which the test keeps for as long as the scene lives.
MenuItemImage* makeItem(Tool& tool) {
    tool.item = MenuItemImage::create("setting_menu.png", "setting_next.png", [&tool](eng::MenuItem*) { ++tool.fired; });
    return tool.item;
}

// Each test gets its own harness running a SharedPartsScene, whose layer records the touches it
// receives in `began` and `moved`. Tests add menus to that layer, so one simulated touch shows
// both what the menu did with it (Tool::fired, the selection) and whether the scene still saw it.
struct TouchDownMenuTest : ::testing::Test {
    test::GameHarness game;
    test::SharedPartsScene* scene = nullptr;

    void SetUp() override {
        game.runScene(test::SharedPartsScene::scene());
        scene = game.runningLayer<test::SharedPartsScene>();
        ASSERT_NE(scene, nullptr);
    }

    // A menu at the origin with its items where the tests put them, as the activities place them.
    template <class M>
    M* addMenu(std::initializer_list<MenuItemImage*> items) {
        // The menu is created empty and then filled, so the same template works for both menu
        // classes. With the menu at the origin an item's position is also the point the tests
        // touch, and z-order 50 is set on the scene's child, not on the items.
        M* menu = M::create();
        menu->setPosition(0, 0);
        for (MenuItemImage* item : items) menu->addChild(item);
        scene->addChild(menu, 50);
        return menu;
    }
};

// --- where a landing finger fires --------------------------------------------------------------

struct BandCase {
    bool began;  // CCBeganMenu instead of MenuTouchDown
    // A value of 1 widens the band of MenuTouchDown alone. With 2 it fires from x=112 to 652; with
    // 1 it also fires at 100 and 709, but not at 35 or 710. CCBeganMenu still refuses 100 and 700
    // when the value is 1.
    int phase6;  // check_phase6_touch
    float x;
    bool fires;
};

TEST_F(TouchDownMenuTest, AFingerLandingInsideTheBandFiresAtOnceAndOutsideOnlySelects) {
    // The rows sit on both sides of the edges: 111 and 112, 652 and 653, 709 and 710. The wide
    // band's lower edge is pinned less tightly, somewhere above 35 and no higher than 100.
    const BandCase cases[] = {
        {false, 2, 100, false}, {false, 2, 111, false}, {false, 2, 112, true}, {false, 2, 400, true},
        {false, 2, 652, true},  {false, 2, 653, false}, {false, 2, 700, false}, {false, 0, 700, false},
        {false, 1, 700, true},  {false, 1, 100, true},  {false, 1, 35, false},  {false, 1, 710, false},
        {false, 1, 709, true},  {true, 1, 700, false},  {true, 1, 100, false},  {true, 2, 111, false},
        {true, 2, 653, false},  {true, 0, 400, true},   {true, 1, 652, true},
    };
    for (const BandCase& c : cases) {
        SCOPED_TRACE(std::string(c.began ? "CCBeganMenu" : "MenuTouchDown") + " x=" + std::to_string(c.x) +
                     " phase6=" + std::to_string(c.phase6));
        check_phase6_touch = c.phase6;
        Tool tool;
        makeItem(tool)->setPosition(c.x, 300);
        // Both branches are cast to eng::Menu because the conditional operator needs one common
        // type for the two unrelated menu pointers.
        eng::Menu* menu = c.began ? static_cast<eng::Menu*>(addMenu<CCBeganMenu>({tool.item}))
                                  : static_cast<eng::Menu*>(addMenu<MenuTouchDown>({tool.item}));
        game.frame();
        // Cleared for each case, so that the size check after the landing counts this touch and
        // not those of earlier rows.
        scene->began.clear();

        game.touchDown({c.x, 300});
        EXPECT_EQ(tool.fired, c.fires ? 1 : 0) << "fires on touch-down, not later";
        // Checked for rows that do not fire as well: the band decides about the callback, while
        // selection depends on the finger being over the item.
        EXPECT_TRUE(tool.item->isSelected());
        ASSERT_EQ(scene->began.size(), 1u) << "the scene's own handler sees the same touch";
        EXPECT_EQ(scene->began[0], Vec2(c.x, 300));
        game.frame();
        game.touchUp({c.x, 300});
        game.frame();
        EXPECT_EQ(tool.fired, c.fires ? 1 : 0) << "lifting the finger never fires";
        EXPECT_FALSE(tool.item->isSelected());

        // The menu has to go before the loop body ends, because its item's callback refers to this
        // iteration's Tool. It also keeps the next case's touch from meeting two menus.
        menu->removeFromParent();
        game.frame();
    }
}

TEST_F(TouchDownMenuTest, OnlyTheFirstMenuLogsTheLandingX) {
    Tool down, began;
    makeItem(down)->setPosition(300, 300);
    makeItem(began)->setPosition(300, 600);
    addMenu<MenuTouchDown>({down.item});
    addMenu<CCBeganMenu>({began.item});
    game.frame();

    // This lands on the CCBeganMenu item, which fires (began.fired ends at 1) but writes nothing
    // to the log.
    game.tap({300, 600});
    game.tap({500, 300});  // no item there: nothing to report
    EXPECT_TRUE(game.logLines().empty());
    // The half pixel shows that the landing x itself is logged, with six decimals, and not the
    // item's position of 300.
    game.tap({300.5f, 300});
    ASSERT_EQ(game.logLines().size(), 1u);
    EXPECT_EQ(game.logLines()[0], "300.500000");
    EXPECT_EQ(down.fired, 1);
    EXPECT_EQ(began.fired, 1);
}

TEST_F(TouchDownMenuTest, SlidingBetweenItemsOnlyMovesTheSelection) {
    Tool a, b;
    makeItem(a)->setPosition(300, 300);
    makeItem(b)->setPosition(500, 300);
    MenuTouchDown* menu = addMenu<MenuTouchDown>({a.item, b.item});
    game.frame();

    game.touchDown({300, 300});
    EXPECT_EQ(a.fired, 1);
    game.touchMove({500, 300});
    EXPECT_FALSE(a.item->isSelected());
    EXPECT_TRUE(b.item->isSelected());
    EXPECT_EQ(menu->selectedItem(), b.item);
    // A second finger on the other item while the first is down does not fire it.
    game.touchDown({300, 300}, 1);
    game.touchUp({300, 300}, 1);
    EXPECT_EQ(a.fired, 1);
    // No item lies at this point, so the selection becomes null while the touch stays tracked.
    // That is why sliding back onto b below can select it again.
    game.touchMove({400, 700});
    EXPECT_EQ(menu->selectedItem(), nullptr);
    EXPECT_FALSE(b.item->isSelected());
    game.touchMove({500, 300});
    game.touchUp({500, 300});
    game.frame();
    EXPECT_EQ(a.fired, 1);
    EXPECT_EQ(b.fired, 0) << "sliding onto an item and lifting there fires nothing";
    // The three moves are to (500, 300), to (400, 700) and back to (500, 300). The second finger
    // went down and up without moving, so it adds none.
    EXPECT_EQ(scene->moved.size(), 3u) << "the scene follows the drag too";
    EXPECT_TRUE(game.logLines().size() == 1u) << "one trace, no state errors";

    // The menu is waiting again: the next landing fires.
    game.tap({500, 300});
    EXPECT_EQ(b.fired, 1);
}

TEST_F(TouchDownMenuTest, EventsAfterTheTrackedItemVanishedAreLoggedAndHandlingGoesOn) {
    Tool a, b;
    makeItem(a)->setPosition(300, 300);
    makeItem(b)->setPosition(500, 300);
    // Removing the item from the menu inside its own callback could otherwise drop the last
    // reference while that callback is still running. The release at the end of the test balances
    // this.
    a.item->retain();  // the callback takes its own item out of the row
    MenuTouchDown* menu = addMenu<MenuTouchDown>({a.item, b.item});
    // Replaces the callback from makeItem. The touch that fires it is still tracked when the item
    // leaves the menu, which produces the "invalid state" that the later move, end and cancel
    // events report.
    a.item->setCallback([&](eng::MenuItem*) {
        ++a.fired;
        menu->removeChild(a.item);
    });
    game.frame();

    game.touchDown({300, 300});
    EXPECT_EQ(a.fired, 1);
    game.touchMove({500, 300});
    EXPECT_TRUE(game.logged("[Menu ccTouchMoved] -- invalid state"));
    EXPECT_TRUE(b.item->isSelected()) << "the move is still handled";
    game.touchUp({500, 300});
    EXPECT_TRUE(game.logged("[Menu ccTouchEnded] -- invalid state"));
    EXPECT_FALSE(b.item->isSelected());
    EXPECT_EQ(b.fired, 0);

    // Back in the row, the item removes itself again on the next landing, so the cancel path can
    // be checked from the same broken state.
    menu->addChild(a.item);
    game.clearLog();
    game.touchDown({300, 300});
    eng::Director::getInstance()->getTouchDispatcher().cancelAll();
    EXPECT_TRUE(game.logged("[Menu ccTouchCancelled] -- invalid state"));

    // A cancelled touch in the normal state unselects quietly.
    game.clearLog();
    // The log was emptied just before, or the earlier "invalid state" lines would fail the check
    // below. This landing is b's first firing and the tap after the cancel is its second.
    game.touchDown({500, 300});
    EXPECT_TRUE(b.item->isSelected());
    eng::Director::getInstance()->getTouchDispatcher().cancelAll();
    EXPECT_FALSE(b.item->isSelected());
    EXPECT_FALSE(game.logged("invalid state"));
    game.tap({500, 300});
    EXPECT_EQ(b.fired, 2) << "waiting again after the cancel";
    a.item->release();
}

TEST_F(TouchDownMenuTest, AHiddenOrDisabledMenuTakesNoTouch) {
    Tool tool;
    makeItem(tool)->setPosition(400, 300);
    eng::Node* holder = eng::Node::create();
    scene->addChild(holder, 50);
    MenuTouchDown* menu = MenuTouchDown::create({tool.item, nullptr});
    menu->setPosition(0, 0);
    holder->addChild(menu);
    game.frame();

    // Three separate reasons to refuse a touch are tried one at a time: a hidden parent, a
    // disabled menu under a visible parent, and an enabled menu that is itself hidden. The scene
    // still receives all three taps.
    holder->setVisible(false);
    game.tap({400, 300});
    menu->setEnabled(false);
    holder->setVisible(true);
    game.tap({400, 300});
    menu->setEnabled(true);
    menu->setVisible(false);
    game.tap({400, 300});
    EXPECT_EQ(tool.fired, 0);
    EXPECT_FALSE(tool.item->isSelected());
    EXPECT_TRUE(game.logLines().empty());
    EXPECT_EQ(scene->began.size(), 3u);

    menu->setVisible(true);
    game.tap({400, 300});
    EXPECT_EQ(tool.fired, 1);
}

TEST(TouchDownMenuCreate, EveryFormHoldsTheItemsGiven) {
    test::GameHarness game;
    Tool a, b, c;
    makeItem(a);
    makeItem(b);
    makeItem(c);
    MenuTouchDown* list = MenuTouchDown::create(a.item, b.item, nullptr, c.item);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->getChildrenCount(), 2u) << "a list ends at its first null";
    // The list above stopped before c, so c.item is in no menu yet and can be used here.
    MenuTouchDown* array = MenuTouchDown::createWithArray({c.item, nullptr});
    EXPECT_EQ(array->getChildrenCount(), 1u);
    EXPECT_EQ(MenuTouchDown::create()->getChildrenCount(), 0u);

    // makeItem builds a new item and points the Tool at it; the earlier ones already belong to the
    // menus above.
    CCBeganMenu* one = CCBeganMenu::create(makeItem(a), nullptr);
    EXPECT_EQ(one->getChildrenCount(), 1u);
    EXPECT_EQ(CCBeganMenu::createWithArray({makeItem(b), makeItem(c)})->getChildrenCount(), 2u);
    EXPECT_EQ(CCBeganMenu::create()->getChildrenCount(), 0u);
}

// --- inside a tool strip ------------------------------------------------------------------------

TEST_F(TouchDownMenuTest, InsideAToolStripItFiresThroughTheOffsetWhileTheStripScrolls) {
    // As the dress-up lays out a strip: the view low on the screen, the content lowered by 440.
    eng::ScrollView* strip = eng::ScrollView::create({530, 150});
    strip->setPosition(120, 120);
    strip->setContentSize({1800, 150});
    strip->setContentOffset({0, -440});
    Tool tools[6];
    MenuTouchDown* menu = MenuTouchDown::create();
    // The loop variable must be a reference: the callback keeps the address of the Tool it is
    // given, and a copy would be gone after each round.
    for (Tool& tool : tools) {
        makeItem(tool)->setScale(0.85f);
        menu->addChild(tool.item);
    }
    menu->alignItemsHorizontally(50);
    menu->setPosition(900 - 500, 475);
    strip->addChild(menu);
    scene->addChild(strip, 20);
    game.frame();

    // Taken before the drag, since the centre moves with the strip. The drag starts on this tool,
    // so one touch both fires it and scrolls the content 200 to the left at most by finger travel.
    const Vec2 first = test::GameHarness::centreOf(tools[0].item);
    ASSERT_GT(first.x, 120);
    ASSERT_NEAR(first.y, 155, 0.5f) << "120 - 440 + 475";
    game.drag(first, first - Vec2(200, 0), 0.5f);
    game.advance(1.0f);
    EXPECT_EQ(tools[0].fired, 1);
    EXPECT_LT(strip->getContentOffset().x, -100) << "the strip scrolled with the same touch";
    EXPECT_FLOAT_EQ(strip->getContentOffset().y, -440);

    // The items are hit where they have scrolled to, not where they were laid out.
    EXPECT_FALSE(tools[0].item->containsWorldPoint(first));
    const Vec2 third = test::GameHarness::centreOf(tools[2].item);
    ASSERT_LT(third.x, first.x + 128) << "it came closer by the scrolled amount";
    game.tap(third);
    EXPECT_EQ(tools[2].fired, 1);
    // The one firing counted here is the first tool's, from the start of the drag; the tap on the
    // third added nothing to its neighbours.
    EXPECT_EQ(tools[0].fired + tools[1].fired + tools[3].fired, 1);

    strip->setVisible(false);
    // Same point as the tap that just fired, so the strip's visibility is the only thing that has
    // changed.
    game.tap(third);
    EXPECT_EQ(tools[2].fired, 1) << "a hidden strip's tools do not fire";
}

}  // namespace
