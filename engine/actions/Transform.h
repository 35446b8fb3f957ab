#pragma once

#include "actions/ActionInterval.h"

namespace eng {

/// Scales the target to a scale (uniform or per axis).
class ScaleTo : public ActionInterval {
public:
    static ScaleTo* create(float duration, float scale);
    static ScaleTo* create(float duration, float scaleX, float scaleY);
    void startWithTarget(Node* target) override;
    void update(double t) override;
    ScaleTo* clone() const override { return create(static_cast<float>(m_duration), m_endX, m_endY); }

private:
    float m_startX = 1.0f, m_startY = 1.0f;
    float m_endX = 1.0f, m_endY = 1.0f;
};

/// Multiplies the target's scale by a factor (uniform or per axis).
class ScaleBy : public ActionInterval {
public:
    static ScaleBy* create(float duration, float factor);
    static ScaleBy* create(float duration, float factorX, float factorY);
    void startWithTarget(Node* target) override;
    void update(double t) override;
    ScaleBy* clone() const override { return create(static_cast<float>(m_duration), m_factorX, m_factorY); }

private:
    float m_factorX = 1.0f, m_factorY = 1.0f;
    float m_startX = 1.0f, m_startY = 1.0f;
};

/// Rotates the target to an angle (degrees, clockwise) the short way round. It ends on
/// exactly `degrees`, even when the node started a few turns away.
class RotateTo : public ActionInterval {
public:
    static RotateTo* create(float duration, float degrees);
    void startWithTarget(Node* target) override;
    void update(double t) override;
    RotateTo* clone() const override { return create(static_cast<float>(m_duration), m_end); }

private:
    float m_end = 0.0f;
    float m_start = 0.0f;
    float m_turn = 0.0f;  // signed, at most half a turn
};

/// Rotates the target by an angle (degrees, clockwise).
class RotateBy : public ActionInterval {
public:
    static RotateBy* create(float duration, float degrees);
    void startWithTarget(Node* target) override;
    void update(double t) override;
    RotateBy* clone() const override { return create(static_cast<float>(m_duration), m_angle); }

private:
    float m_angle = 0.0f;
    float m_start = 0.0f;
};

/// Does nothing for a while (a pause inside a sequence).
class DelayTime : public ActionInterval {
public:
    static DelayTime* create(float duration);
    void update(double t) override { (void)t; }
    DelayTime* clone() const override { return create(static_cast<float>(m_duration)); }
};

}  // namespace eng
