/*
 * Finds the world point on the battle plane that a camera shows at a UI anchor or a screen pixel.
 * Anchors under an overlay root canvas become a screen point and take the screen path; others go
 * through the camera's viewport. Both paths unproject at the camera's distance from the plane and
 * then pin z. That distance is measured along world z, which assumes a camera looking along that
 * axis.
 */
#include "game/soulboard/view/BattleWorldPositionUtil.h"

#include <cmath>

#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace Game::InGame::Battle {

bool BattleWorldPositionUtil::TryRectTransformToBattlePlane(const engine::RectTransform* anchor, const engine::Camera* camera,
                                                            engine::Vector3& worldPosition) {
    worldPosition = engine::Vector3::Zero();
    if (!engine::IsAlive(anchor)) return false;
    // An overlay canvas lays its rectangles out in screen pixels: project the screen point.
    const engine::Canvas* canvas = anchor->GetComponentInParent<engine::Canvas>(true);
    const engine::Canvas* root = canvas ? canvas->rootCanvas() : nullptr;
    if (root && root->renderMode == engine::RenderMode::ScreenSpaceOverlay) {
        return TryScreenPointToBattlePlane(root->WorldToScreen(anchor->position()), camera, worldPosition);
    }
    if (!engine::IsAlive(camera)) camera = engine::Camera::main();
    if (!camera) return false;
    engine::Vector3 viewport = camera->WorldToViewportPoint(anchor->position());
    // Replaces the anchor's own depth with the plane's: a camera at z = -10 gives 10, so the
    // unprojected point lands on the battle plane instead of at the anchor.
    viewport.z = std::fabs(BattleUnitPlaneZ - camera->transform()->position().z);
    const engine::Vector3 onPlane = camera->ViewportToWorldPoint(viewport);
    worldPosition = {onPlane.x, onPlane.y, BattleUnitPlaneZ};
    return true;
}

bool BattleWorldPositionUtil::TryScreenPointToBattlePlane(engine::Vector2 screenPoint, const engine::Camera* camera,
                                                          engine::Vector3& worldPosition) {
    worldPosition = engine::Vector3::Zero();
    if (!engine::IsAlive(camera)) camera = engine::Camera::main();
    if (!camera) return false;
    const float distance = std::fabs(BattleUnitPlaneZ - camera->transform()->position().z);
    const engine::Vector3 onPlane = camera->ScreenToWorldPoint({screenPoint.x, screenPoint.y, distance});
    // Only x and y are taken over; setting z outright keeps rounding from the unprojection out of
    // the result.
    worldPosition = {onPlane.x, onPlane.y, BattleUnitPlaneZ};
    return true;
}

}  // namespace Game::InGame::Battle
