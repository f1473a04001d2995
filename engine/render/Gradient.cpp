/*
 * Samples a colour gradient from two separate key lists, one for colour and one for alpha, through
 * a single template that returns the end keys' values outside their range. Sampling walks the keys
 * in order, so it relies on the ascending times that SetKeys establishes.
 */
#include "engine/render/Gradient.h"

#include <algorithm>

namespace engine {
namespace {

template <class Key, class Get>
auto Sample(const std::vector<Key>& keys, float t, Get get) -> decltype(get(keys.front())) {
    using V = decltype(get(keys.front()));
    if (keys.empty()) return V{};
    if (t <= keys.front().time) return get(keys.front());
    for (size_t i = 1; i < keys.size(); ++i) {
        // The first key at or past t wins, so two keys sharing a time make a hard step: with times
        // 0, 0.5, 0.5 and 1, t = 0.5 gives the second key, while 0.6 blends 20% from the third to
        // the last.
        if (t <= keys[i].time) {
            const float span = keys[i].time - keys[i - 1].time;
            const float f = span > 0 ? (t - keys[i - 1].time) / span : 1.0f;
            const V a = get(keys[i - 1]), b = get(keys[i]);
            if constexpr (std::is_same_v<V, float>) return a + (b - a) * f;
            else return Color::Lerp(a, b, f);
        }
    }
    return get(keys.back());
}

}  // namespace

void Gradient::SetKeys(std::vector<GradientColorKey> colors, std::vector<GradientAlphaKey> alphas) {
    std::stable_sort(colors.begin(), colors.end(), [](const auto& a, const auto& b) { return a.time < b.time; });
    std::stable_sort(alphas.begin(), alphas.end(), [](const auto& a, const auto& b) { return a.time < b.time; });
    colorKeys = std::move(colors);
    alphaKeys = std::move(alphas);
}

Color Gradient::Evaluate(float time) const {
    const float t = mathf::Clamp01(time);
    Color c = Sample(colorKeys, t, [](const GradientColorKey& k) { return k.color; });
    // Alpha keys replace the alpha of the colour keys; without any, the result is opaque.
    c.a = alphaKeys.empty() ? 1.0f : Sample(alphaKeys, t, [](const GradientAlphaKey& k) { return k.alpha; });
    return c;
}

Gradient Gradient::TwoColor(Color start, Color end) {
    Gradient g;
    g.SetKeys({{start, 0.0f}, {end, 1.0f}}, {{start.a, 0.0f}, {end.a, 1.0f}});
    return g;
}

}  // namespace engine
