/*
 * Keeps one ghost object under the canvas and moves it with the pointer while a strip soul is
 * dragged. Awake finds the root canvas and the parent, then creates the ghost; ShowAt sets the
 * icon, starts tracking and places it; UpdatePosition follows the pointer until Hide ends the
 * tracking. The tracking flag lives in the view and decides whether a move takes effect, so
 * UpdatePosition does nothing before ShowAt.
 */
#include "game/soulboard/view/SoulBoardInventoryDragGhostPresenter.h"

#include "engine/core/GameObject.h"
#include "engine/core/StringUtil.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "game/soulboard/view/InGameCameraManager.h"
#include "game/soulboard/view/SoulBoardInventoryDragGhostView.h"

namespace Game::InGame::SoulBoard {

void SoulBoardInventoryDragGhostPresenter::Awake() {
    engine::RectTransform* searchFrom = _ghostParent.get();
    // Without a wired ghost parent the canvas search starts from this component's own transform,
    // if that is a RectTransform.
    if (!searchFrom) searchFrom = dynamic_cast<engine::RectTransform*>(transform());
    engine::Canvas* canvas = searchFrom ? searchFrom->gameObject()->GetComponentInParent<engine::Canvas>(true) : nullptr;
    // The root canvas: the top-most canvas above the search start.
    while (canvas) {
        // The next search starts at the parent object, since starting at the canvas itself would
        // find the same canvas again.
        engine::GameObject* parent = canvas->gameObject()->ParentObject();
        engine::Canvas* above = parent ? parent->GetComponentInParent<engine::Canvas>(true) : nullptr;
        if (!above) break;
        canvas = above;
    }
    _rootCanvas = canvas;
    if (!_positionParent) {
        if (_ghostParent) {
            _positionParent = _ghostParent.get();
        } else if (canvas) {
            _positionParent = dynamic_cast<engine::RectTransform*>(canvas->transform());
        }
    }
    EnsureGhostInstance();
}

void SoulBoardInventoryDragGhostPresenter::EnsureGhostInstance() {
    // Runs from Awake and again from ShowAt, so a ghost that could not be made earlier gets
    // another chance, while an existing one is reused.
    if (_ghostInstance || !_ghostTemplate || !_positionParent) return;
    engine::GameObject* go = engine::Instantiate(_ghostTemplate, _positionParent.get());
    if (!go) return;
    auto* view = go->GetComponentInChildren<SoulBoardInventoryDragGhostView>(true);
    auto* rect = dynamic_cast<engine::RectTransform*>(go->transform());
    if (rect) {
        // A centred pivot puts the middle of the ghost, not a corner, on the aim point.
        rect->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
        rect->SetPivot({0.5f, 0.5f});
        rect->SetAnchoredPosition({0.0f, 0.0f});
        rect->SetLocalScale(engine::Vector3::One());
    }
    go->SetActive(true);
    _ghostInstance = view;
    _ghostRect = rect;
    if (view) view->PlayIdle();
}

engine::Vector2 SoulBoardInventoryDragGhostPresenter::GetAimScreenPosition(const engine::PointerEventData* eventData) const {
    if (!eventData) return engine::Vector2::Zero();
    return eventData->position + _screenPositionOffset;
}

// An overlay canvas is drawn without a camera, so null is the right answer there. Otherwise the
// order is the canvas camera, the manager's main camera, then the engine's main camera.
const engine::Camera* SoulBoardInventoryDragGhostPresenter::ResolveEventCamera() const {
    engine::Canvas* canvas = _rootCanvas.get();
    if (canvas && canvas->renderMode == engine::RenderMode::ScreenSpaceOverlay) return nullptr;
    if (canvas && canvas->worldCamera) return canvas->worldCamera.get();
    if (InGameCameraManager* manager = InGameCameraManager::Instance())
        if (engine::Camera* camera = manager->MainCamera()) return camera;
    return engine::Camera::main();
}

void SoulBoardInventoryDragGhostPresenter::ShowAt(const engine::PointerEventData* eventData, const std::string& soulStringId) {
    const std::string id = engine::StringUtil::Trim(soulStringId);
    if (id.empty() || !_ghostTemplate) return;
    EnsureGhostInstance();
    SoulBoardInventoryDragGhostView* view = _ghostInstance.get();
    if (!view) return;
    view->ApplySoulIcon(id);
    // Has to come before UpdatePosition, which ignores the pointer until tracking is on; the ghost
    // would otherwise appear at its old place.
    view->PlayShow();
    view->transform()->SetAsLastSibling();
    UpdatePosition(eventData);
}

void SoulBoardInventoryDragGhostPresenter::UpdatePosition(const engine::PointerEventData* eventData) {
    SoulBoardInventoryDragGhostView* view = _ghostInstance.get();
    engine::RectTransform* parent = _positionParent.get();
    engine::RectTransform* rect = _ghostRect.get();
    if (!view || !view->IsDragTracking() || !eventData || !parent || !rect) return;
    engine::Vector2 local;
    // The offset is added on screen, before the conversion: a pointer at (300, 200) with offset
    // (0, 80) aims at (300, 280). If the conversion fails, the ghost keeps its last position.
    if (!engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(parent, GetAimScreenPosition(eventData), ResolveEventCamera(), local))
        return;
    rect->SetLocalPosition({local.x, local.y, 0.0f});
}

void SoulBoardInventoryDragGhostPresenter::Hide() {
    if (SoulBoardInventoryDragGhostView* view = _ghostInstance.get()) view->PlayHide();
}

}  // namespace Game::InGame::SoulBoard
