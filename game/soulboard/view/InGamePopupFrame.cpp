#include "game/soulboard/view/InGamePopupFrame.h"

#include "engine/anim/AnimationPlayer.h"
#include "engine/anim/Ease.h"
#include "engine/core/GameObject.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "game/data/BaseTextFont.h"
#include "game/uikit/UIButton.h"
#include "game/uikit/UIPopupBase.h"
#include "game/uikit/UiArt.h"
#include "game/uikit/UiStateMotion.h"
#include "game/uikit/UiTemplateKit.h"

namespace Game::InGame::PopupFrame {

using namespace engine;
using namespace DRUV_UI::UiTemplateKit;
using DRUV_UI::UiArt;

std::shared_ptr<Sprite> Inset(int radius) {
    return UiArt::Inset(radius);
}

std::shared_ptr<Sprite> Card(Color rim, int radius) {
    return UiArt::Panel(Color{0.22f, 0.25f, 0.38f, 1}, Color{0.12f, 0.13f, 0.22f, 1}, rim, radius, 4);
}

RectTransform* Build(GameObject* go, Vector2 bodySize, Vector2 bodyAt, const char* titleKey, AnimationPlayer*& player,
                     DRUV_table::Localization::BaseTextFont** titleOut) {
    RectTransform* root = AsRect(go);
    root->StretchToParent();
    auto* group = go->AddComponent<CanvasGroup>();
    Image* dim = MakeImage("Dim", root, nullptr, {0, 0}, {}, Color{0.02f, 0.03f, 0.06f, 0.82f});
    dim->raycastTarget = true;
    AsRect(dim->gameObject())->StretchToParent();
    RectTransform* body = MakeRect("Body", root, bodySize, bodyAt);
    MakeImage("Panel", body, UiArt::Panel(Color{0.17f, 0.20f, 0.32f, 1.0f}, Color{0.09f, 0.10f, 0.17f, 1.0f}, Gold, 44, 6), bodySize);
    auto* title = MakeLabel("Text_Title", body, 60, Cream, {bodySize.x - 120, 96}, {0, bodySize.y / 2 - 70});
    if (titleKey) title->translationKey = titleKey;
    if (titleOut) *titleOut = title;
    player = AddPlayer(go, PopupController());
    DRUV_UI::UiStateMotion* motion = AddMotion(go, player);
    const Ref<Transform> b(body);
    const Ref<CanvasGroup> g(group);
    motion->SetPose("Show", [b, g](float p) {
        SetAlpha(g, Easing::Evaluate(Ease::OutQuad, p));
        SetScale(b, Lerp(0.9f, 1.0f, Easing::Evaluate(Ease::OutBack, p)));
    });
    motion->SetPose("Hide", [b, g](float p) {
        SetAlpha(g, 1.0f - Easing::Evaluate(Ease::InQuad, p));
        SetScale(b, Lerp(1.0f, 0.94f, p));
    });
    return body;
}

Button* AddCloseButton(DRUV_UI::UIPopupBase* popup, Transform* parent, Vector2 at, Vector2 size, const char* name) {
    return DRUV_UI::UiTemplateKit::AddCloseButton(popup, parent, at, size, name);
}

RectTransform* VerticalScroll(Transform* parent, Vector2 size, Vector2 at, float spacing, ScrollRect** scrollOut) {
    RectTransform* view = MakeRect("Viewport", parent, size, at);
    Image* back = MakeImage("Back", view, Inset(), size);
    back->raycastTarget = true;  // drags anywhere in the viewport scroll it
    view->gameObject()->AddComponent<RectMask2D>();
    RectTransform* content = MakeRect("Content", view, {size.x - 20, 0});
    content->SetAnchors({0.5f, 1.0f}, {0.5f, 1.0f});
    content->SetPivot({0.5f, 1.0f});
    content->SetAnchoredPosition({0, 0});
    auto* column = content->gameObject()->AddComponent<VerticalLayoutGroup>();
    column->SetSpacing(spacing);
    column->SetPadding(RectOffset{0, 0, 14, 14});
    column->SetChildAlignment(TextAnchor::UpperCenter);
    column->LeaveChildSizesAlone();
    content->gameObject()->AddComponent<ContentSizeFitter>()->SetVerticalFit(ContentSizeFitter::FitMode::PreferredSize);
    auto* scroll = view->gameObject()->AddComponent<ScrollRect>();
    scroll->content = content;
    scroll->viewport = view;
    scroll->horizontal = false;
    scroll->movementType = ScrollRect::MovementType::Clamped;
    if (scrollOut) *scrollOut = scroll;
    return content;
}

}  // namespace Game::InGame::PopupFrame
