// Menus driven through the real touch dispatcher: an item fires when the finger lifts on
// it, the touch is swallowed, the order rules between menus hold (a background menu under
// buttons, two menus at one point), switched-off, disabled and hidden menus claim nothing,
// opacity reaches the items' images, images swap by name, and a touch-down subclass
// reuses the lookup without swallowing.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "scene/Director.h"
#include "scene/Layer.h"
#include "scene/Sprite.h"
#include "scene/Touch.h"
#include "support/GameHarness.h"
#include "support/TestImages.h"
#include "support/TouchCountingLayer.h"
#include "ui/Ui.h"

using namespace eng;

namespace {

using RecordingLayer = test::TouchCountingLayer;

// Drives menus with simulated touches in a running scene and checks which items fire. The
// fixture's layer sits below the menus and counts the touches that reach it, which shows whether a
// menu swallowed one. Items made by button() append their name to fired, so that list records both
// what fired and in which order. The menuWith() helper puts a menu's origin at the screen origin,
// so item positions can be read directly as touch points. The last test uses a menu subclass with
// its own touch handling.
struct MenuTest : ::testing::Test {
    test::GameHarness game;
    test::TestImages images;
    RecordingLayer* layer = nullptr;
    std::vector<std::string> fired;

    void SetUp() override {
        images.addPng("button.png", 100, 50);
        images.addPng("button pressed.png", 100, 50);
        images.addPng("button off.png", 100, 50);
        images.addPng("wide.png", 300, 60);
        images.useAsContent();
        Scene* scene = Scene::create();
        layer = RecordingLayer::make();
        scene->addChild(layer);
        game.runScene(scene);
    }

    /// An item named `name` centred on `at` (in a menu at the origin) that notes when it fires.
    MenuItemImage* button(const std::string& name, Vec2 at, const std::string& image = "button.png") {
        // The name is captured by value, since the callback runs long after this call has
        // returned.
        auto* item = MenuItemImage::create(image, "button pressed.png", "button off.png",
                                           [this, name](MenuItem*) { fired.push_back(name); });
        item->setPosition(at);
        return item;
    }
    Menu* menuWith(std::initializer_list<MenuItem*> items) {
        Menu* menu = Menu::create(items);
        // A new menu sits at the window centre; without this, every item would be shifted by (384,
        // 512) from the touch points used in the tests.
        menu->setPosition(0, 0);
        layer->addChild(menu);
        return menu;
    }
    using Names = std::vector<std::string>;
};

TEST_F(MenuTest, FiresWhenTheFingerLiftsOnTheItem) {
    MenuItemImage* item = button("play", {200, 300});
    menuWith({item});
    EXPECT_EQ(item->getContentSize(), Size(100, 50));

    game.touchDown({200, 300});
    EXPECT_TRUE(fired.empty());
    EXPECT_TRUE(item->isSelected());
    EXPECT_EQ(item->shownImage(), item->selectedImage());
    // Still on the item: 100 x 50 centred on (200, 300) covers x 150 to 250 and y 275 to 325. The
    // finger need not lift where it went down.
    game.touchUp({240, 320});
    EXPECT_EQ(fired, Names{"play"});
    EXPECT_FALSE(item->isSelected());
    EXPECT_EQ(item->shownImage(), item->normalImage());

    // Slid off and released outside: nothing.
    game.touchDown({200, 300});
    game.touchMove({400, 300});
    EXPECT_FALSE(item->isSelected());
    game.touchUp({400, 300});
    EXPECT_EQ(fired, Names{"play"});

    // Off and back on before lifting: it fires.
    game.touchDown({200, 300});
    game.touchMove({400, 300});
    game.touchMove({160, 290});
    game.touchUp({160, 290});
    EXPECT_EQ(fired, (Names{"play", "play"}));

    // Lifted outside without a move in between: nothing.
    game.touchDown({200, 300});
    // x 260 is 10 past the right edge at 250, so the lift point itself must be tested, not just
    // the last move.
    game.touchUp({260, 300});
    EXPECT_EQ(fired.size(), 2u);
}

TEST_F(MenuTest, TheCallbackGetsTheItemAsSender) {
    MenuItem* sender = nullptr;
    auto* item = MenuItemImage::create("button.png", "", [&](MenuItem* s) { sender = s; });
    item->setTag(42);
    item->setPosition(100, 100);
    menuWith({item});
    game.tap({100, 100});
    ASSERT_EQ(sender, item);
    EXPECT_EQ(sender->getTag(), 42);
}

TEST_F(MenuTest, AClaimedTouchIsSwallowedAndOthersReachTheLayer) {
    menuWith({button("a", {200, 300})});
    game.tap({200, 300});
    EXPECT_EQ(layer->began, 0);
    game.tap({600, 600});
    EXPECT_EQ(layer->began, 1);
}

TEST_F(MenuTest, AFullScreenBackgroundMenuAddedFirstDoesNotEatTheButtonsOnTop) {
    images.addPng("background.png", 96, 128);
    MenuItemImage* background = button("background", {384, 512}, "background.png");
    // 96 x 8 = 768 and 128 x 8 = 1024, so the hit area has to take the item's scale into account.
    background->setScale(8);  // covers the whole 768 x 1024 screen
    menuWith({background});
    menuWith({button("ok", {300, 400}), button("cancel", {500, 400})});
    game.tap({300, 400});
    game.tap({500, 400});
    // Only the background covers this point, which shows that it still takes touches the buttons
    // leave.
    game.tap({100, 900});
    EXPECT_EQ(fired, (Names{"ok", "cancel", "background"}));
    EXPECT_EQ(layer->began, 0);
}

TEST_F(MenuTest, OfTwoSwallowingMenusAtOnePointTheLaterRegisteredWins) {
    menuWith({button("first", {300, 300})});
    menuWith({button("second", {320, 310})});
    // Both items cover this point: the first spans x 250 to 350 and y 275 to 325, the second x 270
    // to 370 and y 285 to 335.
    game.tap({310, 305});
    EXPECT_EQ(fired, Names{"second"});
}

TEST_F(MenuTest, ItemsLaterInTheMenuAreOnTop) {
    Menu* menu = menuWith({button("under", {300, 300}), button("over", {320, 300})});
    game.tap({310, 300});
    EXPECT_EQ(fired, Names{"over"});
    // The front child is "under", the first item given to the menu. Raising its z order must
    // change the hit order along with the drawing order.
    menu->getChildren().front()->setZOrder(5);  // "under" now drawn last
    game.tap({310, 300});
    EXPECT_EQ(fired, (Names{"over", "under"}));
}

TEST_F(MenuTest, SwitchedOffDisabledOrHiddenMenusClaimNothing) {
    // One way to switch a menu off and the matching way to restore it. Both get the menu, its item
    // and the node that holds the menu, and use the one they need.
    struct Case {
        const char* name;
        std::function<void(Menu*, MenuItem*, Node*)> off;
        std::function<void(Menu*, MenuItem*, Node*)> on;
    };
    const std::vector<Case> cases = {
        {"touch off", [](Menu* m, MenuItem*, Node*) { m->setTouchEnabled(false); },
         [](Menu* m, MenuItem*, Node*) { m->setTouchEnabled(true); }},
        {"menu disabled", [](Menu* m, MenuItem*, Node*) { m->setEnabled(false); },
         [](Menu* m, MenuItem*, Node*) { m->setEnabled(true); }},
        {"item disabled", [](Menu*, MenuItem* i, Node*) { i->setEnabled(false); },
         [](Menu*, MenuItem* i, Node*) { i->setEnabled(true); }},
        {"menu invisible", [](Menu* m, MenuItem*, Node*) { m->setVisible(false); },
         [](Menu* m, MenuItem*, Node*) { m->setVisible(true); }},
        {"item invisible", [](Menu*, MenuItem* i, Node*) { i->setVisible(false); },
         [](Menu*, MenuItem* i, Node*) { i->setVisible(true); }},
        {"ancestor invisible", [](Menu*, MenuItem*, Node* holder) { holder->setVisible(false); },
         [](Menu*, MenuItem*, Node* holder) { holder->setVisible(true); }},
    };
    Node* holder = Node::create();
    layer->addChild(holder);
    MenuItemImage* item = button("b", {200, 200});
    Menu* menu = Menu::create({item});
    menu->setPosition(0, 0);
    holder->addChild(menu);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fired.clear();
        layer->began = 0;
        c.off(menu, item, holder);
        game.tap({200, 200});
        EXPECT_TRUE(fired.empty());
        // The unclaimed touch falls through to the layer. After the switch back the count stays at
        // 1, because the menu swallows the second tap.
        EXPECT_EQ(layer->began, 1);
        c.on(menu, item, holder);
        game.tap({200, 200});
        EXPECT_EQ(fired, Names{"b"});
        EXPECT_EQ(layer->began, 1);
    }
    EXPECT_TRUE(menu->isTouchEnabled());
}

TEST_F(MenuTest, SwitchingTouchOffMidPressDropsThePress) {
    MenuItemImage* item = button("b", {200, 200});
    Menu* menu = menuWith({item});
    game.touchDown({200, 200});
    // The press is dropped at this call, not at the lift: the item is deselected before the finger
    // goes up.
    menu->setTouchEnabled(false);
    EXPECT_FALSE(item->isSelected());
    game.touchUp({200, 200});
    menu->setTouchEnabled(true);
    game.tap({200, 200});
    EXPECT_EQ(fired, Names{"b"});  // only the second tap; the menu was not left waiting
}

TEST_F(MenuTest, OpacityReachesEveryItemAndItsImages) {
    MenuItemImage* a = button("a", {100, 100});
    // Made without a selected image, so one can be added after the menu's opacity has been set.
    MenuItemImage* b = MenuItemImage::create("button.png", "");
    Menu* menu = menuWith({a, b});
    menu->setOpacity(150);
    for (MenuItemImage* item : {a, b}) {
        EXPECT_EQ(item->getOpacity(), 150);
        EXPECT_EQ(item->normalImage()->getOpacity(), 150);
    }
    EXPECT_EQ(a->selectedImage()->getOpacity(), 150);
    EXPECT_EQ(a->disabledImage()->getOpacity(), 150);
    // Images added later take the item's opacity too.
    b->setSelectedImage("button pressed.png");
    EXPECT_EQ(b->selectedImage()->getOpacity(), 150);
}

TEST_F(MenuTest, ImagesSwapByNameAndTheHitAreaFollowsTheNormalImage) {
    MenuItemImage* item = button("b", {300, 300});
    menuWith({item});
    // The 100 wide button ends at x 350, so this misses. With the 300 wide image the item spans x
    // 150 to 450, and the same tap hits.
    game.tap({390, 300});
    EXPECT_TRUE(fired.empty());
    item->setNormalImage("wide.png");
    EXPECT_EQ(item->normalImage()->imageName(), "wide.png");
    EXPECT_EQ(item->getContentSize(), Size(300, 60));
    game.tap({390, 300});
    EXPECT_EQ(fired, Names{"b"});

    item->setEnabled(false);
    EXPECT_EQ(item->shownImage(), item->disabledImage());
    item->setDisabledImage("");
    EXPECT_EQ(item->shownImage(), item->normalImage());  // no disabled image: the normal one
}

TEST_F(MenuTest, AMissingImageIsLoggedAndLeavesAnItemThatCoversNothing) {
    // Creation still returns an item when its image cannot be found; the test relies on the log
    // line and on the tap beside its position not firing.
    auto* item = MenuItemImage::create("no such button.png", "", [this](MenuItem*) { fired.push_back("x"); });
    ASSERT_NE(item, nullptr);
    item->setPosition(200, 200);
    menuWith({item});
    EXPECT_TRUE(game.logged("no such button.png"));
    game.tap({210, 210});
    EXPECT_TRUE(fired.empty());
}

TEST_F(MenuTest, AlignsItemsInARowOrAColumnAroundItsOrigin) {
    MenuItemImage* a = button("a", {0, 0});
    MenuItemImage* b = button("b", {0, 0}, "wide.png");
    MenuItemImage* c = button("c", {0, 0});
    // Alignment uses the scaled size, so this item counts as 50 x 25.
    c->setScale(0.5f);
    Menu* menu = menuWith({a, b, c});
    // Widths 100 + 300 + 50 and two gaps of 10: 470 wide, from -235.
    menu->alignItemsHorizontally(10);
    // Each position is an item's centre. From the left edge at -235, a is at -235 + 50 = -185, b
    // at -235 + 100 + 10 + 150 = 25, and c at -235 + 110 + 310 + 25 = 210.
    EXPECT_EQ(a->getPosition(), Vec2(-185, 0));
    EXPECT_EQ(b->getPosition(), Vec2(25, 0));
    EXPECT_EQ(c->getPosition(), Vec2(210, 0));
    // Heights 50 + 60 + 25 and two gaps of 5: 145 tall, from +72.5 down.
    menu->alignItemsVertically(5);
    // Going down from the top: 72.5 - 25 = 47.5, then 72.5 - 50 - 5 - 30 = -12.5, then 72.5 - 55 -
    // 65 - 12.5 = -60. The first item ends up highest because y grows upward.
    EXPECT_EQ(a->getPosition(), Vec2(0, 47.5f));
    EXPECT_EQ(b->getPosition(), Vec2(0, -12.5f));
    EXPECT_EQ(c->getPosition(), Vec2(0, -60));
}

TEST_F(MenuTest, ANewMenuSitsAtTheWindowCentre) {
    MenuItemImage* item = button("centre", {0, 0});
    layer->addChild(Menu::create({item}));
    // The offset (45, -20) from the window centre lies just inside the item's half size of 50 x
    // 25.
    game.tap({384 + 45, 512 - 20});
    EXPECT_EQ(fired, Names{"centre"});
    EXPECT_EQ(Menu::create()->getChildrenCount(), 0u);
}

TEST_F(MenuTest, ACallbackMayRemoveItsOwnMenu) {
    // Declared ahead of the item because the callback refers to it; it gets its value below,
    // before any tap can run the callback.
    Menu* menu = nullptr;
    auto* item = MenuItemImage::create("button.png", "", [&](MenuItem*) { menu->removeFromParent(); });
    item->setPosition(100, 100);
    menu = menuWith({item});
    const int before = Node::liveCount();
    game.tap({100, 100});
    // The removed nodes are really freed once the tap is over, while the menu was still handling
    // the touch when its callback removed it.
    EXPECT_LT(Node::liveCount(), before);
    game.tap({100, 100});
    EXPECT_EQ(layer->began, 1);
}

TEST_F(MenuTest, RemovingThePressedItemEndsThePress) {
    MenuItemImage* item = button("gone", {100, 100});
    Menu* menu = menuWith({item, button("stays", {300, 100})});
    game.touchDown({100, 100});
    // The item goes away between touch-down and lift. The menu must neither fire it nor stay stuck
    // in the press, which the tap on "stays" confirms.
    menu->removeChild(item);
    game.touchUp({100, 100});
    game.tap({300, 100});
    EXPECT_EQ(fired, Names{"stays"});
}

/// A menu that fires on touch-down and lets the touch through, as the game's tool strips do.
class TouchDownMenu : public Menu {
public:
    // Sets the new menu up in the engine's usual way: construct, initialise, then autorelease, so
    // the caller owns nothing and the parent it is added to keeps it alive.
    static TouchDownMenu* make(std::initializer_list<MenuItem*> items) {
        auto* m = new TouchDownMenu();
        m->initWithArray(items);
        m->setPosition(0, 0);
        m->autorelease();
        return m;
    }
    // Fires at touch-down instead of at the lift. Returning true claims the touch, so its end is
    // delivered here too; returning false on a miss leaves the state at Waiting. The state and the
    // selection are set before activate(), so the callback sees the press already under way.
    bool onTouchBegan(Touch* touch) override {
        if (m_state != State::Waiting || !m_enabled) return false;
        MenuItem* item = itemForTouch(touch);
        if (!item) return false;
        m_state = State::TrackingTouch;
        selectItem(item);
        item->activate();
        return true;
    }
    // Does not activate anything, since the item fired at touch-down. Going back to Waiting is
    // what lets the next touch be accepted.
    void onTouchEnded(Touch*) override {
        selectItem(nullptr);
        m_state = State::Waiting;
    }

protected:
    void registerWithTouchDispatcher() override {
        // The final false registers the menu as non-swallowing, so a touch it claims still travels
        // on to the layer.
        Director::getInstance()->getTouchDispatcher().addTargetedDelegate(this, 0, false);
    }
};

TEST_F(MenuTest, ATouchDownSubclassFiresAtOnceAndLetsTheTouchThrough) {
    MenuItemImage* tool = button("tool", {200, 200});
    layer->addChild(TouchDownMenu::make({tool}));
    game.touchDown({200, 200});
    EXPECT_EQ(fired, Names{"tool"});
    // The layer got the touch although the menu claimed it.
    EXPECT_EQ(layer->began, 1);
    EXPECT_TRUE(tool->isSelected());
    game.touchUp({200, 200});
    EXPECT_EQ(fired, Names{"tool"});
    EXPECT_FALSE(tool->isSelected());

    // A standard menu over the same spot is asked first and swallows, whatever the order.
    menuWith({button("button", {200, 200})});
    game.tap({200, 200});
    // The tap adds "button" alone: the tool strip underneath never saw it, and the layer's count
    // does not move either.
    EXPECT_EQ(fired, (Names{"tool", "button"}));
    EXPECT_EQ(layer->began, 1);
}

}  // namespace
