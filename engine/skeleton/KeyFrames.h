#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace eng {

/// How the values move from one key to the next.
enum class CurveType : uint8_t { Linear, Stepped, Bezier };

/// Keys of one timeline with a fixed number of channels (1 for a rotation, 2 for a
/// translation, 4 for a colour). Bezier handles are stored per channel as absolute
/// (time, value) pairs, whichever dialect the file was written in, so evaluation needs no
/// knowledge of the file's version.
class KeyFrames {
public:
    explicit KeyFrames(int channels = 1) : m_channels(channels) {}

    int channels() const { return m_channels; }
    size_t size() const { return m_times.size(); }
    bool empty() const { return m_times.empty(); }
    float time(size_t key) const { return m_times[key]; }
    float lastTime() const { return m_times.empty() ? 0.0f : m_times.back(); }
    float value(size_t key, int channel) const { return m_values[key * m_channels + channel]; }
    float& value(size_t key, int channel) { return m_values[key * m_channels + channel]; }
    CurveType curve(size_t key) const { return m_curves[key]; }

    /// Appends a key with linear interpolation towards the next one.
    void addKey(float time, const float* values);
    void setStepped(size_t key) { m_curves[key] = CurveType::Stepped; }
    /// Handles of the segment from `key` to the next, per channel: cx1, cy1, cx2, cy2.
    void setBezier(size_t key, int channel, float cx1, float cy1, float cx2, float cy2);

    /// Writes every channel's value at `time` into `out`; false (and `out` untouched) before
    /// the first key. After the last key the last values hold.
    bool evaluate(float time, float* out) const;

private:
    float bezierValue(size_t key, int channel, float time) const;

    int m_channels;
    std::vector<float> m_times;
    std::vector<float> m_values;
    std::vector<CurveType> m_curves;
    std::vector<float> m_handles;  // 4 per key and channel
};

}  // namespace eng
