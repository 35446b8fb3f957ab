/*
 * Builds the front screen, settles the language and runs the animations. init places everything
 * with touches off and starts two timers: title_sound after 0.5 seconds, and Idle_Effect after
 * 3.5, which turns touches on and starts the endless loops. The global sound_flag decides the
 * music volume and whether the notes show, and it outlives the screen, so a rebuilt screen keeps
 * the setting. Through language, isopen_multi_lang and multi_lang_open this screen and the
 * language pop-up tell each other who is in charge.
 */
#include "Main_Screen.h"

#include "Character.h"
#include "GlobalState.h"
#include "GoogleAnalytics.h"
#include "LanguageSelection.h"
#include "Level_screen.h"
#include "SceneKit.h"
#include "ScenePreload.h"
#include "actions/Actions.h"
#include "audio/AudioEngine.h"
#include "base/Log.h"
#include "demoClass.h"
#include "particles/ParticleSystem.h"
#include "platform/Device.h"
#include "scene/Director.h"
#include "scene/Sprite.h"
#include "scene/Touch.h"
#include "storage/UserDefault.h"

using namespace eng;

namespace {

// The index is the language number, shared with the pop-up's tags and, for the first ten, with the
// order of kCodes below. The lists have to change together.
const char* const kTitleImages[] = {"Chinese.png", "French.png", "German.png",  "Spanish.png", "Russian.png", "Korian.png",
                                    "Japanese.png", "Dutch.png", "Arabic.png", "Hindi.png",   "English.png"};

/// The title and the star drop in from above the top edge, then grow to full size.
Action* dropInAndGrow() {
    // The two steps last 2 seconds; at 0.8 of the speed they take 2.5, which ends before
    // Idle_Effect at 3.5. Each call builds a new action, since the title and the star each need
    // their own.
    auto* steps = Sequence::create({MoveTo::create(1.0f, DesignPoint(375, 850)), ScaleTo::create(1.0f, POSX(), POSY())});
    return Speed::create(EaseBackInOut::create(steps), 0.8f);
}

}  // namespace

Scene* Main_Screen::scene() { return eng::sceneWith<Main_Screen>(); }

Main_Screen* Main_Screen::create() { return eng::createInitialised<Main_Screen>(); }

const char* Main_Screen::TitleImageFor(int languageId) {
    // LanguageID may come straight from the store without a check, so the range is tested here
    // before the number becomes an index.
    if (languageId < 0 || languageId > 10) return "English.png";
    return kTitleImages[languageId];
}

int Main_Screen::LanguageIdForDeviceCode(const std::string& code) {
    static const char* const kCodes[] = {"zh", "fr", "de", "es", "ru", "ko", "ja", "nl", "ar", "hi"};
    // Only an exact match counts: "de" gives 2, while "de-DE", an empty text or a language not
    // listed gives 10, English.
    for (int i = 0; i < 10; ++i)
        if (code == kCodes[i]) return i;
    return 10;
}

void Main_Screen::onEnter() {
    Layer::onEnter();
    // By now init has finished building this screen, so decoding ahead for the next one does not
    // add to that work.
    PrefetchScene("Level_screen");
}

bool Main_Screen::init() {
    if (!Layer::init()) return false;

    auto* analytics = new GoogleAnalytics();
    // The pool takes over the reference from new and addChild keeps the node alive, so this screen
    // never deletes it.
    analytics->autorelease();
    addChild(analytics);
    analytics->call_google_analytics("Main_Screen");

    setKeypadEnabled(true);
    demoClass::ZELPromotion_ShowHomeScreenPopup(true);
    demoClass::ZELPromotion_ShowMoreButton();

    PantCheck = ShoesCheck = ShockCheck = TopCheck = DiperCheck = -1;
    title_sound_flag = false;

    scheduleOnce("Idle_Effect", 3.5f, [this](float) { Idle_Effect(); });
    scheduleOnce("title_sound", 0.5f, [this](float) { title_sound(); });
    setTouchEnabled(false);

    background = PlaceRow(this, {"Home_ipad_bg.png", {384, 512}, RowScale::Stretched, 0});
    // The order counts: fixLanguage sets LanguageID, which the host is then told and from which
    // buildLayout picks the title image.
    fixLanguage();
    demoClass::My_LanguageCodeIs(LanguageID);
    buildLayout();

    AudioEngine& audio = AudioEngine::instance();
    // This follows buildLayout because showNotes needs the notes to exist. Only the music differs
    // between the branches: effects stay at full volume, so button sounds are heard even with the
    // sound switched off.
    if (sound_flag != 0) {
        audio.setEffectsVolume(1.0f);
        audio.setBackgroundMusicVolume(0.2f);
        showNotes(true);
    } else {
        audio.setBackgroundMusicVolume(0.0f);
        audio.setEffectsVolume(1.0f);
        showNotes(false);
    }
    return true;
}

void Main_Screen::fixLanguage() {
    UserDefault* store = UserDefault::getInstance();
    // The stored number counts only when the flag is set. Without it the device's language is
    // looked up each time the screen is built and is not stored, so a change on the device shows
    // at the next build.
    if (store->getBoolForKey("IsLocalAppLanguage")) {
        LanguageID = store->getIntegerForKey("MyMultiLanguageID");
        log("LanguageID IsLocalAppLanguage true %d", LanguageID);
    } else {
        LanguageID = LanguageIdForDeviceCode(Device::getLanguageCode());
        log("LanguageID IsLocalAppLanguage false %d", LanguageID);
    }
}

void Main_Screen::buildLayout() {
    title = PlaceRow(this, {TitleImageFor(LanguageID), {375, 1500}, RowScale::Stretched, 0});
    // Overrides the full size from PlaceRow, so the title falls small and grows in the second step
    // of dropInAndGrow.
    SetStretchedScale(title, 0.4f);
    title->runAction(dropInAndGrow());

    star = PlaceRow(this, {"home_star.png", {375, 1500}, RowScale::Stretched, 0});
    star->runAction(dropInAndGrow());

    language_button = PlaceRow(this, {"home_multy.png", {90, 1003}, RowScale::Stretched, 0});
    language_button->setAnchorPoint({0.5f, 1.0f});
    language_button->setScaleX(POSX() * 1.0f);
    language_button->setScaleY(POSY() * 0.8f);

    // Toy 1 hops down and back up again.
    toy[0] = PlaceRow(this, {"home_toy.png", {618, 550}, RowScale::Stretched, 0});
    // The jumps travel nowhere themselves; the moves spawned beside them change the height between
    // 550 and 400. A spawn lasts as long as its longest part, so a round takes 6 + 6 + 1 = 13
    // seconds.
    toy[0]->runAction(RepeatForever::create(Sequence::create({
        Spawn::create({JumpBy::create(6.0f, Vec2(0, 0), 15.0f * POSY(), 6), MoveTo::create(6.0f, DesignPoint(618, 400))}),
        Spawn::create({JumpBy::create(2.0f, Vec2(0, 0), 15.0f * POSY(), 1), MoveTo::create(6.0f, DesignPoint(618, 550)),
                       JumpBy::create(6.0f, Vec2(0, 0), 15.0f * POSY(), 6)}),
        DelayTime::create(1.0f),
    })));

    // Toy 2 sinks, rocks and rises, at half speed.
    toy[1] = PlaceRow(this, {"home_toy-1.png", {150, 525}, RowScale::Stretched, 0});
    // The steps add up to 15.5 seconds, so at half speed a round takes 31. It ends upright at the
    // starting point, which lets the loop repeat without a jump.
    toy[1]->runAction(Speed::create(
        RepeatForever::create(Sequence::create({
            MoveTo::create(3.0f, DesignPoint(150, 480)), DelayTime::create(1.0f), RotateTo::create(1.0f, 5.0f),
            DelayTime::create(1.0f), RotateTo::create(1.0f, -5.0f), DelayTime::create(1.0f), RotateTo::create(1.0f, 0.0f),
            DelayTime::create(1.0f), DelayTime::create(0.5f), MoveTo::create(3.0f, DesignPoint(150, 525)),
            DelayTime::create(1.0f), DelayTime::create(1.0f),
        })),
        0.5f));

    // Toy 3 leans, wanders left, hops and wanders back, at half speed.
    toy[2] = PlaceRow(this, {"home_toy-2.png", {205, 405}, RowScale::Stretched, 0});
    // The steps add up to 24 seconds, or 48 at half speed. The first round starts upright at x
    // 205; later ones start at 200 and leaning by -10 degrees, where the last steps leave the toy.
    toy[2]->runAction(Speed::create(
        RepeatForever::create(Sequence::create({
            DelayTime::create(4.0f), RotateTo::create(4.0f, 10.0f), MoveTo::create(4.0f, DesignPoint(100, 405)),
            JumpBy::create(1.0f, Vec2(0, 0), 20.0f * POSY(), 2), DelayTime::create(1.0f),
            JumpBy::create(1.0f, Vec2(0, 0), 20.0f * POSY(), 2), MoveTo::create(4.0f, DesignPoint(200, 405)),
            DelayTime::create(1.0f), RotateTo::create(4.0f, -10.0f),
        })),
        0.5f));

    // Starts beyond the left edge; its entrance of 2.5 seconds is over before Idle_Effect adds the
    // rocking.
    sound_button = PlaceRow(this, {"home_sound.png", {-200, 310}, RowScale::Stretched, 0});
    sound_button->runAction(EaseBackInOut::create(MoveTo::create(2.5f, DesignPoint(165, 310))));

    // The main screen's baby is scaled whole, not its skeleton.
    baby = AddBaby(this, {170, 200}, 0, std::nullopt);
    SetUniformScale(baby, 0.54f);
    // The timer is set on the baby, not on the screen, so it belongs to the same node whose
    // pointer the lambda captures.
    baby->scheduleOnce("MainScreenExpression_Call", 1.0f, [b = baby](float) { b->MainScreenExpression_Call(); });

    play_button = PlaceRow(this, {"home_play.png", {380, -150}, RowScale::Stretched, 0});
    play_button->setScaleX(POSX() * 1.0f);
    play_button->setScaleY(POSY() * 0.8f);
    play_button->runAction(EaseBackInOut::create(MoveTo::create(2.0f, DesignPoint(380, 315))));

    const char* const notes[3] = {"note_green.plist", "note_pink.plist", "note_lightBlue.plist"};
    const float noteX[3] = {125, 150, 175};
    for (int i = 0; i < 3; ++i) {
        note[i] = ParticleSystem::create(notes[i]);
        note[i]->setPosition(DesignPoint(-200, 290));
        SetStretchedScale(note[i], 1.0f);
        addChild(note[i], 0);
        // The three notes slide in together with the sound button and end 25 units apart, around
        // its x of 165.
        note[i]->runAction(MoveTo::create(2.0f, DesignPoint(noteX[i], 290)));
    }
}

void Main_Screen::showNotes(bool show) {
    for (ParticleSystem* n : note)
        if (n) n->setVisible(show);
}

// Runs after the entrance moves, the longest of which take 2.5 seconds. Started earlier, the
// title's wobble would change its scale while dropInAndGrow is still doing so.
void Main_Screen::Idle_Effect() {
    setTouchEnabled(true);
    star->runAction(RepeatForever::create(RotateBy::create(2.0f, 360.0f)));
    sound_button->runAction(RepeatForever::create(
        Sequence::create({RotateTo::create(1.2f, -5.0f), DelayTime::create(0.5f), RotateTo::create(1.2f, 5.0f)})));

    const float hop = 5.0f * POSY();
    // One wobble tilts and swells for a second, returns for a second and rests for two. The title
    // plays one to each side, so its loop takes 8 seconds.
    auto wobble = [&](float angle) {
        return Sequence::create({
            Spawn::create({RotateTo::create(1.0f, angle), ScaleTo::create(1.0f, POSX() * 1.05f, POSY() * 1.05f),
                           JumpBy::create(1.0f, Vec2(0, 0), hop, 2)}),
            Spawn::create({RotateTo::create(1.0f, 0.0f), ScaleTo::create(1.0f, POSX(), POSY()),
                           JumpBy::create(1.0f, Vec2(0, 0), hop, 1)}),
            DelayTime::create(2.0f),
        });
    };
    title->runAction(RepeatForever::create(Sequence::create({wobble(5.0f), wobble(-5.0f)})));
    showNotes(sound_flag != 0);
}

void Main_Screen::title_sound() {
    // The flag stays up for 4 seconds after the sound starts, so neither the timer nor a tap on
    // the title can start it over itself; title_sound_off lowers it.
    if (title_sound_flag) return;
    AudioEngine::instance().playEffect("QUILLBERRY.mp3");
    scheduleOnce("title_sound_off", 4.0f, [this](float) { title_sound_off(); });
    title_sound_flag = true;
}

void Main_Screen::title_sound_off() { title_sound_flag = false; }

void Main_Screen::soundOFF() {
    sound_flag = 0;
    AudioEngine::instance().setBackgroundMusicVolume(0.0f);
    AudioEngine::instance().setEffectsVolume(1.0f);
    showNotes(false);
}

void Main_Screen::onTouchesBegan(const std::vector<Touch*>& touches) {
    if (touches.empty()) return;
    m_lastTouch = convertTouchToNodeSpace(touches.front());
    const Vec2 p = m_lastTouch;
    AudioEngine& audio = AudioEngine::instance();

    if (language_button->boundingBox().containsPoint(p) && multi_lang_open == 0) {
        audio.playEffect("Other button.mp3");
        // The first mark makes this screen ignore touches while the pop-up is up; the second tells
        // the pop-up which promotions to bring back when it closes.
        multi_lang_open = 1;
        isopen_multi_lang = 1;
        language = LanguageSelection::create();
        addChild(language, 1000000);
        return;
    }
    if (multi_lang_open != 0) return;

    if (play_button->boundingBox().containsPoint(p)) {
        play_button->runAction(Sequence::create({ScaleTo::create(0.3f, 1.1f, 0.95f), RotateTo::create(0.15f, 2.0f),
                                                 ScaleTo::create(0.3f, 1.0f, 0.8f), RotateTo::create(0.1f, 0.0f)}));
        Director::getInstance()->replaceScene(Level_screen::scene());
        play_particle = ParticleSystem::create("Play_btn_particale.plist");
        play_particle->setPosition(play_button->getPosition());
        SetStretchedScale(play_particle, 1.0f);
        addChild(play_particle);
        audio.playEffect("Other button.mp3");
    }

    if (title->boundingBox().containsPoint(p) && !title_sound_flag) {
        // Stopping the wobble leaves the title at whatever angle it had reached, so the rotation
        // is reset by hand before the bounce.
        title->stopAllActions();
        title->setRotation(0.0f);
        title->runAction(Sequence::create({ScaleTo::create(0.5f, 1.0f, 1.1f), ScaleTo::create(0.5f, 1.0f, 1.0f)}));
        scheduleOnce("title_sound", 0.1f, [this](float) { title_sound(); });
    }

    if (!sound_button->boundingBox().containsPoint(p)) return;
    // Any value other than 1 counts as off here, so a tap then switches the sound on. The click is
    // played only in that direction; switching off is silent.
    if (sound_flag == 1) {
        soundOFF();
    } else {
        sound_flag = 1;
        audio.setEffectsVolume(1.0f);
        audio.playEffect("Other button.mp3");
        audio.setBackgroundMusicVolume(0.2f);
        showNotes(true);
    }
}

void Main_Screen::onTouchesMoved(const std::vector<Touch*>& touches) {
    if (!touches.empty()) m_lastTouch = convertTouchToNodeSpace(touches.front());
}

void Main_Screen::onTouchesEnded(const std::vector<Touch*>& touches) {
    if (!touches.empty()) m_lastTouch = convertTouchToNodeSpace(touches.front());
}

void Main_Screen::keyBackClicked() {
    if (isopen_multi_lang == 1) {
        // Removing the pop-up can run its destructor, which clears language and the marks by
        // itself. They are set again below so that the result is the same if the object lives on
        // for a while.
        if (language) removeChild(language, true);
        language = nullptr;
        demoClass::ZELPromotion_ShowHomeScreenPopup(true);
        demoClass::ZELPromotion_ShowMoreButton();
        isopen_multi_lang = 0;
        multi_lang_open = 0;
        return;
    }
    demoClass::HandBackKeyToHost();
    log("Back Key Click");
}
