#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/Text.h"

namespace engine {
class AnimationController;
class Button;
class AnimationPlayer;
class Canvas;
class CanvasGroup;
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
class UiStateMotion;

// The building blocks of the game's UI templates: rectangles, images, labels, the app button look
// and the shared popup, slot and button state sets.
namespace UiTemplateKit {

float Lerp(float a, float b, float t);
engine::RectTransform* AsRect(engine::GameObject* go);
// A rectangle of `size` at `pos` (centre anchors) under the parent.
engine::RectTransform* MakeRect(const std::string& name, engine::Transform* parent, engine::Vector2 size, engine::Vector2 pos = {});
// An image that takes no pointer hits; a bordered sprite draws sliced.
engine::Image* MakeImage(const std::string& name, engine::Transform* parent, std::shared_ptr<engine::Sprite> sprite,
                         engine::Vector2 size, engine::Vector2 pos = {}, engine::Color color = engine::Color::White());
// A bold label driven by a text component (set its key or literal afterwards).
DRUV_table::Localization::BaseTextFont* MakeLabel(const std::string& name, engine::Transform* parent, int fontSize,
                                                  engine::Color color, engine::Vector2 size, engine::Vector2 pos = {},
                                                  engine::TextAnchor align = engine::TextAnchor::MiddleCenter);
// "Show" and "Hide" (which ends with OnCloseAnimationEnd).
std::shared_ptr<engine::AnimationController> PopupController();
// "Idle" (looping) and "Show" (ends with OnShowAnimationEnd, then Idle).
std::shared_ptr<engine::AnimationController> SlotController();
// "Normal", "Pressed", "Selected" and "Disabled".
std::shared_ptr<engine::AnimationController> ButtonController();
engine::AnimationPlayer* AddPlayer(engine::GameObject* go, std::shared_ptr<engine::AnimationController> controller);
UiStateMotion* AddMotion(engine::GameObject* go, engine::AnimationPlayer* player);
void SetScale(const engine::Ref<engine::Transform>& t, float s);
void SetAlpha(const engine::Ref<engine::CanvasGroup>& g, float a);
// The app button: a glossy panel with a bold label (a localization key, or none), a pressed look
// by scale and the gray-out wired.
UIButton* MakeAppButton(const std::string& name, engine::Transform* parent, engine::Vector2 size, engine::Vector2 pos,
                        engine::Color top, engine::Color bottom, const std::string& labelKey, int fontSize);

// The gray close button, registered as one of the popup's close buttons.
engine::Button* AddCloseButton(UIPopupBase* popup, engine::Transform* parent, engine::Vector2 at,
                               engine::Vector2 size = {380, 120}, const char* name = "Button_Close");

// The red dot of `button` under `parent` at `at`: a glow of `size` with a core of `core`, hidden
// until the button shows it (UIButton::SetRedDot).
engine::GameObject* AddRedDot(UIButton* button, engine::Transform* parent, engine::Vector2 at, float size = 54, float core = 30,
                              int coreRadius = 14);

// A clickable card: the card's panel (`face`, sliced when it has borders) is the button's target,
// with the gray-out wired.
UIButton* MakeCardButton(engine::RectTransform* card, std::shared_ptr<engine::Sprite> face);

// The popup motion: "Show" fades in and settles the body from 90 % with a slight overshoot,
// "Hide" fades out while it shrinks a little.
void AddPopupMotion(engine::GameObject* go, engine::RectTransform* body, engine::CanvasGroup* group, engine::AnimationPlayer* player,
                    float showFrom = 0.9f, float hideTo = 0.94f);
// What sets one popup's frame apart; the defaults are the lobby's frame.
struct PopupFrameStyle {
    float dimAlpha = 0.82f;
    // The panel (null: navy with a gold rim) and its size (zero: the body's).
    std::shared_ptr<engine::Sprite> panel;
    engine::Vector2 panelSize{};
    // Drawn in the body before the panel (a glow behind it), when set.
    std::function<void(engine::RectTransform* body)> underPanel;
    enum class Title { WhenAsked, Always, Ribbon };
    // WhenAsked: a label when a key or `titleOut` is given; Always: a label in any case; Ribbon: a
    // red ribbon across the panel's top edge with the label on it.
    Title title = Title::WhenAsked;
    std::string titleName = "Text_Title";
    int titleFontSize = 60;
    // A label title's box is the body's width less `titleInset` by `titleHeight`, its centre 70
    // below the body's top; a ribbon title's box is `titleBox` at `titleAt` on the ribbon.
    float titleInset = 240;
    float titleHeight = 90;
    engine::Vector2 ribbonSize{};
    engine::Vector2 ribbonAt{};
    int ribbonRadius = 44;
    int ribbonBorder = 6;
    engine::Vector2 titleBox{};
    engine::Vector2 titleAt{0, 2};
    float titleLineSpacing = 0;  // 0: the text's own
    bool titleWraps = false;
    // The body grows from `showFrom` of its size as it shows and shrinks to `hideTo` as it hides.
    float showFrom = 0.9f;
    float hideTo = 0.94f;
    // The show and hide states (null: PopupController()) and the clock they run on.
    std::shared_ptr<engine::AnimationController> controller;
    bool unscaledTime = false;
};
// The popup frame on `go`, the one every popup is built on: a dim backdrop that takes every
// pointer hit, an animated body with its panel and the title the style asks for. Returns the body.
engine::RectTransform* PopupFrame(engine::GameObject* go, engine::Vector2 bodySize, engine::Vector2 bodyAt, const char* titleKey,
                                  engine::AnimationPlayer*& player, DRUV_table::Localization::BaseTextFont** titleOut = nullptr,
                                  const PopupFrameStyle& style = {});

// The frame every screen scene starts from: the game data (once), the main camera, the event
// system, the screen, popup and front canvases and the popup manager over the last two.
struct ScreenCanvases {
    engine::Canvas* screen = nullptr;
    engine::Canvas* popup = nullptr;
    engine::Canvas* front = nullptr;
};
ScreenCanvases BuildScreenScaffold(engine::Color background);

// The hero portrait rig: a looping "Idle" whose events draw the bound hero's idle frames
// ("<hero id>_idle_<frame>") onto `portrait`; the drawer sits on `portraitRoot`, the image's
// parent, where the portrait binder finds it and switches the player on.
void AddHeroIdlePortrait(engine::GameObject* portraitRoot, engine::Image* portrait);

}  // namespace UiTemplateKit
}  // namespace DRUV_UI
