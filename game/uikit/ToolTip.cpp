/*
 * Positions the tooltip and then mirrors its flip targets according to which side of zero its x
 * lies on. Input hides the object without destroying it, and the placing methods don't show it
 * again.
 */
#include "game/uikit/ToolTip.h"

#include "engine/core/GameObject.h"
#include "engine/platform/Input.h"
#include "engine/ui/RectTransform.h"
#include "game/uikit/UIRectTransformUtil.h"

namespace DRUV_UI {

void ToolTip::ApplyFlip(float x) {
    // Zero counts as the left side: x = 0 gives scale 1, x = 5 gives -1.
    const engine::Vector3 scale = x > 0.0f ? engine::Vector3{-1, 1, 1} : engine::Vector3{1, 1, 1};
    for (auto& ref : _flipTargets)
        if (engine::RectTransform* t = ref.get()) t->SetLocalScale(scale);
}

void ToolTip::SetPosition(engine::Vector3 worldPosition) {
    transform()->SetPosition(worldPosition);
    ApplyFlip(transform()->localPosition().x);
}

void ToolTip::SetPositionAboveYOnly(engine::RectTransform* targetRect, float gap) {
    auto* self = dynamic_cast<engine::RectTransform*>(transform());
    if (!targetRect || !self) return;
    UIRectTransformUtil::PositionAboveYOnly(self, targetRect, gap);
    // Must follow the placement, since the side is read from the new position.
    ApplyFlip(self->position().x);
}

void ToolTip::SetPositionAboveCentered(engine::RectTransform* targetRect, float gap) {
    auto* self = dynamic_cast<engine::RectTransform*>(transform());
    if (!targetRect || !self) return;
    UIRectTransformUtil::PositionAboveCentered(self, targetRect, gap);
    ApplyFlip(self->position().x);
}

void ToolTip::LateUpdate() {
    using engine::Input;
    // A finger still held down counts too, as touchCount covers more than new touches.
    if (Input::anyKeyDown() || Input::GetMouseButtonDown(0) || Input::touchCount() > 0) gameObject()->SetActive(false);
}

}  // namespace DRUV_UI
