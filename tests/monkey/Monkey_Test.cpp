// The monkey over the whole game: from launch, inside every activity, and over activities
// the bot has just finished (random play alone never finishes one). Every frame is checked
// by WatchedGame; a fault names the seed that repeats it.
//
// CI runs a small slice. The long run (scripts/monkey.sh) sets BABY_MONKEY_EVENTS (events
// per run) and BABY_MONKEY_SEEDS (runs per case, from BABY_MONKEY_FIRST_SEED on).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <unistd.h>

#include "BathScript.h"
#include "CareScript.h"
#include "DressUpScript.h"
#include "FeedingScript.h"
#include "FruitScript.h"
#include "GlobalState.h"
#include "HiddenObjectsScript.h"
#include "Level_screen.h"
#include "P2_Hidden_Obj.h"
#include "P3_Milk_View.h"
#include "P4_Bath_View.h"
#include "P5_CleanUp_view.h"
#include "Phase6_sleep_view.h"
#include "Phase_1_DRESSUP.h"
#include "Phase_3_Flake_View.h"
#include "Playthrough.h"
#include "SleepScript.h"
#include "monkey/Monkey.h"
#include "p3_Fruit_View.h"
#include "scene/Director.h"
#include "storage/UserDefault.h"

namespace {

// An unset or empty variable gives `fallback`. Set text is read as decimal up to the first
// non-digit, so "0" counts as a real setting and "12x" reads as 12.
uint64_t setting(const char* name, uint64_t fallback) {
    const char* text = std::getenv(name);
    return text && *text ? std::strtoull(text, nullptr, 10) : fallback;
}

// The process id keeps test processes running side by side off each other's store file. Runs with
// the same seed in one process share a path, but only one after another, because each game is a
// local of its loop pass.
std::string storePath(uint64_t seed) {
    return (std::filesystem::temp_directory_path() /
            ("baby_monkey_" + std::to_string(::getpid()) + "_" + std::to_string(seed) + ".json"))
        .string();
}

// Sums up the work of all runs in this process. The one instance is static, so its destructor
// prints the line at process exit, and prints nothing when no monkey test sent an event.
struct Totals {
    uint64_t events = 0, frames = 0;
    ~Totals() {
        if (events) std::printf("monkey: %llu events over %llu frames\n", static_cast<unsigned long long>(events),
                                static_cast<unsigned long long>(frames));
    }
};
Totals totals;

// Has to run while `game` is still alive, at the end of a loop pass. ADD_FAILURE does not stop the
// test, so every fault of a run is listed and the next seed still runs.
void report(const monkey::WatchedGame& game, const monkey::Monkey& toddler, const std::string& run) {
    totals.events += toddler.events();
    totals.frames += game.framesChecked();
    for (const std::string& fault : game.faults()) ADD_FAILURE() << run << ": " << fault;
}

// Seeds are consecutive: with nothing set, seeds(2) gives 1 and 2; a first seed of 5 and a count
// of 3 give 5, 6 and 7. To repeat one faulty run, set the first seed to the reported one and the
// count to 1.
std::vector<uint64_t> seeds(uint64_t ciCount) {
    const uint64_t first = setting("BABY_MONKEY_FIRST_SEED", 1);
    std::vector<uint64_t> out;
    for (uint64_t i = 0; i < setting("BABY_MONKEY_SEEDS", ciCount); ++i) out.push_back(first + i);
    return out;
}

// The same seed drives both the game's random source and the toddler, so one number is enough to
// repeat a run.
TEST(Monkey, FromLaunchOverEveryScene) {
    const uint64_t events = setting("BABY_MONKEY_EVENTS", 3000);
    std::set<std::string> reached;
    for (uint64_t seed : seeds(2)) {
        monkey::WatchedGame game(seed, storePath(seed));
        game.launchGame();
        monkey::Monkey toddler(game, seed);
        toddler.play(events);
        report(game, toddler, "from launch, seed " + std::to_string(seed));
        for (const auto& [scene, times] : game.scenesEntered()) reached.insert(scene);
    }
    // `reached` joins the scenes of all seeds, so the runs need four different scene classes
    // between them, not each. Without this check, toddlers stuck on the first screen would pass
    // having tested almost nothing.
    EXPECT_GE(reached.size(), 4u) << "the toddlers never got past the front screens";
}

/// The activity scenes the way the level screen starts them (each feeding variant on its own).
struct Activity {
    const char* name;
    // The three feeding entries share tile 3. Here the number is only added into the toddler's
    // seed; it selects nothing in the game.
    int tile;                                  // what the level screen would select
    // A function rather than a ready scene, so that each run builds its own scene after the game
    // has launched. The feeding entries set their `p3_select` slot just before building theirs.
    std::function<eng::Scene*()> scene;
};

// The static list is built on the first call and lives to the end of the process, so pointers to
// its entries stay valid. The names are also keys: each finisher below finds its activity by the
// same text.
const std::vector<Activity>& activities() {
    static const std::vector<Activity> list = {
        {"dress-up", 1, [] { return Phase_1_DRESSUP::scene(); }},
        {"hidden objects", 2, [] { return P2_Hidden_Obj::scene(); }},
        {"milk", 3, [] { p3_select[1] = 1; return P3_Milk_View::scene(); }},
        {"cereal", 3, [] { p3_select[2] = 1; return Phase_3_Flake_View::scene(); }},
        {"fruit", 3, [] { p3_select[3] = 1; return p3_Fruit_View::scene(); }},
        {"bath", 4, [] { return P4_Bath_View::scene(); }},
        {"sick-baby care", 5, [] { return P5_CleanUp_view::scene(); }},
        {"sleep", 6, [] { return Phase6_sleep_view::scene(); }},
    };
    return list;
}

/// Launch, the front screens by the bot, then straight into `activity` as its tile would.
bool enter(monkey::WatchedGame& game, const Activity& activity, std::string& failure) {
    game.launchGame();
    // The bot leaves its reason in `failure`, which the callers print with the run's name.
    if (!autoplay::reachLevelScreen(game, failure)) return false;
    eng::Director::getInstance()->replaceScene(activity.scene());
    // At 1/60 s a frame this gives the new scene 60 frames to take over before the first touch
    // arrives.
    game.advance(1.0f);
    return true;
}

// A failed entry ends the whole test through ASSERT_TRUE, while faults found during play only mark
// it failed and let the later activities run.
TEST(Monkey, InsideEachActivity) {
    const uint64_t events = setting("BABY_MONKEY_EVENTS", 800);
    for (const Activity& activity : activities()) {
        for (uint64_t seed : seeds(1)) {
            const std::string run = std::string(activity.name) + ", seed " + std::to_string(seed);
            monkey::WatchedGame game(seed, storePath(seed));
            std::string failure;
            ASSERT_TRUE(enter(game, activity, failure)) << run << ": " << failure;
            // Multiplying by a large factor keeps the sums for different seeds and tiles apart:
            // seed 1 gives 7922 for milk and 7923 for bath, seed 2 gives 15841 for milk.
            monkey::Monkey toddler(game, seed * 7919 + static_cast<uint64_t>(activity.tile));
            toddler.play(events);
            report(game, toddler, run);
        }
    }
}

/// The bot plays the activity to its end; `done` says whether it did.
struct Finisher {
    const char* name;
    // A value above 0 is stored before launch, 0 is not written but the result is still checked,
    // and -1 skips both steps. Hidden objects, for example, starts from 1 and must leave 2.
    int progressBefore;  // the stored progress that finishing raises by one (-1: it stores none)
    // Returns true when the activity was finished, otherwise false with the reason in the string.
    // Some scripts return a report whose empty `failure` means success; their lambdas turn that
    // into this form.
    std::function<bool(autoplay::Driver&, std::string&)> play;
};

TEST(Monkey, OverFinishedActivities) {
    const uint64_t events = setting("BABY_MONKEY_EVENTS", 800);
    const std::vector<Finisher> finishers = {
        {"dress-up", 0, [](autoplay::Driver& d, std::string& why) { why = autoplay::DressUpBaby(d).failure; return why.empty(); }},
        {"hidden objects", 1, [](autoplay::Driver& d, std::string& why) { why = autoplay::PlayHiddenObjects(d).failure; return why.empty(); }},
        {"milk", -1, [](autoplay::Driver& d, std::string& why) { return autoplay::PlayMilkVariant(d, why); }},
        {"cereal", -1, [](autoplay::Driver& d, std::string& why) { return autoplay::PlayCerealVariant(d, why); }},
        {"fruit", -1, [](autoplay::Driver& d, std::string& why) { return autoplay::PlayFruitVariant(d, why); }},
        {"bath", 3, [](autoplay::Driver& d, std::string& why) { why = autoplay::BatheBaby(d).failure; return why.empty(); }},
        {"sick-baby care", 4, [](autoplay::Driver& d, std::string& why) { why = autoplay::TreatBaby(d).failure; return why.empty(); }},
        {"sleep", -1, [](autoplay::Driver& d, std::string& why) { why = autoplay::PutBabyToSleep(d).failure; return why.empty(); }},
    };
    for (const Finisher& finisher : finishers) {
        // Stays null when no activity has the finisher's name, so a renamed entry in either list
        // stops the test at the assertion below instead of being skipped.
        const Activity* activity = nullptr;
        for (const Activity& a : activities())
            if (std::string(a.name) == finisher.name) activity = &a;
        ASSERT_NE(activity, nullptr);
        for (uint64_t seed : seeds(1)) {
            const std::string run = std::string(finisher.name) + " finished, seed " + std::to_string(seed);
            monkey::WatchedGame game(seed, storePath(seed));
            // This must come before enter(), so that the launched game starts with the earlier
            // activities already counted as done. The flush writes the value out at once.
            if (finisher.progressBefore > 0) {
                game.store().setIntegerForKey("Completlevel", finisher.progressBefore);
                game.store().flush();
            }
            std::string failure;
            ASSERT_TRUE(enter(game, *activity, failure)) << run << ": " << failure;
            ASSERT_TRUE(finisher.play(game, failure)) << run << ": the bot did not finish: " << failure;
            // Checked before the toddler starts, so that the step up by one is the bot's doing
            // alone.
            if (finisher.progressBefore >= 0) {
                EXPECT_EQ(game.store().getIntegerForKey("Completlevel"), finisher.progressBefore + 1) << run;
            }
            // A different factor from the one in InsideEachActivity gives the toddler another
            // sequence for the same seed and tile: 104732 instead of 7922 for milk with seed 1.
            monkey::Monkey toddler(game, seed * 104729 + static_cast<uint64_t>(activity->tile));
            toddler.play(events);
            report(game, toddler, run);
        }
    }
}

}  // namespace
