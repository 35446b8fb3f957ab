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

#include "Activities.h"
#include "BathScript.h"
#include "CareScript.h"
#include "DressUpScript.h"
#include "FeedingScript.h"
#include "FruitScript.h"
#include "GlobalState.h"
#include "HiddenObjectsScript.h"
#include "Level_screen.h"
#include "Playthrough.h"
#include "SleepScript.h"
#include "monkey/Monkey.h"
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

/// One scene of the activity table, the way the level screen starts it (each feeding
/// variant on its own, named as a variant).
struct ActivityEntry {
    std::string name;
    const Activity* activity;
    size_t variant;
    int tile() const { return activity->number; }
};

const std::vector<ActivityEntry>& activities() {
    static const std::vector<ActivityEntry> list = [] {
        std::vector<ActivityEntry> entries;
        for (const Activity& activity : Activities())
            for (size_t v = 0; v < activity.scenes.size(); ++v)
                entries.push_back({activity.scenes.size() == 1 ? activity.title : activity.scenes[v].variant, &activity, v});
        return entries;
    }();
    return list;
}

/// Launch, the front screens by the bot, then straight into `entry` as its tile would.
bool enter(monkey::WatchedGame& game, const ActivityEntry& entry, std::string& failure) {
    game.launchGame();
    if (!autoplay::reachLevelScreen(game, failure)) return false;
    eng::Director::getInstance()->replaceScene(MakeActivityScene(*entry.activity, entry.variant));
    game.advance(1.0f);
    return true;
}

TEST(Monkey, InsideEachActivity) {
    const uint64_t events = setting("BABY_MONKEY_EVENTS", 800);
    for (const ActivityEntry& activity : activities()) {
        for (uint64_t seed : seeds(1)) {
            const std::string run = activity.name + ", seed " + std::to_string(seed);
            monkey::WatchedGame game(seed, storePath(seed));
            std::string failure;
            ASSERT_TRUE(enter(game, activity, failure)) << run << ": " << failure;
            monkey::Monkey toddler(game, seed * 7919 + static_cast<uint64_t>(activity.tile()));
            toddler.play(events);
            report(game, toddler, run);
        }
    }
}

/// The bot plays the activity (or the feeding variant) named as in activities() to its end.
struct Finisher {
    const char* name;
    std::function<bool(autoplay::Driver&, std::string&)> play;
};

TEST(Monkey, OverFinishedActivities) {
    const uint64_t events = setting("BABY_MONKEY_EVENTS", 800);
    const std::vector<Finisher> finishers = {
        {"dress-up", [](autoplay::Driver& d, std::string& why) { why = autoplay::DressUpBaby(d).failure; return why.empty(); }},
        {"hidden objects", [](autoplay::Driver& d, std::string& why) { why = autoplay::PlayHiddenObjects(d).failure; return why.empty(); }},
        {"milk", [](autoplay::Driver& d, std::string& why) { return autoplay::PlayMilkVariant(d, why); }},
        {"cereal", [](autoplay::Driver& d, std::string& why) { return autoplay::PlayCerealVariant(d, why); }},
        {"fruit", [](autoplay::Driver& d, std::string& why) { return autoplay::PlayFruitVariant(d, why); }},
        {"bath", [](autoplay::Driver& d, std::string& why) { why = autoplay::BatheBaby(d).failure; return why.empty(); }},
        {"sick-baby care", [](autoplay::Driver& d, std::string& why) { why = autoplay::TreatBaby(d).failure; return why.empty(); }},
        {"sleep", [](autoplay::Driver& d, std::string& why) { why = autoplay::PutBabyToSleep(d).failure; return why.empty(); }},
    };
    for (const Finisher& finisher : finishers) {
        const ActivityEntry* activity = nullptr;
        for (const ActivityEntry& a : activities())
            if (a.name == finisher.name) activity = &a;
        ASSERT_NE(activity, nullptr) << finisher.name;
        // The stored progress that finishing raises by one (-1: it stores none; a feeding
        // variant alone does not finish the feeding).
        const int progressBefore = activity->activity->scenes.size() == 1 ? activity->activity->progressFrom : -1;
        for (uint64_t seed : seeds(1)) {
            const std::string run = std::string(finisher.name) + " finished, seed " + std::to_string(seed);
            monkey::WatchedGame game(seed, storePath(seed));
            if (progressBefore > 0) {
                game.store().setIntegerForKey("Completlevel", progressBefore);
                game.store().flush();
            }
            std::string failure;
            ASSERT_TRUE(enter(game, *activity, failure)) << run << ": " << failure;
            ASSERT_TRUE(finisher.play(game, failure)) << run << ": the bot did not finish: " << failure;
            if (progressBefore >= 0) {
                EXPECT_EQ(game.store().getIntegerForKey("Completlevel"), progressBefore + 1) << run;
            }
            monkey::Monkey toddler(game, seed * 104729 + static_cast<uint64_t>(activity->tile()));
            toddler.play(events);
            report(game, toddler, run);
        }
    }
}

}  // namespace
