#pragma once

#include "actions/ActionInterval.h"

namespace eng {

/// Easing curves: progress 0..1 in, eased progress out (0 at 0, 1 at 1; the back and
/// elastic curves overshoot in between).
namespace easing {
double backIn(double t);
double backOut(double t);
double backInOut(double t);
double bounceIn(double t);
double bounceOut(double t);
double bounceInOut(double t);
double sineIn(double t);
double sineOut(double t);
double sineInOut(double t);
double exponentialIn(double t);
double exponentialOut(double t);
double powerIn(double t, double rate);
double powerOut(double t, double rate);
double powerInOut(double t, double rate);
double elasticOut(double t, double period);
}  // namespace easing

/// Runs an inner action along an easing curve; it lasts as long as the inner action.
class ActionEase : public ActionInterval {
public:
    ~ActionEase() override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(double t) override;
    ActionEase* clone() const override = 0;

    ActionInterval* innerAction() const { return m_inner; }

protected:
    ActionEase() = default;
    /// Takes the inner action; false (with a log line) when there is none.
    bool initWithAction(ActionInterval* inner);
    virtual double ease(double t) const = 0;

    ActionInterval* m_inner = nullptr;  // retained
    bool m_innerRunning = false;
};

/// An easing with a fixed curve (EaseBackOut, EaseBounceOut, ...).
template <double (*Curve)(double)>
class FixedEase : public ActionEase {
public:
    static FixedEase* create(ActionInterval* inner) {
        auto* action = new FixedEase();
        if (!action->initWithAction(inner)) {
            delete action;
            return nullptr;
        }
        action->autorelease();
        return action;
    }
    FixedEase* clone() const override { return create(m_inner->clone()); }

protected:
    double ease(double t) const override { return Curve(t); }
};

using EaseBackIn = FixedEase<easing::backIn>;
using EaseBackOut = FixedEase<easing::backOut>;
using EaseBackInOut = FixedEase<easing::backInOut>;
using EaseBounceIn = FixedEase<easing::bounceIn>;
using EaseBounceOut = FixedEase<easing::bounceOut>;
using EaseBounceInOut = FixedEase<easing::bounceInOut>;
using EaseSineIn = FixedEase<easing::sineIn>;
using EaseSineOut = FixedEase<easing::sineOut>;
using EaseSineInOut = FixedEase<easing::sineInOut>;
using EaseExponentialIn = FixedEase<easing::exponentialIn>;
using EaseExponentialOut = FixedEase<easing::exponentialOut>;

/// An easing with a parameter: the power of EaseIn/EaseOut/EaseInOut, the period of
/// EaseElasticOut.
template <double (*Curve)(double, double)>
class ParamEase : public ActionEase {
public:
    static ParamEase* create(ActionInterval* inner, float parameter) {
        auto* action = new ParamEase();
        if (!action->initWithAction(inner)) {
            delete action;
            return nullptr;
        }
        action->m_parameter = parameter;
        action->autorelease();
        return action;
    }
    ParamEase* clone() const override { return create(m_inner->clone(), m_parameter); }
    float parameter() const { return m_parameter; }

protected:
    double ease(double t) const override { return Curve(t, m_parameter); }
    float m_parameter = 1.0f;
};

/// Starts slow: t^rate.
using EaseIn = ParamEase<easing::powerIn>;
/// Ends slow: t^(1/rate).
using EaseOut = ParamEase<easing::powerOut>;
/// Slow at both ends.
using EaseInOut = ParamEase<easing::powerInOut>;

/// Overshoots and settles with a decaying wobble; `period` (0.3 is usual) sets its pace.
class EaseElasticOut : public ParamEase<easing::elasticOut> {
public:
    static EaseElasticOut* create(ActionInterval* inner, float period = 0.3f);
    EaseElasticOut* clone() const override { return create(m_inner->clone(), m_parameter); }
};

}  // namespace eng
