// Scene changes: the new scene starts on the next frame, and the old one goes with every
// node, timer and action it made, so counters return to where they were.
#include <gtest/gtest.h>

#include <thread>

#include "audio/AudioEngine.h"
#include "audio/RecordingAudio.h"
#include "render/Texture2D.h"
#include "render/TextureCache.h"
#include "scene/Action.h"
#include "scene/ActionManager.h"
#include "scene/Director.h"
#include "scene/Layer.h"
#include "scene/Scheduler.h"
#include "scene/Sprite.h"
#include "scene/TouchDispatcher.h"
#include "support/GameHarness.h"
#include "support/TestImages.h"
#include "support/TouchCountingLayer.h"

using eng::Director;
using eng::Layer;
using eng::Node;
using eng::Scene;

namespace {

/// Runs forever and counts steps (stands in for any action).
class Forever : public eng::Action {
public:
    static Forever* make() {
        auto* a = new Forever();
        a->autorelease();
        return a;
    }
    void step(float) override { ++steps; }
    bool isDone() const override { return false; }
    Action* clone() const override { return make(); }
    int steps = 0;
};

Scene* busyScene(int children) {
    Scene* scene = Scene::create();
    Layer* layer = Layer::create();
    scene->addChild(layer);
    for (int i = 0; i < children; ++i) {
        eng::Sprite* s = eng::Sprite::create("red.png");
        s->setPosition(10.0f * i, 10.0f * i);
        layer->addChild(s, i % 3);
        s->runAction(Forever::make());
        s->schedule("tick", 0.5f, [](float) {});
        // A timer that captures the node itself must not keep it alive.
        s->scheduleOnce("later", 100.0f, [s](float) { s->setVisible(false); });
    }
    layer->scheduleUpdate();
    return scene;
}

TEST(SceneLifecycle, ReplaceSceneReleasesEveryNodeTimerAndAction) {
    test::TestImages images;
    test::GameHarness game;
    images.useAsContent();
    const int nodesBefore = Node::liveCount();
    const int actionsBefore = eng::Action::liveCount();

    game.runScene(busyScene(20));
    game.advance(1.0f);
    EXPECT_GT(Node::liveCount(), nodesBefore + 20);
    EXPECT_GE(Director::getInstance()->getScheduler().timerCount(), 40u);
    EXPECT_EQ(Director::getInstance()->getTextureCache().size(), 1u);

    Scene* next = Scene::create();
    Director::getInstance()->replaceScene(next);
    EXPECT_NE(game.runningScene(), next) << "the change waits for the next frame";
    game.frame();
    EXPECT_EQ(game.runningScene(), next);
    EXPECT_EQ(Node::liveCount(), nodesBefore + 1);
    EXPECT_EQ(eng::Action::liveCount(), actionsBefore);
    EXPECT_EQ(Director::getInstance()->getScheduler().timerCount(), 0u);
    EXPECT_EQ(eng::Scheduler::liveTimerRecords(), 0);
    EXPECT_EQ(Director::getInstance()->getTextureCache().size(), 0u) << "unused textures go with the scene";
}

TEST(SceneLifecycle, MemoryStaysFlatOverManySceneChanges) {
    test::TestImages images;
    test::GameHarness game;
    images.useAsContent();
    game.runScene(busyScene(5));
    game.runScene(busyScene(5));
    const int nodes = Node::liveCount();
    const int textures = eng::Texture2D::liveCount();
    for (int i = 0; i < 50; ++i) {
        Director::getInstance()->replaceScene(busyScene(5));
        game.advance(0.1f);
    }
    EXPECT_EQ(Node::liveCount(), nodes);
    EXPECT_EQ(eng::Texture2D::liveCount(), textures);
}

// A touch handler that leaves its scene and, in the same touch, adds one more sprite (a
// button's particle burst): the sprite is only let go at the end of the frame that changes
// scenes, and its image must leave the cache then, not one scene later.
TEST(SceneLifecycle, AnImageMadeAsTheSceneIsLeftGoesWithTheScene) {
    test::TestImages images;
    test::GameHarness game;
    images.useAsContent();
    game.runScene(busyScene(1));
    Director::getInstance()->replaceScene(Scene::create());
    Director::getInstance()->getRunningScene()->addChild(eng::Sprite::create("green.png"));
    game.advance(1.0f / 60.0f);
    eng::TextureCache& cache = Director::getInstance()->getTextureCache();
    EXPECT_EQ(cache.find("green.png"), nullptr) << "the old scene's image outlives it in the cache";
    EXPECT_EQ(cache.find("red.png"), nullptr);
    EXPECT_EQ(cache.size(), 0u);
}

TEST(SceneLifecycle, MainThreadWorkRunsAtTheStartOfTheNextFrame) {
    test::GameHarness game;
    game.runScene(Scene::create());
    int ran = 0;
    std::thread worker([&] { Director::getInstance()->performOnMainThread([&] { ++ran; }); });
    worker.join();
    EXPECT_EQ(ran, 0);
    game.frame();
    EXPECT_EQ(ran, 1);
}

TEST(SceneLifecycle, MissingImageLogsOnceAndGivesAnEmptySprite) {
    test::TestImages images;
    test::GameHarness game;
    images.useAsContent();
    images.writeFile("broken.png", "not a png at all");
    eng::Sprite* missing = eng::Sprite::create("nowhere.png");
    eng::Sprite* again = eng::Sprite::create("nowhere.png");
    eng::Sprite* broken = eng::Sprite::create("broken.png");
    EXPECT_EQ(missing->getContentSize(), eng::Size());
    EXPECT_EQ(again->getContentSize(), eng::Size());
    EXPECT_EQ(broken->getContentSize(), eng::Size());
    EXPECT_EQ(game.countLogged("nowhere.png"), 1u);
    EXPECT_EQ(game.countLogged("broken.png"), 1u);
    // A texture change by name makes the content size follow.
    EXPECT_TRUE(missing->setTexture("red.png"));
    EXPECT_EQ(missing->getContentSize(), eng::Size(8, 4));
}

/// Counts touches and back keys.
class Listener : public test::TouchCountingLayer {
public:
    static Listener* make() {
        auto* layer = new Listener();
        layer->init();
        layer->setTouchEnabled(true);
        layer->setKeypadEnabled(true);
        layer->autorelease();
        return layer;
    }
    void keyBackClicked() override { ++backs; }
    int backs = 0;
};

TEST(SceneLifecycle, ASceneThatHasAskedToBeReplacedTakesNoMoreInput) {
    test::GameHarness game;
    eng::TouchDispatcher& touches = Director::getInstance()->getTouchDispatcher();
    auto* oldLayer = Listener::make();
    oldLayer->retain();
    Scene* oldScene = Scene::create();
    oldScene->addChild(oldLayer);
    game.runScene(oldScene);
    touches.touchBegan(0, {10, 10}, {10, 10});  // a finger that stays down over the change
    ASSERT_EQ(oldLayer->began, 1);

    auto* newLayer = Listener::make();
    Scene* newScene = Scene::create();
    newScene->addChild(newLayer);
    Director::getInstance()->replaceScene(newScene);
    touches.touchMoved(0, {20, 10}, {20, 10});
    touches.touchBegan(1, {30, 30}, {30, 30});  // put down and lifted while the change waits
    touches.touchEnded(1, {30, 30}, {30, 30});
    touches.touchBegan(2, {40, 40}, {40, 40});  // put down while it waits, still down after
    Director::getInstance()->dispatchBackKey();
    EXPECT_EQ(oldLayer->began, 1);
    EXPECT_EQ(oldLayer->moved, 0);
    EXPECT_EQ(oldLayer->ended, 0);
    EXPECT_EQ(oldLayer->backs, 0);

    game.frame();
    touches.touchMoved(0, {30, 10}, {30, 10});
    touches.touchMoved(2, {50, 40}, {50, 40});
    EXPECT_EQ(newLayer->moved, 1) << "the finger held over the change moves on in the new scene";
    touches.touchEnded(0, {30, 10}, {30, 10});
    touches.touchEnded(2, {50, 40}, {50, 40});
    EXPECT_EQ(newLayer->ended, 1) << "the finger put down while the change waited is not the new scene's";
    Director::getInstance()->dispatchBackKey();
    EXPECT_EQ(newLayer->backs, 1);
    EXPECT_EQ(oldLayer->moved, 0);
    oldLayer->release();
}

}  // namespace

// The director hands back what a scene change freed on every platform: the sounds no
// scene plays any more, and the heap. The round-trip benchmark turns it off to compare.
TEST(SceneLifecycle, ASceneChangeFreesTheSoundsNoSceneUsesUnlessTurnedOff) {
    struct CountingAudio : eng::RecordingAudio {
        int released = 0;
        void releaseUnusedEffects() override { ++released; }
    };
    test::GameHarness game;
    auto audio = std::make_unique<CountingAudio>();
    CountingAudio* counting = audio.get();
    eng::AudioEngine::instance().setBackend(std::move(audio));
    game.runScene(Scene::create());
    const int first = counting->released;
    EXPECT_GE(first, 1) << "entering the first scene";
    Director::getInstance()->replaceScene(Scene::create());
    game.frame();
    EXPECT_EQ(counting->released, first + 1);
    game.frame();
    EXPECT_EQ(counting->released, first + 1) << "only a scene change frees them";

    Director::getInstance()->setReleasesMemoryAfterSceneChange(false);
    Director::getInstance()->replaceScene(Scene::create());
    game.frame();
    EXPECT_EQ(counting->released, first + 1);
    Director::getInstance()->setReleasesMemoryAfterSceneChange(true);
}
