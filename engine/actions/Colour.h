#pragma once

#include <cstdint>

#include "actions/ActionInterval.h"
#include "base/Color.h"

namespace eng {

/// Fades the target's opacity to a value (0 transparent, 255 opaque).
class FadeTo : public ActionInterval {
public:
    static FadeTo* create(float duration, uint8_t opacity);
    void startWithTarget(Node* target) override;
    void update(double t) override;
    FadeTo* clone() const override { return create(static_cast<float>(m_duration), m_end); }

protected:
    uint8_t m_end = 255;
    uint8_t m_start = 255;
};

/// Fades the target to fully opaque, from whatever opacity it has.
class FadeIn : public FadeTo {
public:
    static FadeIn* create(float duration);
    FadeIn* clone() const override { return create(static_cast<float>(m_duration)); }
};

/// Fades the target to fully transparent (it stays visible, at opacity 0).
class FadeOut : public FadeTo {
public:
    static FadeOut* create(float duration);
    FadeOut* clone() const override { return create(static_cast<float>(m_duration)); }
};

/// Tints the target's colour to an RGB value.
class TintTo : public ActionInterval {
public:
    static TintTo* create(float duration, const Color3B& color);
    static TintTo* create(float duration, uint8_t r, uint8_t g, uint8_t b) { return create(duration, Color3B{r, g, b}); }
    void startWithTarget(Node* target) override;
    void update(double t) override;
    TintTo* clone() const override { return create(static_cast<float>(m_duration), m_end); }

private:
    Color3B m_end;
    Color3B m_start;
};

}  // namespace eng
