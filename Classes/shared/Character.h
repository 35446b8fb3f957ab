#pragma once
// The baby: one skeleton animated on track 0, a set of expressions the scenes call when the
// player does something right or wrong, and the idle, crying and main-screen timers that
// play random expressions while nothing else happens.

#include "scene/Layer.h"

namespace eng {
class SkeletonAnimation;
}

class Character : public eng::Layer {
public:
    /// Scenes build the baby with `new Character()` followed by `Create_Character()` (as
    /// `AddBaby` in SceneKit.h does for them); the engine's create-and-init path is not
    /// used, so the node keeps a zero content size and scales about its origin.
    Character();

    /// The skeleton node; scenes hit-test it and hang marks on it (owned by the child list).
    eng::SkeletonAnimation* baby_skeleton = nullptr;

    void Create_Character();
    /// Has the baby's skeleton parsed ahead, for a scene with the baby about to be built.
    static void PrefetchSkeleton();
    void ReCall_Create_Character();

    void ClapExpression();
    void HappyExpression();
    void AngreeExpression();
    void SadExpression();
    void Mouth_Dirt();
    void EatExpression();
    void SleepExpression();
    void DressUp();
    void DressUp_Happy();
    void DressUp_Sad();
    void ReScheduleExpression();
    void MainScreenExpression_Call();
    void NormalExpressionForTime(float seconds);
    void check();

    // Timer callbacks.
    void RandomExpression();
    void CryExpression();
    void MainScreenExpression();
    void exp_finish();

    /// Schedules `ReScheduleExpression` once on this node (how scenes restart the idle timer).
    void ScheduleReScheduleExpression(float delay);

    /// Timer names on the Character node.
    static constexpr const char* kIdleTimer = "RandomExpression";
    static constexpr const char* kReScheduleTimer = "ReScheduleExpression";
    static constexpr const char* kCryTimer = "CryExpression";
    static constexpr const char* kMainScreenTimer = "MainScreenExpression";
    static constexpr const char* kFinishTimer = "exp_finish";

private:
    void buildSkeleton(bool allowCryingStart, bool writeLog);
    void clearTrack();
    void setAnimation(const char* name, bool loop);
    void queue(const char* name, bool loop = false);
    void stopIdleTimers();
    void startBusyAction();
    void startExpression(float seconds);
};
