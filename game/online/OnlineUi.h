#pragma once
#include <memory>
#include <string>

#include "engine/core/Math.h"
#include "engine/ui/Text.h"
#include "game/uikit/UiTemplateKit.h"

namespace engine {
class AnimationController;
class AnimationPlayer;
class GameObject;
class Image;
class RectTransform;
class Sprite;
class Transform;
}  // namespace engine
namespace DRUV_table::Localization {
class BaseTextFont;
}
namespace DRUV_UI {
class UIButton;
class UIPopupBase;
}  // namespace DRUV_UI

namespace Game::Online {

// Building blocks of the online popups' templates (1080 × 1920 reference screen).
namespace OnlineUi {

extern const engine::Color kGold;
extern const engine::Color kCream;
extern const engine::Color kMuted;

using DRUV_UI::UiTemplateKit::AsRect;
using DRUV_UI::UiTemplateKit::MakeImage;
using DRUV_UI::UiTemplateKit::MakeRect;
// "Show" and "Hide" (which ends with OnCloseAnimationEnd), a little quicker than the kit's.
std::shared_ptr<engine::AnimationController> PopupController();
// A label with the localized-text component; wraps inside its rectangle.
DRUV_table::Localization::BaseTextFont* MakeLabel(const std::string& name, engine::Transform* parent, int fontSize,
                                                  engine::Color color, engine::Vector2 size, engine::Vector2 pos = {},
                                                  engine::TextAnchor align = engine::TextAnchor::MiddleCenter,
                                                  const std::string& key = "");
// The app button: a glossy panel with a bold localized label, pressed and disabled looks.
DRUV_UI::UIButton* MakeButton(const std::string& name, engine::Transform* parent, engine::Vector2 size,
                              engine::Vector2 pos, engine::Color top, engine::Color bottom, const std::string& labelKey,
                              int fontSize);
std::shared_ptr<engine::Sprite> PanelSprite();
std::shared_ptr<engine::Sprite> InsetSprite();
std::shared_ptr<engine::Sprite> RowSprite(bool highlighted);

// The popup frame: a dim layer over the screen, a panel of `size` with a title ribbon (`titleKey`)
// and a close button at its top right (none when `closeButton` is false). The popup component
// is added by the caller; `Frame` wires its animator and close button.
struct Frame {
    engine::GameObject* root = nullptr;
    engine::RectTransform* body = nullptr;
    DRUV_table::Localization::BaseTextFont* title = nullptr;
    engine::GameObject* closeButton = nullptr;
    engine::AnimationPlayer* player = nullptr;
};
Frame MakePopupFrame(const std::string& name, engine::Transform* parent, engine::Vector2 size, const std::string& titleKey,
                     bool closeButton = true);
// Gives the popup its show/hide motion and its close button.
void WirePopup(DRUV_UI::UIPopupBase* popup, const Frame& frame);

// A vertical scroll list in an inset panel: rows placed under the returned content from the top,
// `spacing` apart, each row as tall as its layout element says.
engine::RectTransform* MakeScrollList(const std::string& name, engine::Transform* parent, engine::Vector2 size,
                                      engine::Vector2 pos, float spacing);
// A fixed-size layout element for list rows and slots.
void SetPreferredSize(engine::GameObject* go, engine::Vector2 size);

// Shows a literal text that is never read as rich text (other players' and operators' texts).
void ShowPlainText(DRUV_table::Localization::BaseTextFont* label, const std::string& text);

}  // namespace OnlineUi
}  // namespace Game::Online
