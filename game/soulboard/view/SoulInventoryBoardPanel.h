#pragma once
#include <string>
#include <vector>

#include "engine/assets/Resources.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
class RectTransform;
}

namespace Game::InGame::SoulBoard {

class SoulBoardEditInteractionHost;
class SoulBoardInventoryDragGhostPresenter;
class SoulBoardRuntime;
class SoulBoardSoulTooltipView;
class SoulInventorySlotView;

// The strip of placeable souls under the board (the session's edit display list). Rebuilt on
// every edit display or equipped item change; old slots are destroyed at the frame's end, so a
// rebuild from inside a slot's own drag or click handler is safe.
class SoulInventoryBoardPanel : public engine::Component {
public:
    engine::Ref<engine::RectTransform> _ownedSoulSlotContainer;
    engine::TemplateFactory _ownedSoulSlotTemplate;
    engine::Ref<SoulBoardRuntime> _boardRuntime;
    engine::Ref<SoulBoardEditInteractionHost> _editHost;
    engine::Ref<SoulBoardSoulTooltipView> _soulTooltip;
    engine::Ref<SoulBoardInventoryDragGhostPresenter> _dragGhostPresenter;
    engine::Ref<engine::GameObject> _guideTextRoot;
    // Side of a slot while the souls fit one row of the container; more souls wrap to two rows
    // of smaller slots (when the container lays them out on a grid).
    float _slotCellSize = 128.0f;

    engine::RectTransform* OwnedSoulSlotContainer() const { return _ownedSoulSlotContainer.get(); }
    const engine::TemplateFactory& OwnedSoulSlotTemplate() const { return _ownedSoulSlotTemplate; }
    const std::vector<engine::Ref<SoulInventorySlotView>>& SpawnedOwnedSoulSlots() const { return _spawnedOwnedSoulSlots; }

    void RefreshFromRuntimeInventory();

    void Start() override;
    void OnDestroy() override;

private:
    void RebuildEditDisplaySlots(const std::vector<std::string>* ids, int count);
    void WireRecallDropSurface();
    void SetGuideVisible(bool visible);
    void FitSlotGrid(int count);

    std::vector<engine::Ref<SoulInventorySlotView>> _spawnedOwnedSoulSlots;
    engine::Ref<SoulBoardRuntime> _subscribedRuntime;
    engine::Event<>::Token _editDisplayToken = 0;
    engine::Event<>::Token _equippedToken = 0;
};

}  // namespace Game::InGame::SoulBoard
