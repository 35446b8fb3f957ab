/*
 * Builds the level screen, lets the tiles enter one by one and turns a tap into a scene change.
 * The activity table drives it: a tile's cell decides how far it runs along kPath and when it
 * enters, and its number indexes tile and entry_flag. Once the tile of the first cell is on its
 * way, touches are enabled; a tap then records selected_level and schedules select_level, which
 * replaces the scene. The value 10 in selected_level stands for the back button.
 */
#include "Level_screen.h"

#include <iterator>
#include <string>

#include "Activities.h"
#include "GlobalState.h"
#include "LanguageSelection.h"
#include "Main_Screen.h"
#include "Progress.h"
#include "ScenePreload.h"
#include "actions/Actions.h"
#include "audio/AudioEngine.h"
#include "base/Log.h"
#include "demoClass.h"
#include "particles/ParticleSystem.h"
#include "scene/Director.h"
#include "scene/Sprite.h"
#include "scene/Touch.h"

using namespace eng;

namespace {

// The snake-shaped path through the grid: the first tile to enter runs all of it, and each
// tile stops at its own cell (a tile's cell is in the activity table).
const Vec2 kPath[] = {{226, 766}, {545, 766}, {545, 494}, {226, 494}, {226, 220}, {545, 220}};
// Taken from the array, so a point added to kPath lengthens the entry without another change here.
constexpr int kPathCells = static_cast<int>(std::size(kPath));

/// The tile whose cell is `cell` of the path; 0 when none is.
int tileAtCell(int cell) {
    // An index outside the path is an ordinary case: after the tile of the first cell,
    // move_level_items asks for cell -1, and the 0 it gets ends the entry.
    if (cell < 0 || cell >= kPathCells) return 0;
    for (const Activity& activity : Activities())
        if (activity.cell == kPath[cell]) return activity.number;
    return 0;
}

/// Cells of the path a tile runs: from the first up to its own (0: its cell is on no path).
int legsOf(const Activity& activity) {
    // The comparison is exact, so a table cell has to repeat a path point to the digit. The cell
    // {545, 494} is the third point and gives 3 legs.
    for (int cell = 0; cell < kPathCells; ++cell)
        if (activity.cell == kPath[cell]) return cell + 1;
    return 0;
}

}  // namespace

Scene* Level_screen::scene() { return eng::sceneWith<Level_screen>(); }

Level_screen* Level_screen::create() { return eng::createInitialised<Level_screen>(); }

bool Level_screen::init() {
    if (!Layer::init()) return false;

    check_phase6_touch = 2;
    setKeypadEnabled(true);
    demoClass::ZELPromotion_ShowMoreButton();
    demoClass::ZELPromotion_ShowHomeScreenPopup(false);

    selected_level = 0;
    leg_duration = 0.3f;
    // Tile numbers serve as indexes, so slot 0 stays empty and the numbers in the table must lie
    // within 1 to n; a larger one would index past the end of both vectors.
    const size_t tiles = Activities().size() + 1;  // [1] to [n]
    entry_flag.assign(tiles, false);
    tile.assign(tiles, nullptr);

    background = Sprite::create("bg_lvl.png");
    background->setPosition(DesignPoint(384, 512));
    SetStretchedScale(background, 1.0f);
    addChild(background, 0);

    language_button = Sprite::create("home_multy.png");
    language_button->setPosition(DesignPoint(190, 1003));
    language_button->setAnchorPoint({0.5f, 1.0f});
    SetUniformScale(language_button, 0.85f);
    addChild(language_button);

    for (const Activity& activity : Activities()) {
        Sprite* sprite = Sprite::create(activity.tileImage);
        // The tiles wait above the 1024-high design, over the first cell of the path, so their
        // first leg is a straight drop.
        sprite->setPosition(DesignPoint(226, 1200));
        SetStretchedScale(sprite, 1.0f);
        addChild(sprite);
        tile[activity.number] = sprite;
    }

    back_button = Sprite::create("back_lvl.png");
    // Parked to the right of the 768-wide design until move_level_items slides it in.
    back_button->setPosition(DesignPoint(850, 954));
    SetUniformScale(back_button, 1.0f);
    addChild(back_button);

    burst = ParticleSystem::create("pop.plist");
    // The burst is built once and kept stopped; a tap only has to move it and call resetSystem.
    // Its order of 20 draws it above the tiles.
    burst->stopSystem();
    SetStretchedScale(burst, 1.0f);
    addChild(burst, 20);

    // The tile with the longest way, to cell 5, goes first. If no tile had that cell, the flag
    // would land in the empty slot 0 and the entry would not begin.
    entry_flag[tileAtCell(kPathCells - 1)] = true;
    // A tile starts every 0.6 seconds and a leg takes 0.3, so the tile ahead is two legs further
    // on when the next one sets off. The timer keeps running after the last tile, but then finds
    // no flag set and does nothing.
    schedule("move_level_items", 0.6f, [this](float) { move_level_items(); });

    // Progress: the bath tile waits (dimmed, untouchable) until the feeding is done.
    const int progress = StoredProgress();
    for (const Activity& activity : Activities())
        if (const auto opacity = TileOpacity(activity.number, progress)) tile[activity.number]->setOpacity(*opacity);

    demoClass::ShowFullScreenAd();
    return true;
}

void Level_screen::startEntry(int n, int legs) {
    std::vector<FiniteTimeAction*> moves;
    // One move per cell, each through the corner points rather than straight to the goal: a tile
    // with 4 legs travels 4 x 0.3 = 1.2 seconds.
    for (int i = 0; i < legs; ++i) moves.push_back(MoveTo::create(leg_duration, DesignPoint(kPath[i].x, kPath[i].y)));
    tile[n]->runAction(Sequence::create(moves));
}

void Level_screen::move_level_items() {
    // The flags are looked at from the last tile to the first; each tile that enters hands
    // over to the tile of the cell before its own, so none passes through a taken cell.
    const std::vector<Activity>& activities = Activities();
    for (auto it = activities.rbegin(); it != activities.rend(); ++it) {
        const int n = it->number;
        if (!entry_flag[n]) continue;
        // Cleared before the tile starts, so that a later tick does not send it in again.
        entry_flag[n] = false;
        const int legs = legsOf(*it);
        startEntry(n, legs);
        // legs counts cells, so the tile's own cell is legs - 1 and the one before it legs - 2.
        // With 6 legs the tile goes to cell 5 and cell 4 is next; returning here keeps it to one
        // tile per tick.
        if (const int next = tileAtCell(legs - 2); next != 0) {
            entry_flag[next] = true;
            return;
        }
        // The last tile is on its way: the back button bounces in and the screen wakes up.
        back_button->runAction(EaseBounceOut::create(MoveTo::create(1.0f, DesignPoint(90, 954))));
        // Runs beside the slide-in: the wait of 2.1 seconds outlasts the move of 1 second, so the
        // first pulse comes when the button is in place.
        back_button->runAction(RepeatForever::create(Sequence::create(
            {DelayTime::create(2.1f), ScaleTo::create(0.2f, UniformScale() * 1.2f), ScaleTo::create(0.2f, UniformScale())})));
        touchEnable();
        // The last tile needs one leg of 0.3 seconds, so it has arrived before the swinging
        // begins.
        scheduleOnce("idel_time_anim", 1.0f, [this](float) { idel_time_anim(); });
        return;
    }
}

void Level_screen::idel_time_anim() {
    for (const Activity& activity : Activities()) {
        const int n = activity.number;
        // Odd and even tiles swing in opposite directions: tile 1 turns to -10 and then 15
        // degrees, tile 2 to 15 and then -10.
        const bool odd = (n % 2) == 1;
        const float first = odd ? -10.0f : 15.0f;
        const float second = odd ? 15.0f : -10.0f;
        tile[n]->runAction(RepeatForever::create(
            Sequence::create({RotateTo::create(1.5f, first), RotateTo::create(1.5f, second)})));
    }
}

void Level_screen::touchEnable() { setTouchEnabled(true); }

void Level_screen::onTouchesBegan(const std::vector<Touch*>& touches) {
    if (touches.empty()) return;
    m_lastTouch = convertTouchToNodeSpace(touches.front());
    const Vec2 p = m_lastTouch;

    if (language_button->boundingBox().containsPoint(p) && multi_lang_open == 0) {
        AudioEngine::instance().playEffect("Other button.mp3");
        const float u = UniformScale();
        language_button->runAction(EaseBackOut::create(Sequence::create({
            RotateTo::create(0.2f, 3.0f), ScaleTo::create(0.3f, u * 1.3f), RotateTo::create(0.15f, 2.0f),
            ScaleTo::create(0.3f, u * 1.0f), RotateTo::create(0.1f, 0.0f), DelayTime::create(1.0f)})));
        isopen_multi_lang = 2;
        language_level = LanguageSelection::create();
        addChild(language_level, 1000000);
        return;
    }
    if (multi_lang_open != 0) return;

    if (back_button->boundingBox().containsPoint(p)) {
        selected_level = 10;
        back_button->runAction(
            Sequence::create({ScaleTo::create(0.3f, POSX() * 1.2f, POSY() * 1.2f), ScaleTo::create(0.2f, POSX(), POSY())}));
        // The delay matches the button's bounce, 0.3 + 0.2 seconds, and the prefetch uses that
        // time to decode the main screen's images.
        scheduleOnce("select_level", 0.5f, [this](float) { select_level(); });
        PrefetchScene("Main_Screen");
    }

    for (const Activity& activity : Activities()) {
        const int n = activity.number;
        // Opacity doubles as the lock: at progress 2 the bath tile has 150, so a tap on it is
        // passed over until a later progress builds it with 255.
        if (!tile[n]->boundingBox().containsPoint(p) || tile[n]->getOpacity() != 255) continue;
        selected_level = n;
        tile[n]->runAction(
            Sequence::create({ScaleTo::create(0.3f, POSX() * 1.2f, POSY() * 1.2f), ScaleTo::create(0.1f, POSX(), POSY())}));
        burst->setPosition(DesignPoint(activity.cell.x, activity.cell.y));
        burst->resetSystem();
        // Further touches are shut out for the 0.8 seconds until select_level runs, so
        // selected_level cannot be changed by a second tap.
        setTouchEnabled(false);
        char sound[32];
        std::snprintf(sound, sizeof sound, "paraticle%d.mp3", 2);
        AudioEngine::instance().playEffect(sound);
        scheduleOnce("select_level", 0.8f, [this](float) { select_level(); });
        // Which variant is opened is settled only in ActivityScene, so the images of each
        // candidate scene are prefetched.
        for (const auto& next : activity.scenes) PrefetchScene(next.name);
        return;
    }
}

void Level_screen::onTouchesMoved(const std::vector<Touch*>& touches) {
    if (!touches.empty()) m_lastTouch = convertTouchToNodeSpace(touches.front());
}

void Level_screen::onTouchesEnded(const std::vector<Touch*>& touches) {
    if (!touches.empty()) m_lastTouch = convertTouchToNodeSpace(touches.front());
}

Scene* Level_screen::ActivityScene(int level) {
    const Activity* activity = FindActivity(level);
    return activity ? StartActivityScene(*activity) : nullptr;
}

void Level_screen::select_level() {
    demoClass::ZELPromotion_HideMoreButton();
    setTouchEnabled(false);
    if (selected_level == 10) {
        AudioEngine::instance().playEffect("Other button.mp3");
        Director::getInstance()->replaceScene(Main_Screen::scene());
        return;
    }
    if (Scene* next = ActivityScene(selected_level)) Director::getInstance()->replaceScene(next);
}

void Level_screen::keyBackClicked() {
    AudioEngine::instance().stopAllEffects();
    log("Is Open Multilanguage: %d", isopen_multi_lang);
    if (isopen_multi_lang == 2) {
        // The pop-up is moved away, not removed: it stays a child until this screen goes, and its
        // destructor then clears language_level.
        if (language_level) language_level->setPosition(100000, 100000);
        demoClass::ZELPromotion_ShowMoreButton();
        demoClass::ZELPromotion_ShowHomeScreenPopup(false);
        isopen_multi_lang = 0;
        multi_lang_open = 0;
        return;
    }
    AudioEngine::instance().stopAllEffects();
    Director::getInstance()->replaceScene(Main_Screen::scene());
}
