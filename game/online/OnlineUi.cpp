/*
 * Builds the shared pieces of the popups on top of the UI kit: labels, glossy buttons, panel
 * sprites, framed popups and scroll lists. MakePopupFrame assembles the root, the animated body,
 * the title and an optional close button and returns them in a Frame; the caller then adds its
 * popup component and passes it to WirePopup with that Frame. MakeButton and MakePopupFrame rest
 * on the smaller helpers here, so a change to MakeLabel, PanelSprite or PopupController reaches
 * the widgets made from them.
 */
#include "game/online/OnlineUi.h"

#include <algorithm>

#include "engine/anim/AnimationController.h"
#include "engine/anim/AnimationPlayer.h"
#include "engine/anim/Ease.h"
#include "engine/core/GameObject.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "game/data/BaseTextFont.h"
#include "game/uikit/GrayScaleUI.h"
#include "game/uikit/UIButton.h"
#include "game/uikit/UIPopupBase.h"
#include "game/uikit/UiArt.h"
#include "game/uikit/UiPalette.h"
#include "game/uikit/UiStateMotion.h"
#include "game/uikit/WidgetTemplates.h"

namespace Game::Online::OnlineUi {

using namespace engine;
using DRUV_table::Localization::BaseTextFont;
using DRUV_UI::UiArt;
using DRUV_UI::UIButton;
namespace Kit = DRUV_UI::UiTemplateKit;
using Kit::ButtonController;
using Kit::Lerp;
using Kit::SetAlpha;
using Kit::SetScale;

// The header declares these three extern; without that earlier declaration a const at namespace
// scope would have internal linkage and other sources could not link to it.
const Color kGold{0.93f, 0.76f, 0.40f, 1.0f};
const Color kCream{1.0f, 0.96f, 0.86f, 1.0f};
const Color kMuted{0.72f, 0.76f, 0.88f, 1.0f};

namespace {
using DRUV_UI::UiPalette::kNavyTop;
using DRUV_UI::UiPalette::kNavyBottom;

}  // namespace

std::shared_ptr<AnimationController> PopupController() {
    // Built on the first call and then shared, so a state changed through one popup's controller
    // changes for the others too.
    static auto c = [] {
        auto controller = std::make_shared<AnimationController>();
        controller->AddState("Show", 0.22f);
        // The event sits at 0.16 s, the full length of Hide, so the close callback comes when the
        // motion has ended instead of cutting it short.
        controller->AddState("Hide", 0.16f).AddEvent(0.16f, "OnCloseAnimationEnd");
        controller->SetDefaultState("Show");
        return controller;
    }();
    return c;
}

BaseTextFont* MakeLabel(const std::string& name, Transform* parent, int fontSize, Color color, Vector2 size,
                        Vector2 pos, TextAnchor align, const std::string& key) {
    BaseTextFont* font = Kit::MakeLabel(name, parent, fontSize, color, size, pos, align);
    font->GetComponent<Text>()->SetHorizontalOverflow(HorizontalWrapMode::Wrap);
    // Without a key, translationKey stays as the kit left it, which suits labels whose text is set
    // from code.
    if (!key.empty()) font->translationKey = key;
    return font;
}

std::shared_ptr<Sprite> PanelSprite() { return UiArt::Panel(kNavyTop, kNavyBottom, kGold, 48, 6); }

std::shared_ptr<Sprite> InsetSprite() {
    return UiArt::Panel(Color{0.05f, 0.06f, 0.11f, 0.92f}, Color{0.10f, 0.12f, 0.20f, 0.92f},
                        Color{0.32f, 0.37f, 0.55f, 1}, 32, 3);
}

std::shared_ptr<Sprite> RowSprite(bool highlighted) {
    if (highlighted)
        return UiArt::Panel(Color{0.42f, 0.34f, 0.16f, 1}, Color{0.26f, 0.20f, 0.09f, 1}, kGold, 28, 4);
    return UiArt::Panel(Color{0.22f, 0.26f, 0.40f, 1}, Color{0.14f, 0.16f, 0.27f, 1}, Color{0.40f, 0.46f, 0.66f, 1}, 28,
                        3);
}

UIButton* MakeButton(const std::string& name, Transform* parent, Vector2 size, Vector2 pos, Color top, Color bottom,
                     const std::string& labelKey, int fontSize) {
    Image* image = MakeImage(name, parent, UiArt::Panel(top, bottom, Color{0.10f, 0.12f, 0.10f, 1.0f}, 36, 4), size, pos);
    image->raycastTarget = true;
    GameObject* go = image->gameObject();
    auto* button = go->AddComponent<Button>();
    button->targetGraphic = image;
    BaseTextFont* label = MakeLabel("Text", go->transform(), fontSize, Color::White(), {size.x - 24, size.y - 8}, {0, 2},
                                    TextAnchor::MiddleCenter, labelKey);
    auto* gray = go->AddComponent<DRUV_UI::GrayScaleUI>();
    gray->grayScaleMaterial = DRUV_UI::WidgetTemplates::GrayMaterial();
    // Panel and label are both registered so that they gray out together; a child added to the
    // button later is not covered by this.
    gray->spriteImages.emplace_back(image);
    gray->texts.emplace_back(label->gameObject()->GetComponent<Text>());
    // The grayed panel is a mid grey: a near-black label reads on it (about 5:1).
    gray->dimmedTextColor = Color{0.10f, 0.10f, 0.12f, 1.0f};
    auto* player = go->AddComponent<AnimationPlayer>();
    player->SetController(ButtonController());
    // Unscaled time keeps the press motion running while the game's time scale is zero.
    player->SetUnscaledTime(true);
    auto* motion = go->AddComponent<DRUV_UI::UiStateMotion>();
    motion->player = player;
    // The poses are stored in the motion and outlive this call, so they capture this Ref by value.
    const Ref<Transform> t(go->transform());
    // Pressed ends at 0.94, where Normal and Selected begin, so a released button grows from its
    // shrunken size without a jump.
    motion->SetPose("Normal", [t](float p) { SetScale(t, Lerp(0.94f, 1.0f, Easing::Evaluate(Ease::OutBack, p))); });
    motion->SetPose("Selected", [t](float p) { SetScale(t, Lerp(0.94f, 1.0f, Easing::Evaluate(Ease::OutBack, p))); });
    motion->SetPose("Pressed", [t](float p) { SetScale(t, Lerp(1.0f, 0.94f, Easing::Evaluate(Ease::OutQuad, p))); });
    // Ignores the progress and sets full size at once, so a button disabled in mid-press does not
    // stay shrunk.
    motion->SetPose("Disabled", [t](float) { SetScale(t, 1.0f); });
    auto* app = go->AddComponent<DRUV_UI::UIButton>();
    app->textButton = label;
    return app;
}

Frame MakePopupFrame(const std::string& name, Transform* parent, Vector2 size, const std::string& titleKey,
                     bool closeButton) {
    Frame f;
    f.root = RectTransform::CreateObject(name, parent);
    Kit::PopupFrameStyle style;
    style.dimAlpha = 0.78f;
    style.panel = PanelSprite();
    style.title = Kit::PopupFrameStyle::Title::Ribbon;
    style.titleName = "Text_Header";
    style.titleFontSize = 54;
    style.titleWraps = true;
    // The ribbon's right edge lies at size.x / 2 - 130 and the close button's left edge at size.x
    // / 2 - 50 - 55 = size.x / 2 - 105, which leaves 25 px between them whatever the width. Change
    // one and the other must follow.
    style.ribbonSize = {size.x - 260, 120};
    style.ribbonAt = {0, size.y / 2 - 10};
    style.ribbonRadius = 40;
    style.ribbonBorder = 5;
    style.titleBox = {size.x - 300, 110};
    style.showFrom = 0.86f;
    style.hideTo = 0.92f;
    style.controller = PopupController();
    style.unscaledTime = true;
    // Centred, but a tall popup's ribbon stays below the lobby's top bar (the upper 180 px of the
    // screen): the ribbon stands 50 px above the body.
    constexpr float RibbonTopLimit = 960.0f - 180.0f;
    // At a height of 1460 the second term is 780 - 50 - 730 = 0, so bodies up to that height stay
    // centred; at 1600 it is -70 and the body moves down 70 px. The min with 0 keeps short popups
    // from moving up.
    const Vector2 at{0, std::min(0.0f, RibbonTopLimit - 50.0f - size.y * 0.5f)};
    f.body = Kit::PopupFrame(f.root, size, at, titleKey.empty() ? nullptr : titleKey.c_str(), f.player, &f.title, style);
    if (closeButton) {
        UIButton* close = MakeButton("Button_Close", f.body, {110, 110}, {size.x / 2 - 50, size.y / 2 - 40},
                                     Color{0.80f, 0.32f, 0.30f, 1}, Color{0.50f, 0.14f, 0.16f, 1}, "", 56);
        close->SetText("X");
        f.closeButton = close->gameObject();
    }
    return f;
}

void WirePopup(DRUV_UI::UIPopupBase* popup, const Frame& frame) {
    popup->animator = frame.player;
    // Relies on the Button that MakeButton puts on the same object; a frame made without a close
    // button adds nothing to the list.
    if (frame.closeButton) popup->_closeButtons.emplace_back(frame.closeButton->GetComponent<Button>());
}

RectTransform* MakeScrollList(const std::string& name, Transform* parent, Vector2 size, Vector2 pos, float spacing) {
    Image* frame = MakeImage(name, parent, InsetSprite(), size, pos);
    frame->raycastTarget = true;
    RectTransform* viewport = MakeRect("Viewport", frame->transform(), {0, 0});
    viewport->StretchToParent();
    viewport->SetOffsetMin({12, 12});
    viewport->SetOffsetMax({-12, -12});
    viewport->gameObject()->AddComponent<RectMask2D>();
    RectTransform* content = MakeRect("Content", viewport, {0, 0});
    // Anchored along the viewport's top edge with a top pivot: the width follows the viewport, and
    // a growing height extends downwards, so the first row stays at the top.
    content->SetAnchors({0, 1}, {1, 1});
    content->SetPivot({0.5f, 1});
    content->SetSizeDelta({0, 0});
    content->SetAnchoredPosition({0, 0});
    auto* layout = content->gameObject()->AddComponent<VerticalLayoutGroup>();
    layout->SetSpacing(spacing);
    layout->SetPadding({0, 0, 8, 8});
    layout->SetChildAlignment(TextAnchor::UpperCenter);
    layout->LeaveChildSizesAlone();
    // Takes the height from the layout group on the same object; without it the content would keep
    // the zero height set above and there would be nothing to scroll.
    auto* fitter = content->gameObject()->AddComponent<ContentSizeFitter>();
    fitter->SetVerticalFit(ContentSizeFitter::FitMode::PreferredSize);
    auto* scroll = frame->gameObject()->AddComponent<ScrollRect>();
    scroll->content = content;
    scroll->viewport = viewport;
    scroll->horizontal = false;
    return content;
}

void SetPreferredSize(GameObject* go, Vector2 size) {
    auto* element = go->AddComponent<LayoutElement>();
    element->SetPreferredWidth(size.x);
    element->SetPreferredHeight(size.y);
}

void ShowPlainText(BaseTextFont* label, const std::string& text) {
    if (!label) return;
    // Switched off before the text is assigned, so markup in it is shown as typed; the setting
    // stays off on this Text afterwards.
    if (auto* t = label->gameObject()->GetComponent<Text>()) t->SetSupportRichText(false);
    label->SetDisplayText(text);
}

}  // namespace Game::Online::OnlineUi
