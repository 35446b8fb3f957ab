/*
 * Bends the progress of an inner action. The inherited step turns elapsed time into a fraction,
 * update sends that through the curve chosen by ease, and the result goes to the inner action's
 * update; the inner action is not stepped here. The wrapper holds a reference to it from
 * initWithAction until the destructor, and m_innerRunning ties update and stop to a started inner
 * action.
 */
#include "actions/Ease.h"

#include <cmath>
#include <numbers>

#include "base/Log.h"
#include "base/Maths.h"

namespace eng {

namespace easing {
namespace {
constexpr double kPi = std::numbers::pi;
constexpr double kOvershoot = 1.70158;               // about 10 % past the end
constexpr double kOvershootInOut = 1.70158 * 1.525;  // the same overshoot for each half
}  // namespace

// Dips below 0 before rising: about -0.1 at t = 0.42, 0 again near t = 0.63, and 1 at the end.
double backIn(double t) { return t * t * ((kOvershoot + 1.0) * t - kOvershoot); }

double backOut(double t) {
    t -= 1.0;
    return t * t * ((kOvershoot + 1.0) * t + kOvershoot) + 1.0;
}

double backInOut(double t) {
    t *= 2.0;
    if (t < 1.0) return 0.5 * t * t * ((kOvershootInOut + 1.0) * t - kOvershootInOut);
    t -= 2.0;
    return 0.5 * (t * t * ((kOvershootInOut + 1.0) * t + kOvershootInOut)) + 1.0;
}

double bounceOut(double t) {
    // Four falling arcs, each a parabola of 7.5625 * x^2 touching 1.
    constexpr double k = 7.5625;
    if (t < 1.0 / 2.75) return k * t * t;
    if (t < 2.0 / 2.75) {
        // Centres t on this arc's lowest point, 0.75. For t = 0.5 the offset is -0.04545, giving
        // 0.015625 + 0.75 = 0.765625.
        t -= 1.5 / 2.75;
        return k * t * t + 0.75;
    }
    if (t < 2.5 / 2.75) {
        t -= 2.25 / 2.75;
        return k * t * t + 0.9375;
    }
    t -= 2.625 / 2.75;
    return k * t * t + 0.984375;
}

double bounceIn(double t) { return 1.0 - bounceOut(1.0 - t); }

double bounceInOut(double t) {
    if (t < 0.5) return 0.5 * bounceIn(t * 2.0);
    return 0.5 * bounceOut(t * 2.0 - 1.0) + 0.5;
}

double sineIn(double t) { return 1.0 - eng::math::cos(t * kPi / 2.0); }
double sineOut(double t) { return eng::math::sin(t * kPi / 2.0); }
double sineInOut(double t) { return 0.5 * (1.0 - eng::math::cos(t * kPi)); }

// Without the guard the curve would start at 2^-10, about 0.001, instead of 0.
double exponentialIn(double t) { return t <= 0.0 ? 0.0 : eng::math::pow(2.0, 10.0 * (t - 1.0)); }
double exponentialOut(double t) { return t >= 1.0 ? 1.0 : 1.0 - eng::math::pow(2.0, -10.0 * t); }

// An overshooting outer ease can pass t below 0, where pow with a fractional rate has no real
// result.
double powerIn(double t, double rate) { return t <= 0.0 ? 0.0 : eng::math::pow(t, rate); }
double powerOut(double t, double rate) { return t <= 0.0 ? 0.0 : eng::math::pow(t, 1.0 / rate); }

double powerInOut(double t, double rate) {
    t *= 2.0;
    if (t < 1.0) return t <= 0.0 ? 0.0 : 0.5 * eng::math::pow(t, rate);
    return 1.0 - 0.5 * eng::math::pow(2.0 - t, rate);
}

double elasticOut(double t, double period) {
    if (t <= 0.0 || t >= 1.0) return t;
    if (period <= 0.0) period = 0.3;
    // A quarter period puts the sine at -1 for t near 0, so the curve starts from 0. With period
    // 0.3 it first crosses 1 at t = 0.075.
    const double shift = period / 4.0;
    return eng::math::pow(2.0, -10.0 * t) * eng::math::sin((t - shift) * 2.0 * kPi / period) + 1.0;
}

}  // namespace easing

ActionEase::~ActionEase() {
    if (m_inner) m_inner->release();
}

bool ActionEase::initWithAction(ActionInterval* inner) {
    if (!inner) {
        log("Ease: no action to ease");
        return false;
    }
    inner->retain();
    m_inner = inner;
    setDuration(inner->getDuration());
    return true;
}

void ActionEase::startWithTarget(Node* target) {
    // A restart ends the earlier run first, so the inner action can undo what it set up on its old
    // target.
    if (m_innerRunning) m_inner->stop();
    ActionInterval::startWithTarget(target);
    m_innerRunning = true;
    m_inner->startWithTarget(target);
}

void ActionEase::stop() {
    if (m_innerRunning) {
        // Cleared before the call, so a nested stop cannot stop the inner action twice.
        m_innerRunning = false;
        m_inner->stop();
    }
    ActionInterval::stop();
}

void ActionEase::update(double t) {
    if (!m_innerRunning) return;
    // The ends are exact whatever rounding the curve has.
    m_inner->update(t == 1.0 ? 1.0 : (t == 0.0 ? 0.0 : ease(t)));
}

EaseElasticOut* EaseElasticOut::create(ActionInterval* inner, float period) {
    auto* action = new EaseElasticOut();
    if (!action->initWithAction(inner)) {
        delete action;
        return nullptr;
    }
    action->m_parameter = period;
    action->autorelease();
    return action;
}

}  // namespace eng
