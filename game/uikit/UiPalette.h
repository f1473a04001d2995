#pragma once
#include "engine/core/Math.h"

// The colours the app's screens share.
namespace DRUV_UI::UiPalette {

inline constexpr engine::Color kGold{0.93f, 0.76f, 0.40f, 1.0f};
inline constexpr engine::Color kCream{1.0f, 0.96f, 0.86f, 1.0f};
inline constexpr engine::Color kMuted{0.70f, 0.74f, 0.86f, 1.0f};
// The navy popup body.
inline constexpr engine::Color kNavyTop{0.17f, 0.20f, 0.32f, 1.0f};
inline constexpr engine::Color kNavyBottom{0.09f, 0.10f, 0.17f, 1.0f};
// Dark inset panels.
inline constexpr engine::Color kInsetTop{0.06f, 0.07f, 0.12f, 0.95f};
inline constexpr engine::Color kInsetBottom{0.11f, 0.13f, 0.21f, 0.95f};
inline constexpr engine::Color kInsetRim{0.32f, 0.37f, 0.55f, 1.0f};

}  // namespace DRUV_UI::UiPalette
