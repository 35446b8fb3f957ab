#include "Level_screen.h"

#include <string>

#include "ActivityScenes.h"
#include "GlobalState.h"
#include "LanguageSelection.h"
#include "Main_Screen.h"
#include "ScenePreload.h"
#include "actions/Actions.h"
#include "audio/AudioEngine.h"
#include "base/Log.h"
#include "base/Random.h"
#include "demoClass.h"
#include "particles/ParticleSystem.h"
#include "scene/Director.h"
#include "scene/Sprite.h"
#include "scene/Touch.h"
#include "storage/UserDefault.h"

using namespace eng;

namespace {

// The snake-shaped path every tile follows; a tile stops at its own cell.
const Vec2 kPath[6] = {{226, 766}, {545, 766}, {545, 494}, {226, 494}, {226, 220}, {545, 220}};

struct TileRow {
    const char* image;
    Vec2 finalPoint;
    int legs;      // cells of the path up to its own
    int nextFlag;  // the tile that enters after it (0: none)
};
const TileRow kTiles[7] = {
    {nullptr, {}, 0, 0},
    {"1_lvl.png", {226, 766}, 1, 0},
    {"2_lvl.png", {545, 766}, 2, 1},
    {"3_lvl.png", {226, 494}, 4, 4},
    {"4_lvl.png", {545, 494}, 3, 2},
    {"5_lvl.png", {226, 220}, 5, 3},
    {"6_lvl.png", {545, 220}, 6, 5},
};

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
    for (bool& flag : entry_flag) flag = false;

    background = Sprite::create("bg_lvl.png");
    background->setPosition(DesignPoint(384, 512));
    SetStretchedScale(background, 1.0f);
    addChild(background, 0);

    language_button = Sprite::create("home_multy.png");
    language_button->setPosition(DesignPoint(190, 1003));
    language_button->setAnchorPoint({0.5f, 1.0f});
    SetUniformScale(language_button, 0.85f);
    addChild(language_button);

    for (int n = 1; n <= 6; ++n) {
        tile[n] = Sprite::create(kTiles[n].image);
        tile[n]->setPosition(DesignPoint(226, 1200));
        SetStretchedScale(tile[n], 1.0f);
        addChild(tile[n]);
    }

    back_button = Sprite::create("back_lvl.png");
    back_button->setPosition(DesignPoint(850, 954));
    SetUniformScale(back_button, 1.0f);
    addChild(back_button);

    burst = ParticleSystem::create("pop.plist");
    burst->stopSystem();
    SetStretchedScale(burst, 1.0f);
    addChild(burst, 20);

    entry_flag[6] = true;
    schedule("move_level_items", 0.6f, [this](float) { move_level_items(); });

    // Progress: the bath tile waits (dimmed, untouchable) until the feeding is done.
    const int complete = UserDefault::getInstance()->getIntegerForKey("Completlevel");
    if (complete == 2) {
        for (int n = 1; n <= 6; ++n) tile[n]->setOpacity(n == 4 ? 150 : 255);
    } else if (complete >= 0 && complete <= 5) {
        for (int n = 1; n <= 6; ++n) tile[n]->setOpacity(255);
    }

    demoClass::ShowFullScreenAd();
    return true;
}

void Level_screen::startEntry(int n, int legs) {
    std::vector<FiniteTimeAction*> moves;
    for (int i = 0; i < legs; ++i) moves.push_back(MoveTo::create(leg_duration, DesignPoint(kPath[i].x, kPath[i].y)));
    tile[n]->runAction(Sequence::create(moves));
}

void Level_screen::move_level_items() {
    for (int n : {6, 5, 4, 3, 2, 1}) {
        if (!entry_flag[n]) continue;
        entry_flag[n] = false;
        startEntry(n, kTiles[n].legs);
        if (kTiles[n].nextFlag != 0) {
            entry_flag[kTiles[n].nextFlag] = true;
            return;
        }
        // The last tile is on its way: the back button bounces in and the screen wakes up.
        back_button->runAction(EaseBounceOut::create(MoveTo::create(1.0f, DesignPoint(90, 954))));
        back_button->runAction(RepeatForever::create(Sequence::create(
            {DelayTime::create(2.1f), ScaleTo::create(0.2f, UniformScale() * 1.2f), ScaleTo::create(0.2f, UniformScale())})));
        touchEnable();
        scheduleOnce("idel_time_anim", 1.0f, [this](float) { idel_time_anim(); });
        return;
    }
}

void Level_screen::idel_time_anim() {
    for (int n = 1; n <= 6; ++n) {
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
        scheduleOnce("select_level", 0.5f, [this](float) { select_level(); });
        PrefetchScene("Main_Screen");
    }

    for (int n = 1; n <= 6; ++n) {
        if (!tile[n]->boundingBox().containsPoint(p) || tile[n]->getOpacity() != 255) continue;
        selected_level = n;
        tile[n]->runAction(
            Sequence::create({ScaleTo::create(0.3f, POSX() * 1.2f, POSY() * 1.2f), ScaleTo::create(0.1f, POSX(), POSY())}));
        burst->setPosition(DesignPoint(kTiles[n].finalPoint.x, kTiles[n].finalPoint.y));
        burst->resetSystem();
        setTouchEnabled(false);
        char sound[32];
        std::snprintf(sound, sizeof sound, "paraticle%d.mp3", 2);
        AudioEngine::instance().playEffect(sound);
        scheduleOnce("select_level", 0.8f, [this](float) { select_level(); });
        for (const std::string& next : LevelScenes(n)) PrefetchScene(next);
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
    switch (level) {
        case 1: return Phase_1_DRESSUP::scene();
        case 2: return P2_Hidden_Obj::scene();
        case 3: {
            p3_select[1] = p3_select[2] = p3_select[3] = 0;
            switch (random32() % 3) {
                case 0: p3_select[1] = 1; return P3_Milk_View::scene();
                case 1: p3_select[2] = 1; return Phase_3_Flake_View::scene();
                default: p3_select[3] = 1; return p3_Fruit_View::scene();
            }
        }
        case 4: return P4_Bath_View::scene();
        case 5: return P5_CleanUp_view::scene();
        case 6: return Phase6_sleep_view::scene();
        default: return nullptr;
    }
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
