/*
 * Plays the game with random touches, back keys, background switches and host calls, and watches
 * for broken rules while it runs. Monkey::play draws weighted actions until enough events are
 * sent; the gestures go through down, move and up, which share the table of pressed fingers,
 * m_down. Time passes through WatchedGame::advance, which steps single frames and runs check after
 * each. Check compares progress, the store file and the live object counts with what it remembered
 * earlier. Broken rules are collected as fault texts and do not stop the run.
 */
#include "monkey/Monkey.h"

#include <cxxabi.h>

#include <cstdlib>
#include <filesystem>
#include <typeinfo>

#include "HostEntries.h"
#include "base/Log.h"
#include "render/TextureCache.h"
#include "scene/Action.h"
#include "scene/Director.h"
#include "scene/Layer.h"
#include "scene/Node.h"
#include "scene/Scheduler.h"
#include "scene/Sprite.h"
#include "storage/FileStore.h"
#include "storage/UserDefault.h"

namespace monkey {

namespace fs = std::filesystem;
using eng::Director;
using eng::Vec2;

std::string LiveCounts::text() const {
    return std::to_string(nodes) + " nodes, " + std::to_string(actions) + " actions, " + std::to_string(timers) +
           " timers, " + std::to_string(textures) + " textures";
}

LiveCounts LiveCounts::now() {
    Director* d = Director::getInstance();
    // Pictures decoded ahead for the next scene come in as fast as the worker goes: not counted.
    const eng::TextureCache& cache = d->getTextureCache();
    // With 12 textures cached and 3 of them prefetched but not yet claimed, 9 are counted, so the
    // worker's speed does not change the figure.
    return {eng::Node::liveCount(), eng::Action::liveCount(), d->getScheduler().timerCount(),
            cache.size() - cache.prefetchedUnclaimed()};
}

WatchedGame::WatchedGame(uint64_t seed, const std::string& storeFile) : GameHarness(seed, "en"), m_storeFile(storeFile) {
    std::error_code ec;
    // A file left by an earlier run would bring its progress along, so it goes before the store is
    // opened. The error code keeps a missing file from throwing.
    fs::remove(m_storeFile, ec);
    eng::UserDefault::getInstance()->setStore(std::make_unique<eng::FileStore>(m_storeFile));
}

WatchedGame::~WatchedGame() {
    std::error_code ec;
    fs::remove(m_storeFile, ec);
    // The copy that check makes beside the store file.
    fs::remove(m_storeFile + ".probe", ec);
}

std::string WatchedGame::sceneName() const {
    const eng::Scene* scene = Director::getInstance()->getRunningScene();
    if (!scene) return "none";
    // The first child names the scene; a scene without children is named by its own class.
    const eng::Node* shown = scene->getChildren().empty() ? static_cast<const eng::Node*>(scene) : scene->getChildren()[0];
    int status = 0;
    char* plain = abi::__cxa_demangle(typeid(*shown).name(), nullptr, nullptr, &status);
    std::string name = status == 0 && plain ? plain : typeid(*shown).name();
    std::free(plain);
    return name;
}

void WatchedGame::advance(float seconds) {
    const long n = std::lround(seconds / kFrame);
    for (long i = 0; i < n; ++i) {
        // One frame at a time, so that check also sees states that last a single frame.
        GameHarness::advance(kFrame);
        check();
    }
}

void WatchedGame::fault(const std::string& what) {
    // Capped at 50, since a fault that repeats on each frame would flood the list. The earliest
    // ones are kept and later ones dropped.
    if (m_faults.size() < 50)
        m_faults.push_back("frame " + std::to_string(frameCount()) + " in " + sceneName() + ": " + what);
}

void WatchedGame::check() {
    ++m_frames;
    const int progress = store().getIntegerForKey("Completlevel");
    // The first check only records where progress stands, so a game that starts with some progress
    // raises no fault.
    if (!m_progressKnown) {
        m_progressKnown = true;
        m_progress = progress;
    }
    // Progress may only grow by one between checks: 4 to 5 passes, while 4 to 6 or 4 to 3 is a
    // fault. The new value is taken over in either case, so one jump is reported once.
    if (progress != m_progress) {
        if (progress != m_progress + 1)
            fault("\"Completlevel\" moved from " + std::to_string(m_progress) + " to " + std::to_string(progress));
        m_progress = progress;
    }

    // The store file, whenever it was written, reads back as a whole.
    std::error_code ec;
    const auto stamp = fs::last_write_time(m_storeFile, ec);
    // Mixes the write time with the size, so a rewrite within the same clock tick still shows if
    // the length changed. -1 stands for no file.
    const long long stampValue = ec ? -1 : static_cast<long long>(stamp.time_since_epoch().count()) ^
                                               static_cast<long long>(fs::file_size(m_storeFile, ec));
    if (stampValue != m_storeStamp) {
        m_storeStamp = stampValue;
        if (stampValue != -1) {
            // Reads a copy, so the second FileStore never opens the game's own file, and its log
            // lines can be told apart by the .probe in the path.
            const std::string probe = m_storeFile + ".probe";
            fs::copy_file(m_storeFile, probe, fs::copy_options::overwrite_existing, ec);
            // Only lines logged from here on are searched, so complaints from earlier reads are
            // not reported again.
            const size_t before = logLines().size();
            eng::FileStore read(probe);
            for (size_t i = before; i < logLines().size(); ++i)
                if (logLines()[i].find(".probe") != std::string::npos) fault("the store file does not read back: " + logLines()[i]);
            const auto stored = read.get("Completlevel");
            // The file may lag behind the game but not run ahead of it. This relies on m_progress
            // having been brought up to date above.
            if (stored && std::holds_alternative<std::int64_t>(*stored) && std::get<std::int64_t>(*stored) > m_progress)
                fault("the store file holds a progress the game does not");
        }
    }

    // Right after a scene change the old scene is gone: the live counts are the new scene's own.
    const eng::Scene* scene = Director::getInstance()->getRunningScene();
    if (scene != m_scene) {
        m_scene = scene;
        const std::string name = sceneName();
        ++m_entered[name];
        const LiveCounts counts = LiveCounts::now();
        // emplace inserts only on the first visit and otherwise returns the stored figures, so
        // each later entry is compared with the first. If a scene first had 40 nodes and now has
        // 42, something outlived an earlier visit or was added since.
        auto [known, first] = m_figures.emplace(name, counts);
        if (!first && !(known->second == counts))
            fault("entered with " + counts.text() + ", first entered with " + known->second.text());
    }
}

// --- the toddler ------------------------------------------------------------------------------

Vec2 Monkey::somewhere() {
    // Half the time at something drawn (a toddler aims at things), else anywhere, now and
    // then just off the screen's edge.
    if (between(0, 1) == 0) {
        std::vector<const eng::Node*> shown;
        std::vector<const eng::Node*> stack;
        if (const eng::Scene* scene = Director::getInstance()->getRunningScene()) stack.push_back(scene);
        while (!stack.empty()) {
            const eng::Node* node = stack.back();
            stack.pop_back();
            // Skips the whole subtree, because children of a hidden node are not drawn either.
            // Nodes that are merely off the screen still have their children visited.
            if (!node->isVisible()) continue;
            if (dynamic_cast<const eng::Sprite*>(node) && autoplay::Driver::isOnScreen(node)) shown.push_back(node);
            for (const eng::Node* child : node->getChildren()) stack.push_back(child);
        }
        if (!shown.empty()) {
            const Vec2 c = autoplay::Driver::centreOf(shown[static_cast<size_t>(between(0, static_cast<int>(shown.size()) - 1))]);
            return {c.x + static_cast<float>(between(-20, 20)), c.y + static_cast<float>(between(-20, 20))};
        }
    }
    // The 768 x 1024 design area plus ten points on each side. Braces evaluate x before y, so the
    // order of the random draws is fixed and a seed can be replayed.
    return {static_cast<float>(between(-10, 778)), static_cast<float>(between(-10, 1034))};
}

// advance divides by the same frame length and rounds, which gives n back.
void Monkey::frames(int n) { m_game.advance(static_cast<float>(n) * autoplay::Driver::kFrame); }

void Monkey::down(int finger, Vec2 at) {
    // A finger already down is ignored, as are a move or lift of one that is not, so the game gets
    // well-formed touch sequences and m_events counts only touches really sent.
    if (m_down.count(finger)) return;
    m_down[finger] = at;
    m_game.touchDown(at, finger);
    ++m_events;
}

void Monkey::move(int finger, Vec2 at) {
    if (!m_down.count(finger)) return;
    m_down[finger] = at;
    m_game.touchMove(at, finger);
    ++m_events;
}

void Monkey::up(int finger) {
    auto it = m_down.find(finger);
    if (it == m_down.end()) return;
    // Copied before the erase, which invalidates the iterator. The lift is sent where the finger
    // last was.
    const Vec2 at = it->second;
    m_down.erase(it);
    m_game.touchUp(at, finger);
    ++m_events;
}

void Monkey::liftAll() {
    while (!m_down.empty()) up(m_down.begin()->first);
    // Lets the game run, and be checked, once after the lifts.
    frames(1);
}

std::string Monkey::junk() {
    static const std::vector<std::string> texts = {"",      "91",        "-5",   "abc",  "99999999999999999999", "0x10",
                                                   " 42",   "\xff\xfe",  "1e9",  "50%",  std::string(3000, '9'),  "+7",
                                                   "\n",    "-2147483649"};
    // One time in three, up to 40 random bytes, which may include NULs and broken UTF-8; otherwise
    // one of the awkward texts above.
    if (between(0, 2) == 0) {
        std::string text;
        for (int i = between(0, 40); i > 0; --i) text += static_cast<char>(between(0, 255));
        return text;
    }
    return texts[static_cast<size_t>(between(0, static_cast<int>(texts.size()) - 1))];
}

void Monkey::tap() {
    down(0, somewhere());
    frames(between(1, 8));
    up(0);
    frames(between(1, 30));
}

void Monkey::quickTaps() {
    const Vec2 at = somewhere();
    for (int i = between(2, 6); i > 0; --i) {
        down(0, {at.x + static_cast<float>(between(-8, 8)), at.y + static_cast<float>(between(-8, 8))});
        frames(1);
        up(0);
        frames(between(1, 3));
    }
}

void Monkey::drag() {
    const Vec2 from = somewhere();
    const Vec2 to = between(0, 2) == 0 ? somewhere() : Vec2{static_cast<float>(between(0, 768)), static_cast<float>(between(0, 1024))};
    const int steps = between(3, 50);
    down(0, from);
    frames(1);
    for (int i = 1; i <= steps; ++i) {
        // Runs from 1/steps to exactly 1: with 4 steps 0.25, 0.5, 0.75, 1. The last move therefore
        // ends within 6 points of the target on each axis.
        const float t = static_cast<float>(i) / static_cast<float>(steps);
        move(0, {from.x + (to.x - from.x) * t + static_cast<float>(between(-6, 6)),
                 from.y + (to.y - from.y) * t + static_cast<float>(between(-6, 6))});
        frames(1);
    }
    up(0);
    frames(between(1, 20));
}

void Monkey::hold() {
    // A hand resting on the screen for seconds, wobbling a little.
    Vec2 at = somewhere();
    down(0, at);
    for (int seconds = between(1, 4); seconds > 0; --seconds) {
        // Four wobbles of 15 frames make 60 frames for each counted second. The offsets add up, so
        // the hand can drift.
        for (int i = 0; i < 4; ++i) {
            at = {at.x + static_cast<float>(between(-3, 3)), at.y + static_cast<float>(between(-3, 3))};
            move(0, at);
            frames(15);
        }
    }
    up(0);
    frames(between(1, 10));
}

void Monkey::palm() {
    // Two or three fingers at once: a palm (close together) or a second hand (anywhere).
    const bool palmDown = between(0, 1) == 0;
    const Vec2 centre = somewhere();
    const int fingers = between(2, 3);
    for (int f = 0; f < fingers; ++f) {
        down(f, palmDown ? Vec2{centre.x + static_cast<float>(between(-60, 60)), centre.y + static_cast<float>(between(-60, 60))}
                         : somewhere());
        // Half the time no frame runs between two fingers, so they can land within the same frame.
        if (between(0, 1)) frames(1);
    }
    for (int i = between(0, 20); i > 0; --i) {
        const int f = between(0, fingers - 1);
        auto it = m_down.find(f);
        // Starts from the finger's last position in m_down, so it wanders in steps of at most 15
        // points per axis and does not jump.
        if (it != m_down.end()) move(f, {it->second.x + static_cast<float>(between(-15, 15)), it->second.y + static_cast<float>(between(-15, 15))});
        frames(1);
    }
    // Lifted in any order, sometimes one at a time with time between.
    std::vector<int> order;
    for (int f = 0; f < fingers; ++f) order.push_back(f);
    std::shuffle(order.begin(), order.end(), m_random);
    for (int f : order) {
        up(f);
        if (between(0, 1)) frames(between(1, 10));
    }
    frames(1);
}

void Monkey::hostCall() {
    switch (between(0, 3)) {
        case 0:
        // Shares two of the four draws, so half of the host calls pass junk text.
        case 1: HostEntries::ScaleMyView(junk()); break;
        case 2: HostEntries::isAdColonyAdAvailable(); break;
        default: HostEntries::AdColonyVideoShown(); break;
    }
    ++m_events;
    frames(between(1, 10));
}

void Monkey::play(uint64_t events) {
    // m_events keeps counting across calls, so the target is relative. The last action is finished
    // even when it goes past the target.
    const uint64_t until = m_events + events;
    while (m_events < until) {
        // Out of 100 draws: 30 taps, 8 quick taps, 20 drags, 3 holds, 10 palms, 4 back keys, 2
        // trips to the background, 4 host calls and 19 waits. A draw of 60 is a hold. Waits send
        // no event, so they do not bring the end nearer.
        const int pick = between(0, 99);
        if (pick < 30) tap();
        else if (pick < 38) quickTaps();
        else if (pick < 58) drag();
        else if (pick < 61) hold();
        else if (pick < 71) palm();
        else if (pick < 75) {
            m_game.backKey();  // runs a frame, unchecked: check the next one
            ++m_events;
            frames(between(1, 30));
        } else if (pick < 77) {
            m_game.enterBackground();
            ++m_events;
            // Frames may go on while the game is in the background, and check runs on them too.
            frames(between(0, 90));
            m_game.enterForeground();
            ++m_events;
            frames(1);
        } else if (pick < 81) {
            hostCall();
        } else {
            frames(between(1, 60));
        }
    }
    liftAll();
}

}  // namespace monkey
