/*
 * Small static helpers that place and size rects, each doing nothing when given a null rect. The
 * two tooltip methods measure both rects in world space and move the tooltip by the difference, so
 * its pivot and anchors don't enter the sum.
 */
#include "game/uikit/UIRectTransformUtil.h"

#include "engine/ui/RectTransform.h"

namespace DRUV_UI {

using engine::Vector3;

void UIRectTransformUtil::SetAnchorCenter(engine::RectTransform* rect) {
    if (!rect) return;
    rect->SetPivot({0.5f, 0.5f});
    rect->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
}

void UIRectTransformUtil::SetSize(engine::RectTransform* rect, engine::Vector2 size) {
    if (!rect) return;
    rect->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Horizontal, size.x);
    rect->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Vertical, size.y);
}

void UIRectTransformUtil::SetPosition(engine::RectTransform* rect, engine::Vector2 anchoredPosition) {
    if (rect) rect->SetAnchoredPosition(anchoredPosition);
}

void UIRectTransformUtil::PositionAboveYOnly(engine::RectTransform* tooltip, engine::RectTransform* target, float gap) {
    if (!tooltip || !target) return;
    Vector3 t[4], p[4];
    target->GetWorldCorners(t);
    tooltip->GetWorldCorners(p);
    // Corners 1 and 2 are the top edge, 0 and 3 the bottom edge.
    const float targetTop = (t[1].y + t[2].y) * 0.5f;
    const float tooltipBottom = (p[0].y + p[3].y) * 0.5f;
    Vector3 pos = tooltip->position();
    // With the target's top at 5, a gap of 0.5 and the tooltip's bottom at 3, the tooltip moves up
    // by 2.5.
    pos.y += targetTop + gap - tooltipBottom;
    tooltip->SetPosition(pos);
}

void UIRectTransformUtil::PositionAboveCentered(engine::RectTransform* tooltip, engine::RectTransform* target, float gap) {
    if (!tooltip || !target) return;
    Vector3 t[4], p[4];
    target->GetWorldCorners(t);
    tooltip->GetWorldCorners(p);
    const Vector3 targetTopCentre = (t[1] + t[2]) * 0.5f;
    const Vector3 tooltipBottomCentre = (p[0] + p[3]) * 0.5f;
    // Adds the same kind of offset on all axes, so x and z line up with the target too.
    tooltip->SetPosition(tooltip->position() + (targetTopCentre + Vector3{0, gap, 0}) - tooltipBottomCentre);
}

}  // namespace DRUV_UI
