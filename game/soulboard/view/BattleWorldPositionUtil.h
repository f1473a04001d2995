#pragma once
#include "engine/core/Math.h"

namespace engine {
class Camera;
class RectTransform;
}

namespace Game::InGame::Battle {

// Positions of UI anchors on the battle plane z = 0.
class BattleWorldPositionUtil {
public:
    static constexpr float BattleUnitPlaneZ = 0.0f;

    // The point on the battle plane under the anchor, seen through `camera` (the main camera
    // when none); an anchor on an overlay canvas is taken at its screen point. False, with the
    // zero point, without an anchor or any camera.
    static bool TryRectTransformToBattlePlane(const engine::RectTransform* anchor, const engine::Camera* camera,
                                              engine::Vector3& worldPosition);
    // The point on the battle plane under a screen point (pixels, origin bottom-left); false,
    // with the zero point, without any camera.
    static bool TryScreenPointToBattlePlane(engine::Vector2 screenPoint, const engine::Camera* camera, engine::Vector3& worldPosition);
};

}  // namespace Game::InGame::Battle
