#pragma once
#include <memory>

#include "engine/core/Math.h"

namespace engine {
class AnimationPlayer;
class Button;
class GameObject;
class RectTransform;
class ScrollRect;
class Sprite;
class Transform;
}  // namespace engine
namespace DRUV_table::Localization {
class BaseTextFont;
}
namespace DRUV_UI {
class UIPopupBase;
}

namespace Game::InGame::PopupFrame {

// The run popups' palette.
inline constexpr engine::Color Gold{0.93f, 0.76f, 0.40f, 1.0f};
inline constexpr engine::Color Cream{1.0f, 0.96f, 0.86f, 1.0f};
inline constexpr engine::Color Muted{0.70f, 0.74f, 0.86f, 1.0f};
inline constexpr engine::Color InsetRim{0.32f, 0.37f, 0.55f, 1.0f};

// A dark inset panel.
std::shared_ptr<engine::Sprite> Inset(int radius = 28);
// A card face (lighter navy with a rim).
std::shared_ptr<engine::Sprite> Card(engine::Color rim = InsetRim, int radius = 30);

// Stretches the popup root over its canvas, adds the dim backdrop, the animated body with its
// panel and a title label at the top (key optional); the popup's animator is returned in `player`.
engine::RectTransform* Build(engine::GameObject* go, engine::Vector2 bodySize, engine::Vector2 bodyAt, const char* titleKey,
                             engine::AnimationPlayer*& player, DRUV_table::Localization::BaseTextFont** titleOut = nullptr);
// The gray close button, registered as one of the popup's close buttons.
engine::Button* AddCloseButton(DRUV_UI::UIPopupBase* popup, engine::Transform* parent, engine::Vector2 at,
                               engine::Vector2 size = {380, 120}, const char* name = "Button_Close");
// A vertical scroll area of `size` at `at`: a masked viewport whose content (returned) grows
// with its children laid out top to bottom with `spacing`.
engine::RectTransform* VerticalScroll(engine::Transform* parent, engine::Vector2 size, engine::Vector2 at, float spacing,
                                      engine::ScrollRect** scrollOut = nullptr);

}  // namespace Game::InGame::PopupFrame
