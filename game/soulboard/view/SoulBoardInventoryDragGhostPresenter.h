/*
 * Declares the component that owns the drag ghost: the public fields say what to spawn and where,
 * and the private references, filled in by Awake and EnsureGhostInstance, are what the show, move
 * and hide calls work on.
 */
#pragma once
#include <string>

#include "engine/assets/Resources.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class Camera;
class Canvas;
class PointerEventData;
class RectTransform;
}

namespace Game::InGame::SoulBoard {

class SoulBoardInventoryDragGhostView;

// The floating copy of a strip soul that follows the finger (plus an offset) during a drag.
class SoulBoardInventoryDragGhostPresenter : public engine::Component {
public:
    // Optional; when unset the ghost goes under the root canvas.
    engine::Ref<engine::RectTransform> _ghostParent;
    engine::TemplateFactory _ghostTemplate;
    // Added to the pointer in GetAimScreenPosition, so callers of that method get the same point
    // the ghost is placed at.
    engine::Vector2 _screenPositionOffset;

    engine::Vector2 ScreenPositionOffset() const { return _screenPositionOffset; }
    SoulBoardInventoryDragGhostView* GhostInstance() const { return _ghostInstance.get(); }

    void ShowAt(const engine::PointerEventData* eventData, const std::string& soulStringId);
    void UpdatePosition(const engine::PointerEventData* eventData);
    void Hide();
    engine::Vector2 GetAimScreenPosition(const engine::PointerEventData* eventData) const;

    void Awake() override;

private:
    void EnsureGhostInstance();
    const engine::Camera* ResolveEventCamera() const;

    engine::Ref<SoulBoardInventoryDragGhostView> _ghostInstance;
    engine::Ref<engine::RectTransform> _ghostRect;
    engine::Ref<engine::RectTransform> _positionParent;
    // Found once in Awake; ResolveEventCamera reads its render mode and camera.
    engine::Ref<engine::Canvas> _rootCanvas;
};

}  // namespace Game::InGame::SoulBoard
