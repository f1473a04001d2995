/*
 * Builds the shared look of the run's popups: panel sprites, the titled frame, the close button
 * and a scrolling list area. Most of it hands fixed colours and sizes to UiArt and UiTemplateKit,
 * while VerticalScroll assembles its own hierarchy. A popup calls Build first, then parents its
 * scroll area and close button to the body that Build returns.
 */
#include "game/soulboard/view/InGamePopupFrame.h"

#include "engine/anim/AnimationPlayer.h"
#include "engine/core/GameObject.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "game/data/BaseTextFont.h"
#include "game/uikit/UIButton.h"
#include "game/uikit/UIPopupBase.h"
#include "game/uikit/UiArt.h"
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
    DRUV_UI::UiTemplateKit::PopupFrameStyle style;
    style.title = DRUV_UI::UiTemplateKit::PopupFrameStyle::Title::Always;
    style.titleInset = 120;
    style.titleHeight = 96;
    return DRUV_UI::UiTemplateKit::PopupFrame(go, bodySize, bodyAt, titleKey, player, titleOut, style);
}

Button* AddCloseButton(DRUV_UI::UIPopupBase* popup, Transform* parent, Vector2 at, Vector2 size, const char* name) {
    // The full qualification matters: the bare name would find this function first and call itself
    // without end.
    return DRUV_UI::UiTemplateKit::AddCloseButton(popup, parent, at, size, name);
}

RectTransform* VerticalScroll(Transform* parent, Vector2 size, Vector2 at, float spacing, ScrollRect** scrollOut) {
    RectTransform* view = MakeRect("Viewport", parent, size, at);
    Image* back = MakeImage("Back", view, Inset(), size);
    back->raycastTarget = true;  // drags anywhere in the viewport scroll it
    view->gameObject()->AddComponent<RectMask2D>();
    // The content is 20 narrower than the viewport, so a 920 wide area gives a 900 wide column.
    RectTransform* content = MakeRect("Content", view, {size.x - 20, 0});
    // Anchored and pivoted at the top centre, the content keeps its top edge in place and grows
    // downwards as rows are added.
    content->SetAnchors({0.5f, 1.0f}, {0.5f, 1.0f});
    content->SetPivot({0.5f, 1.0f});
    content->SetAnchoredPosition({0, 0});
    auto* column = content->gameObject()->AddComponent<VerticalLayoutGroup>();
    column->SetSpacing(spacing);
    column->SetPadding(RectOffset{0, 0, 14, 14});
    column->SetChildAlignment(TextAnchor::UpperCenter);
    column->LeaveChildSizesAlone();
    // The height follows the children: three rows of 170 with spacing 14 need 510 + 28 + 28 of
    // padding = 566.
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
