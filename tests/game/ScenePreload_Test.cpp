// The images decoded ahead for each scene: each list holds what its scene loads while it
// is built, and the scene before it gets them ready, so building one decodes nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>

#include "ActivityScenes.h"
#include "Level_screen.h"
#include "Main_Screen.h"
#include "ScenePreload.h"
#include "SplashScreen.h"
#include "render/TextureCache.h"
#include "scene/Director.h"
#include "support/GameHarness.h"

namespace {

struct SceneMaker {
    const char* name;
    std::function<eng::Scene*()> make;
};

// The list is built on the first call and reused afterwards. Each name doubles as the key handed
// to ImagesBuiltBy, so it must match the spelling used there. The lambdas put off the building: no
// scene exists until its maker is called.
const std::vector<SceneMaker>& everyScene() {
    static const std::vector<SceneMaker> scenes = {
        {"Main_Screen", [] { return Main_Screen::scene(); }},
        {"Level_screen", [] { return Level_screen::scene(); }},
        {"Phase_1_DRESSUP", [] { return Phase_1_DRESSUP::scene(); }},
        {"P2_Hidden_Obj", [] { return P2_Hidden_Obj::scene(); }},
        {"P3_Milk_View", [] { return P3_Milk_View::scene(); }},
        {"Phase_3_Flake_View", [] { return Phase_3_Flake_View::scene(); }},
        {"p3_Fruit_View", [] { return p3_Fruit_View::scene(); }},
        {"P4_Bath_View", [] { return P4_Bath_View::scene(); }},
        {"P5_CleanUp_view", [] { return P5_CleanUp_view::scene(); }},
        {"Phase6_sleep_view", [] { return Phase6_sleep_view::scene(); }},
    };
    return scenes;
}

eng::TextureCache& cache() { return eng::Director::getInstance()->getTextureCache(); }

TEST(ScenePreload, EachListHoldsWhatItsSceneLoadsWhileItIsBuilt) {
    for (const SceneMaker& scene : everyScene()) {
        SCOPED_TRACE(scene.name);
        // A new harness for each scene, so images cached by the scene before cannot hide a missing
        // entry. The size check confirms the empty start.
        test::GameHarness game;
        ASSERT_EQ(cache().size(), 0u);
        scene.make();  // autoreleased; built here, with nothing cached before
        const std::vector<std::string> loaded = cache().names();
        // Sets make the comparison below independent of loading order.
        const std::set<std::string> built(loaded.begin(), loaded.end());
        const std::vector<std::string>& list = ImagesBuiltBy(scene.name);
        const std::set<std::string> listed(list.begin(), list.end());
        // The set drops repeats, so a name listed twice makes it smaller than the list. The
        // comparison of the two sets could not show that.
        EXPECT_EQ(listed.size(), list.size()) << "a name twice";
        std::string printed;
        // Prints the names quoted, indented and followed by commas, so the text of a failure can
        // be pasted over the old list.
        for (const std::string& name : built) printed += "            \"" + name + "\",\n";
        EXPECT_EQ(listed, built) << "ScenePreload.cpp: the list of " << scene.name << " should be\n" << printed;
    }
}

TEST(ScenePreload, LevelTilesNameTheirScenes) {
    for (int level = 1; level <= 6; ++level) {
        // The message names the scene whose list came back empty.
        for (const std::string& scene : LevelScenes(level)) EXPECT_FALSE(ImagesBuiltBy(scene).empty()) << scene;
    }
    EXPECT_TRUE(LevelScenes(10).empty());
}

}  // namespace
