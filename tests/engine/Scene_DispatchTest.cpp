// Touch routing: priority order, later registration first among equals, claim and swallow,
// invisible owners never asked, and standard (layer) handlers seeing what is left.
#include <gtest/gtest.h>

#include <cmath>

#include <string>
#include <vector>

#include "scene/Director.h"
#include "scene/Layer.h"
#include "scene/Touch.h"
#include "scene/TouchDispatcher.h"
#include "support/GameHarness.h"

using eng::Director;
using eng::Layer;
using eng::Node;
using eng::Rect;
using eng::Scene;
using eng::Touch;
using eng::Vec2;

namespace {

// Shared by the button and layer handlers below, so the order of its entries is the order in which
// the dispatcher called them. It is global and outlives a test, which is why SetUp clears it.
std::vector<std::string> g_events;

/// A node that claims touches inside its bounding box and writes down what it receives.
class Button : public Node, public eng::TargetedTouchDelegate {
public:
    // The creation reference goes to autorelease(), so a test hands the button to addChild and
    // never deletes it. The box is in the parent's coordinates.
    static Button* make(const std::string& name, Rect box, int priority, bool swallows) {
        auto* b = new Button();
        b->m_label = name;
        b->setPosition(box.origin);
        b->setContentSize(box.size);
        b->m_priority = priority;
        b->m_swallows = swallows;
        b->autorelease();
        return b;
    }
    // After an ordinary onExit this is a second removal of the same delegate, so removeDelegate
    // has to accept one that is already gone.
    ~Button() override { Director::getInstance()->getTouchDispatcher().removeDelegate(this); }
    // Registration happens on entering the scene, not in make(). With the scene already running,
    // the order of addChild calls is therefore the order of registration, which the tests on equal
    // priorities depend on.
    void onEnter() override {
        Node::onEnter();
        Director::getInstance()->getTouchDispatcher().addTargetedDelegate(this, m_priority, m_swallows);
    }
    void onExit() override {
        Director::getInstance()->getTouchDispatcher().removeDelegate(this);
        Node::onExit();
    }
    // Gives the dispatcher the node whose visibility, and whose parents' visibility, decides
    // whether this delegate is asked.
    Node* touchOwnerNode() override { return this; }
    // boundingBox() is in the parent's space, so the touch is converted with the parent and not
    // with this node. A parent must exist, which holds while the button is registered through
    // onEnter. Only a hit is recorded: being asked and refusing leaves no trace in g_events.
    bool onTouchBegan(Touch* t) override {
        const bool inside = boundingBox().containsPoint(getParent()->convertTouchToNodeSpace(t));
        if (inside) g_events.push_back(m_label + ":began");
        return inside;
    }
    void onTouchMoved(Touch*) override { g_events.push_back(m_label + ":moved"); }
    void onTouchEnded(Touch*) override { g_events.push_back(m_label + ":ended"); }

private:
    std::string m_label;
    int m_priority = 0;
    bool m_swallows = true;
};

// Stands for the standard handlers, which get what no targeted delegate swallowed. It writes one
// entry per call, however many touches the vector holds.
class RecordingLayer : public Layer {
public:
    static RecordingLayer* make() {
        auto* l = new RecordingLayer();
        l->init();
        l->setTouchEnabled(true);
        l->autorelease();
        return l;
    }
    void onTouchesBegan(const std::vector<Touch*>&) override { g_events.push_back("layer:began"); }
    void onTouchesMoved(const std::vector<Touch*>&) override { g_events.push_back("layer:moved"); }
    void onTouchesEnded(const std::vector<Touch*>&) override { g_events.push_back("layer:ended"); }
};

// The root is itself a RecordingLayer, so the exact event lists also check the layer: a list
// without "layer:" entries shows that the touch was swallowed.
struct DispatchTest : ::testing::Test {
    test::GameHarness game;
    Scene* scene = nullptr;
    Layer* root = nullptr;

    void SetUp() override {
        g_events.clear();
        scene = Scene::create();
        root = RecordingLayer::make();
        scene->addChild(root);
        game.runScene(scene);
    }
};

// Both have priority -128, so the later "button" is asked first. It spans 100 to 150 on each axis:
// (120, 120) is claimed and swallowed there, while (500, 500) is refused and passes on to
// "background".
TEST_F(DispatchTest, FullScreenHandlerAddedFirstDoesNotEatTheButtonOnTop) {
    root->addChild(Button::make("background", Rect(0, 0, 768, 1024), -128, true));
    root->addChild(Button::make("button", Rect(100, 100, 50, 50), -128, true));
    game.tap({120, 120});
    EXPECT_EQ(g_events, (std::vector<std::string>{"button:began", "button:ended"}));
    g_events.clear();
    game.tap({500, 500});
    EXPECT_EQ(g_events, (std::vector<std::string>{"background:began", "background:ended"}));
}

TEST_F(DispatchTest, TwoSwallowingHandlersAtOnePointTheLaterWins) {
    root->addChild(Button::make("first", Rect(0, 0, 200, 200), -128, true));
    root->addChild(Button::make("second", Rect(0, 0, 200, 200), -128, true));
    game.tap({50, 50});
    EXPECT_EQ(g_events, (std::vector<std::string>{"second:began", "second:ended"}));
}

// "touchdown" is registered later, but that only decides between equals: -128 comes before 0, and
// "menu" swallows the touch before "touchdown" is asked.
TEST_F(DispatchTest, LowerPriorityIsAskedFirstWhateverTheOrder) {
    root->addChild(Button::make("menu", Rect(0, 0, 200, 200), -128, true));
    root->addChild(Button::make("touchdown", Rect(0, 0, 200, 200), 0, false));
    game.tap({50, 50});
    EXPECT_EQ(g_events, (std::vector<std::string>{"menu:began", "menu:ended"}));
}

// The drag ends at (450, 450), inside "elsewhere", which still records nothing because claims are
// made only when a touch begins. The two frames of dragging give the two moved pairs, with the
// claimer ahead of the layer each time.
TEST_F(DispatchTest, NonSwallowingClaimLetsTheLayerSeeTheTouchAndMovesGoOnlyToTheClaimer) {
    root->addChild(Button::make("touchdown", Rect(0, 0, 200, 200), 0, false));
    root->addChild(Button::make("elsewhere", Rect(400, 400, 100, 100), 0, false));
    game.drag({50, 50}, {450, 450}, 2 * test::GameHarness::kFrame);
    EXPECT_EQ(g_events, (std::vector<std::string>{"touchdown:began", "layer:began", "touchdown:moved", "layer:moved",
                                                  "touchdown:moved", "layer:moved", "touchdown:ended", "layer:ended"}));
}

TEST_F(DispatchTest, FingersFarOutsideTheWindowArriveClampedToASaneRange) {
    struct WhereLayer : Layer {
        std::vector<std::pair<Vec2, Vec2>> seen;  // design, view
        void onTouchesMoved(const std::vector<Touch*>& touches) override {
            for (Touch* t : touches) seen.push_back({t->location(), t->locationInView()});
        }
    };
    auto* where = new WhereLayer();
    where->init();
    where->setTouchEnabled(true);
    where->autorelease();
    scene->addChild(where);
    // Each coordinate is treated on its own: values beyond 16384 either way stop at that limit,
    // and NaN becomes 0 while the 300 beside it is kept.
    const float nan = std::nanf(""), inf = INFINITY;
    const struct {
        Vec2 in, out;
    } cases[] = {
        {{-6e37f, -1e20f}, {-16384, -16384}},
        {{inf, -inf}, {16384, -16384}},
        {{nan, 300}, {0, 300}},
        {{-900, 2000}, {-900, 2000}},  // a mouse dragged out of the window: kept as it is
    };
    // The dispatcher is called directly so that the raw values reach it unchanged. Each point is
    // passed as both the design and the view position, so both must come out the same.
    auto& touches = Director::getInstance()->getTouchDispatcher();
    touches.touchBegan(0, {384, 512}, {384, 512});
    for (const auto& c : cases) touches.touchMoved(0, c.in, c.in);
    touches.touchEnded(0, {nan, nan}, {nan, nan});
    // Every move must arrive as its own call, and the count has to match before the loop indexes
    // into seen.
    ASSERT_EQ(where->seen.size(), std::size(cases));
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(i);
        for (const Vec2 got : {where->seen[i].first, where->seen[i].second}) {
            EXPECT_EQ(got.x, cases[i].out.x);
            EXPECT_EQ(got.y, cases[i].out.y);
        }
    }
    EXPECT_EQ(touches.activeTouchCount(), 0u) << "a junk position still lifts the finger";
}

// Swallowing lasts for the whole touch: the layer misses the move and the end as well as the
// beginning.
TEST_F(DispatchTest, SwallowedTouchNeverReachesTheLayer) {
    root->addChild(Button::make("menu", Rect(0, 0, 200, 200), -128, true));
    game.drag({50, 50}, {60, 60}, test::GameHarness::kFrame);
    EXPECT_EQ(g_events, (std::vector<std::string>{"menu:began", "menu:moved", "menu:ended"}));
}

// "hidden" is invisible itself, while "nested" is visible under an invisible folder. Both cover
// (50, 50) and swallow, so if either were asked, the layer entries would be missing.
TEST_F(DispatchTest, InvisibleOwnersAndOwnersUnderInvisibleParentsNeverClaim) {
    Button* hidden = Button::make("hidden", Rect(0, 0, 200, 200), -128, true);
    hidden->setVisible(false);
    root->addChild(hidden);
    Node* folder = Node::create();
    folder->setVisible(false);
    folder->addChild(Button::make("nested", Rect(0, 0, 200, 200), -128, true));
    root->addChild(folder);
    game.tap({50, 50});
    EXPECT_EQ(g_events, (std::vector<std::string>{"layer:began", "layer:ended"}));
}

TEST_F(DispatchTest, HandlerRemovedDuringDispatchIsNotAskedAgain) {
    Button* a = Button::make("a", Rect(0, 0, 200, 200), 0, false);
    root->addChild(a);
    game.touchDown({50, 50});
    // Leaving the scene runs onExit, which unregisters the button while it still holds its claim
    // on the finger. The release then goes to the layer alone.
    a->removeFromParent();
    game.touchUp({50, 50});
    EXPECT_EQ(g_events, (std::vector<std::string>{"a:began", "layer:began", "layer:ended"}));
}

// The two layers differ only in setKeypadEnabled, so a layer that never calls it gets no presses.
// Switching it off again stops delivery, leaving the count at 1 after the second press.
TEST_F(DispatchTest, BackKeyReachesOnlyLayersThatTakeIt) {
    struct BackLayer : Layer {
        int presses = 0;
        void keyBackClicked() override { ++presses; }
    };
    auto* taking = new BackLayer();
    taking->init();
    taking->autorelease();
    taking->setKeypadEnabled(true);
    auto* deaf = new BackLayer();
    deaf->init();
    deaf->autorelease();
    root->addChild(taking);
    root->addChild(deaf);
    game.backKey();
    EXPECT_EQ(taking->presses, 1);
    EXPECT_EQ(deaf->presses, 0);
    taking->setKeypadEnabled(false);
    game.backKey();
    EXPECT_EQ(taking->presses, 1);
}

}  // namespace
