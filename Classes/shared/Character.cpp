/*
 * Plays the baby's expressions by queueing animations on one skeleton track, usually ending in a
 * looping idle. Two things hold back the random idle ticks: a running action on this node, and
 * exp_running, which startExpression sets and the exp_finish timer clears. Many expressions also
 * stop the idle timer, and ReScheduleExpression is what starts it again. The skeleton must be
 * built before any expression is called, since they use baby_skeleton unchecked.
 */
#include "Character.h"

#include "GlobalState.h"
#include "actions/Actions.h"
#include "audio/AudioEngine.h"
#include "base/Log.h"
#include "base/Random.h"
#include "skeleton/SkeletonAnimation.h"
#include "skeleton/SkeletonLoader.h"

namespace {
constexpr const char* kSkeletonJson = "Baby.json";
constexpr const char* kSkeletonAtlas = "Baby.atlas";
// Every animation the baby plays runs on this track.
constexpr int kTrack = 0;
constexpr float kIdlePeriod = 5.0f;
// Slightly longer than the 4.5-second expressions, so the action outlasts their exp_running flag.
constexpr float kBusySeconds = 5.0f;
}  // namespace

Character::Character() = default;

void Character::Create_Character() { buildSkeleton(true, true); }

void Character::PrefetchSkeleton() { eng::prefetchSkeleton(kSkeletonJson, kSkeletonAtlas, 1.0f); }

void Character::ReCall_Create_Character() { buildSkeleton(false, false); }

void Character::buildSkeleton(bool allowCryingStart, bool writeLog) {
    exp_running = false;
    baby_skeleton = eng::SkeletonAnimation::create(kSkeletonJson, kSkeletonAtlas, 1.0f);
    // Phase 6 starts the baby crying, with the cry timer in place of the idle one.
    // ReCall_Create_Character passes false and so gets the idle start whatever the phase.
    if (allowCryingStart && check_last_phase == 6) {
        setAnimation("Cry2_EB", false);
        setAnimation("Cry2", true);
        schedule(kCryTimer, kIdlePeriod, [this](float) { CryExpression(); });
    } else {
        setAnimation("Ideal", true);
        schedule(kIdleTimer, kIdlePeriod, [this](float) { RandomExpression(); });
    }
    if (writeLog) eng::log("check_last_phase======%d", check_last_phase);
    SetUniformScale(baby_skeleton, 1.0f);
    baby_skeleton->setTimeScale(1.0f);
    baby_skeleton->setDebugBonesEnabled(false);
    baby_skeleton->setPosition(DesignPoint(387, 10));
    addChild(baby_skeleton, 0);
}

// --- track helpers -------------------------------------------------------------------------

void Character::clearTrack() { baby_skeleton->clearTrack(kTrack); }

// Replaces what the track is playing, whereas queue appends behind it.
void Character::setAnimation(const char* name, bool loop) { baby_skeleton->setAnimation(kTrack, name, loop); }

void Character::queue(const char* name, bool loop) { baby_skeleton->addAnimation(kTrack, name, loop, 0.0f); }

// Also drops a pending ReScheduleExpression, so a caller that wants the idle ticks back must
// schedule it after this call. The crying and main-screen timers keep running.
void Character::stopIdleTimers() {
    unschedule(kIdleTimer);
    unschedule(kReScheduleTimer);
}

void Character::startBusyAction() {
    // The node has no colour of its own: the tint only keeps an action running, which
    // holds back the idle ticks for its duration.
    runAction(eng::TintTo::create(kBusySeconds, eng::Color3B{255, 255, 255}));
}

// The flag is checked by RandomExpression alone; the crying and main-screen callbacks go ahead
// regardless of it.
void Character::startExpression(float seconds) {
    exp_running = true;
    scheduleOnce(kFinishTimer, seconds, [this](float) { exp_finish(); });
}

void Character::ScheduleReScheduleExpression(float delay) {
    scheduleOnce(kReScheduleTimer, delay, [this](float) { ReScheduleExpression(); });
}

// --- expressions ---------------------------------------------------------------------------

void Character::ClapExpression() {
    clearTrack();
    stopIdleTimers();
    startBusyAction();
    clearTrack();
    queue("Clap");
    queue("Clap_EB");
    queue("Ideal", true);
    eng::AudioEngine::instance().playEffect("clap sound.mp3");
    startExpression(4.5f);
}

// The idle timer stays off afterwards: the queued Ideal loop keeps the baby moving, but random
// expressions return only once ReScheduleExpression runs.
void Character::HappyExpression() {
    stopIdleTimers();
    startBusyAction();
    clearTrack();
    queue("Happy_EB");
    queue("Happy");
    queue("Ideal", true);
    startExpression(4.5f);
}

void Character::AngreeExpression() {
    stopIdleTimers();
    startBusyAction();
    clearTrack();
    queue("angry Speak");
    queue("Ideal", true);
    startExpression(3.0f);
}

// Runs no busy action, and the sad loop has nothing queued behind it, so it lasts until another
// call changes the track.
void Character::SadExpression() {
    clearTrack();
    stopIdleTimers();
    setAnimation("Ideal_DressUp_Sad_EB", false);
    queue("Ideal_DressUp_Sad", true);
    startExpression(3.0f);
}

// Sets neither the flag nor a busy action; with the idle timers stopped, the dirty-mouth loop
// holds until a later expression clears it.
void Character::Mouth_Dirt() {
    clearTrack();
    stopIdleTimers();
    queue("Ideal_Mouth_Dirt", true);
}

void Character::EatExpression() {
    clearTrack();
    // Nothing sets the speed back: this baby eats, and from then on moves, at half speed.
    baby_skeleton->setTimeScale(0.5f);
    stopIdleTimers();
    startBusyAction();
    queue("Eat");
    queue("Eat_EB");
    queue("Ideal", true);
    // Must come after stopIdleTimers, which would cancel it. The idle timer restarts at 4.5
    // seconds and first ticks at 9.5, well after the 5-second busy action has ended.
    ScheduleReScheduleExpression(4.5f);
    startExpression(4.5f);
}

// Leaves the idle timer alone: its ticks are held back only while the busy action and the flag
// last, after which one can queue an idle expression behind the sleep loop.
void Character::SleepExpression() {
    clearTrack();
    startBusyAction();
    queue("Sleep", true);
    startExpression(4.5f);
}

void Character::DressUp() {
    clearTrack();
    startBusyAction();
    queue("Ideal_DressUp2");
    queue("Ideal_DressUp_EB");
    queue("Ideal", true);
    startExpression(4.5f);
}

void Character::DressUp_Happy() {
    startBusyAction();
    clearTrack();
    queue("Ideal_DressUp_Happy");
    queue("Ideal_DressUp_Happy_EB");
    queue("Ideal", true);
    startExpression(4.5f);
}

void Character::DressUp_Sad() {
    startBusyAction();
    clearTrack();
    queue("Ideal_DressUp_Sad");
    queue("Ideal_DressUp_Sad_EB");
    queue("Ideal", true);
    startExpression(4.5f);
}

// Returns the baby to idling from any state, including the endless sad and dirty-mouth loops.
// Removing the old timer first gives a full period before the next random expression.
void Character::ReScheduleExpression() {
    clearTrack();
    queue("Ideal_EB");
    queue("Ideal", true);
    unschedule(kIdleTimer);
    schedule(kIdleTimer, kIdlePeriod, [this](float) { RandomExpression(); });
}

// Swaps the idle timer for the main-screen one, so the two do not both drive the track.
void Character::MainScreenExpression_Call() {
    clearTrack();
    queue("Ideal", true);
    unschedule(kIdleTimer);
    schedule(kMainScreenTimer, kIdlePeriod, [this](float) { MainScreenExpression(); });
}

// Freezes the baby in its setup pose: the track is emptied first so that no animation moves the
// bones again, and ReScheduleExpression brings it back to life after the given seconds.
void Character::NormalExpressionForTime(float seconds) {
    unschedule(kIdleTimer);
    clearTrack();
    baby_skeleton->setSlotsToSetupPose();
    baby_skeleton->setBonesToSetupPose();
    baby_skeleton->setToSetupPose();
    ScheduleReScheduleExpression(seconds);
}

void Character::check() {
    queue("Ideal_To_Left_See");
    queue("Left_See_idle");
    queue("Left_To_Ideal", true);
    queue("Ideal_EB");
    queue("Ideal", true);
}

// --- timer callbacks -----------------------------------------------------------------------

void Character::RandomExpression() {
    if (numberOfRunningActions() > 0) {
        eng::log("RandomExpression returned");
        return;
    }
    if (exp_running) return;
    // Nothing is cleared first: the idle expression waits behind what the track plays.
    float seconds = 3.0f;
    // The two low bits pick one of four expressions with equal chance. The longer looks outlast
    // the timer period: one begun at 5 seconds holds the flag until 12.5, so the tick at 10 is
    // skipped and the one at 15 plays. A 4.5-second one is over before the next tick.
    switch (eng::random32() & 3u) {
        case 0:
            queue("Ideal_EB", true);
            queue("Ideal", true);
            seconds = 3.0f;
            break;
        case 1:
            queue("Happy");
            queue("Happy_EB");
            queue("Ideal", true);
            seconds = 4.5f;
            break;
        case 2:
            queue("Ideal_To_Left_See");
            queue("Left_See_idle");
            queue("Left_To_Ideal", true);
            queue("Ideal_EB");
            queue("Ideal", true);
            seconds = 7.5f;
            break;
        default:
            queue("Ideal_To_Right_See");
            queue("Right_See_Idle");
            queue("Right_To_Ideal_See", true);
            queue("Ideal_EB");
            queue("Ideal", true);
            seconds = 7.5f;
            break;
    }
    startExpression(seconds);
}

void Character::MainScreenExpression() {
    if (numberOfRunningActions() > 0) {
        eng::log("RandomExpression returned");
        return;
    }
    // Unlike RandomExpression, this cuts off whatever is playing, so the new expression starts at
    // once.
    clearTrack();
    if ((eng::random32() & 1u) == 0) {
        queue("Ideal_EB");
        queue("Ideal_EB", true);
        queue("Ideal", true);
    } else {
        queue("Happy");
        queue("Happy_EB");
        queue("Ideal_EB");
        queue("Ideal", true);
    }
    startExpression(4.5f);
}

// Checks neither the flag nor running actions, and clears nothing: each tick adds another sob and
// crying loop behind the current animation.
void Character::CryExpression() {
    queue("Cry2_EB");
    queue("Cry2", true);
    startExpression(1.5f);
}

void Character::exp_finish() { exp_running = false; }
