#pragma once
#include "engine/core/Math.h"

namespace engine {
class RectTransform;
}

namespace DRUV_UI {

// Placement helpers for tooltips and small panels. Gaps are in world units.
class UIRectTransformUtil {
public:
    static void SetAnchorCenter(engine::RectTransform* rect);
    static void SetSize(engine::RectTransform* rect, engine::Vector2 size);
    static void SetPosition(engine::RectTransform* rect, engine::Vector2 anchoredPosition);
    // Moves the tooltip vertically so its bottom edge is `gap` above the target's top edge.
    static void PositionAboveYOnly(engine::RectTransform* tooltipRect, engine::RectTransform* targetRect, float gap);
    // Moves the tooltip so its bottom centre is `gap` above the target's top centre.
    static void PositionAboveCentered(engine::RectTransform* tooltipRect, engine::RectTransform* targetRect, float gap);
};

}  // namespace DRUV_UI
