#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {
class RectTransform;
}

namespace DRUV_UI {

// A tooltip panel: placed above a target, mirrored on the right half, hidden at the next input.
class ToolTip : public engine::Component {
public:
    std::vector<engine::Ref<engine::RectTransform>> _flipTargets;

    void SetPosition(engine::Vector3 worldPosition);
    void SetPositionAboveYOnly(engine::RectTransform* targetRect, float gap);
    void SetPositionAboveCentered(engine::RectTransform* targetRect, float gap);

    void LateUpdate() override;

private:
    void ApplyFlip(float x);
};

}  // namespace DRUV_UI
