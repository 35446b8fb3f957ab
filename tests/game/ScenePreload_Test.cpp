// The images decoded ahead for each scene: each list holds what its scene loads while it
// is built, and the scene before it gets them ready, so building one decodes nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>

#include "Activities.h"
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

/// The front screens and every scene of the activity table.
const std::vector<SceneMaker>& everyScene() {
    static const std::vector<SceneMaker> scenes = [] {
        std::vector<SceneMaker> list = {{"Main_Screen", [] { return Main_Screen::scene(); }},
                                        {"Level_screen", [] { return Level_screen::scene(); }}};
        for (const Activity& activity : Activities())
            for (const ActivityScene& scene : activity.scenes) list.push_back({scene.name, scene.make});
        return list;
    }();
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
    for (const Activity& activity : Activities()) {
        EXPECT_FALSE(activity.scenes.empty()) << activity.title;
        for (const ActivityScene& scene : activity.scenes) EXPECT_FALSE(ImagesBuiltBy(scene.name).empty()) << scene.name;
    }
    EXPECT_EQ(FindActivity(10), nullptr) << "10 is the level screen's back button, not an activity";
}

}  // namespace
