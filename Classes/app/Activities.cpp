/*
 * Turns a fixed table of activities into running scenes. Each row holds pointers to scene
 * builders: a lookup by number leads to a row, and MakeActivityScene calls the builder of the
 * chosen variant. StartActivityScene adds the random draw where a row has several scenes. The name
 * list and the tab-separated text are read from the same rows, so they follow a change of the
 * table.
 */
#include "Activities.h"

#include <cstdio>

#include "GlobalState.h"
#include "P2_Hidden_Obj.h"
#include "P3_Milk_View.h"
#include "P4_Bath_View.h"
#include "P5_CleanUp_view.h"
#include "Phase6_sleep_view.h"
#include "Phase_1_DRESSUP.h"
#include "Phase_3_Flake_View.h"
#include "base/Random.h"
#include "p3_Fruit_View.h"

template <class Layer>
static eng::Scene* makeScene() {
    return Layer::scene();
}

const std::vector<Activity>& Activities() {
    // Built on the first call and kept until the program ends, so the row pointers FindActivity
    // hands out stay valid.
    static const std::vector<Activity> table = {
        {kDressUp, "dress-up", "1_lvl.png", {226, 766}, {{"Phase_1_DRESSUP", makeScene<Phase_1_DRESSUP>}}, 0},
        {kHiddenObjects, "hidden objects", "2_lvl.png", {545, 766}, {{"P2_Hidden_Obj", makeScene<P2_Hidden_Obj>}}, 1},
        {kFeeding,
         "feeding",
         "3_lvl.png",
         {226, 494},
         {{"P3_Milk_View", makeScene<P3_Milk_View>, "milk"},
          {"Phase_3_Flake_View", makeScene<Phase_3_Flake_View>, "cereal"},
          {"p3_Fruit_View", makeScene<p3_Fruit_View>, "fruit"}},
         2},
        {kBath, "bath", "4_lvl.png", {545, 494}, {{"P4_Bath_View", makeScene<P4_Bath_View>}}, 3},
        {kSickBabyCare, "sick-baby care", "5_lvl.png", {226, 220}, {{"P5_CleanUp_view", makeScene<P5_CleanUp_view>}}, 4},
        {kSleep, "sleep", "6_lvl.png", {545, 220}, {{"Phase6_sleep_view", makeScene<Phase6_sleep_view>}}, -1},
    };
    return table;
}

const Activity* FindActivity(int number) {
    for (const Activity& activity : Activities())
        if (activity.number == number) return &activity;
    return nullptr;
}

eng::Scene* MakeActivityScene(const Activity& activity, size_t variant) {
    if (variant >= activity.scenes.size()) return nullptr;
    if (activity.scenes.size() > 1) {
        // Slots count from 1, so the four entries of p3_select leave room for at most three
        // scenes. Variant 2 of the feeding, the fruit, clears [1] to [3] and then sets [3], before
        // the scene is built.
        for (size_t v = 1; v <= activity.scenes.size(); ++v) p3_select[v] = 0;
        p3_select[variant + 1] = 1;
    }
    return activity.scenes[variant].make();
}

eng::Scene* StartActivityScene(const Activity& activity) {
    size_t variant = 0;
    // With three scenes a draw of 7 gives 7 % 3 = 1, the cereal. A single scene takes no number
    // from the generator.
    if (activity.scenes.size() > 1) variant = eng::random32() % activity.scenes.size();
    return MakeActivityScene(activity, variant);
}

std::vector<std::string> ActivitySceneNames(const Activity& activity) {
    std::vector<std::string> names;
    for (const ActivityScene& scene : activity.scenes) names.emplace_back(scene.name);
    return names;
}

std::string ActivityTableText() {
    std::string text = "number\ttitle\ttile\tx\ty\tscene\tvariant\tprogress\n";
    for (const Activity& activity : Activities()) {
        for (const ActivityScene& scene : activity.scenes) {
            char line[256];
            // An empty variant leaves two tabs side by side, so the columns stay in place. A row
            // longer than 255 characters would be cut and lose its line break.
            std::snprintf(line, sizeof line, "%d\t%s\t%s\t%g\t%g\t%s\t%s\t%d\n", activity.number, activity.title,
                          activity.tileImage, activity.cell.x, activity.cell.y, scene.name, scene.variant,
                          activity.progressFrom);
            text += line;
        }
    }
    return text;
}
