/*
 * Stores keys in flat parallel arrays and interpolates between them. addKey() grows all the arrays
 * together, the curve setters then change a key already added, and evaluate() finds the segment
 * holding a time and works out each channel by the segment's curve. Keys must be added in
 * ascending time, since the lookup is a binary search.
 */
#include "skeleton/KeyFrames.h"

#include <algorithm>

namespace eng {

void KeyFrames::addKey(float time, const float* values) {
    m_times.push_back(time);
    m_values.insert(m_values.end(), values, values + m_channels);
    m_curves.push_back(CurveType::Linear);
    // Room for handles is kept for every key, Bezier or not, so setBezier() can index directly:
    // with 2 channels, key 3 and channel 1 start at (3 * 2 + 1) * 4 = 28.
    m_handles.resize(m_handles.size() + 4 * m_channels, 0.0f);
}

void KeyFrames::setBezier(size_t key, int channel, float cx1, float cy1, float cx2, float cy2) {
    // The curve type covers the whole key but the handles one channel, so every channel needs its
    // own call; one left out would use zero handles.
    m_curves[key] = CurveType::Bezier;
    float* h = &m_handles[(key * m_channels + channel) * 4];
    h[0] = cx1;
    h[1] = cy1;
    h[2] = cx2;
    h[3] = cy2;
}

namespace {
float cubic(float p0, float p1, float p2, float p3, float s) {
    const float r = 1.0f - s;
    return r * r * r * p0 + 3.0f * r * r * s * p1 + 3.0f * r * s * s * p2 + s * s * s * p3;
}
}  // namespace

float KeyFrames::bezierValue(size_t key, int channel, float time) const {
    const float* h = &m_handles[(key * m_channels + channel) * 4];
    const float t0 = m_times[key], t1 = m_times[key + 1];
    const float v0 = value(key, channel), v1 = value(key + 1, channel);
    // Time along the curve only ever grows (the handles stay within the segment), so
    // bisection on the curve parameter finds the point whose time is `time`.
    float lo = 0.0f, hi = 1.0f, s = 0.5f;
    // 24 halvings narrow the parameter to about 6e-8, near the precision of a float.
    for (int i = 0; i < 24; ++i) {
        s = 0.5f * (lo + hi);
        if (cubic(t0, h[0], h[2], t1, s) < time) lo = s;
        else hi = s;
    }
    return cubic(v0, h[1], h[3], v1, 0.5f * (lo + hi));
}

bool KeyFrames::evaluate(float time, float* out) const {
    if (m_times.empty() || time < m_times.front()) return false;
    const size_t last = m_times.size() - 1;
    if (time >= m_times[last]) {
        for (int c = 0; c < m_channels; ++c) out[c] = value(last, c);
        return true;
    }
    // The key whose segment holds `time`.
    const size_t key = static_cast<size_t>(std::upper_bound(m_times.begin(), m_times.end(), time) - m_times.begin()) - 1;
    const float t0 = m_times[key], t1 = m_times[key + 1];
    switch (m_curves[key]) {
    case CurveType::Stepped:
        for (int c = 0; c < m_channels; ++c) out[c] = value(key, c);
        break;
    case CurveType::Linear: {
        const float f = t1 > t0 ? (time - t0) / (t1 - t0) : 0.0f;
        for (int c = 0; c < m_channels; ++c) out[c] = value(key, c) + (value(key + 1, c) - value(key, c)) * f;
        break;
    }
    case CurveType::Bezier:
        for (int c = 0; c < m_channels; ++c) out[c] = bezierValue(key, c, time);
        break;
    }
    return true;
}

}  // namespace eng
