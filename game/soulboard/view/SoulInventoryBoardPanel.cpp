/*
 * Shows the souls of the board's edit session as a grid of slots that can be dragged, clicked and
 * pressed for a tooltip. Two runtime events lead to the same refresh, which reads the session's id
 * list and rebuilds the slots from nothing instead of patching them. After a rebuild with slots to
 * show, the grid is fitted to the container; with nothing to show, a guide text takes its place.
 * The edit host receives drags and selections, and the panel itself changes no inventory data.
 */
#include "game/soulboard/view/SoulInventoryBoardPanel.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/StringUtil.h"
#include "engine/core/World.h"
#include "game/uikit/UIButton.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "game/soulboard/view/SoulBoardEditInteractionHost.h"
#include "game/soulboard/view/SoulBoardInventoryRecallDropSurface.h"
#include "game/soulboard/view/SoulBoardInventorySoulDragSource.h"
#include "game/soulboard/model/SoulBoardRuntime.h"
#include "game/soulboard/model/SoulBoardSession.h"
#include "game/soulboard/view/SoulBoardSoulTooltipPressTrigger.h"
#include "game/soulboard/view/SoulInventorySlotView.h"

namespace Game::InGame::SoulBoard {

void SoulInventoryBoardPanel::Start() {
    if (SoulBoardRuntime* runtime = _boardRuntime.get()) {
        _editDisplayToken = runtime->OnEditDisplayChanged.Add(this, [this] { RefreshFromRuntimeInventory(); });
        _equippedToken = runtime->OnEquippedItemsChanged.Add(this, [this] { RefreshFromRuntimeInventory(); });
        // Remembers which runtime was subscribed to, so OnDestroy removes the tokens from that one
        // even if _boardRuntime points elsewhere by then.
        _subscribedRuntime = runtime;
    }
    if (SoulBoardEditInteractionHost* host = _editHost.get()) host->BindDragGhostPresenter(_dragGhostPresenter.get());
    WireRecallDropSurface();
    // The events only report later changes, so the first fill has to be requested here.
    RefreshFromRuntimeInventory();
}

void SoulInventoryBoardPanel::OnDestroy() {
    if (SoulBoardRuntime* runtime = _subscribedRuntime.get()) {
        runtime->OnEditDisplayChanged.Remove(_editDisplayToken);
        runtime->OnEquippedItemsChanged.Remove(_equippedToken);
    }
    _subscribedRuntime.reset();
    SoulBoardSoulTooltipPressTrigger::HideActiveTooltips();
}

// Makes the slot container a place to drop souls on. Existing components are reused, so a second
// call adds no duplicates; without a container or a host nothing is wired.
void SoulInventoryBoardPanel::WireRecallDropSurface() {
    engine::RectTransform* container = _ownedSoulSlotContainer.get();
    SoulBoardEditInteractionHost* host = _editHost.get();
    if (!container || !host) return;
    engine::GameObject* go = container->gameObject();
    auto* surface = go->GetComponent<SoulBoardInventoryRecallDropSurface>();
    if (!surface) surface = go->AddComponent<SoulBoardInventoryRecallDropSurface>();
    surface->Wire(host);
    // UI raycasts hit graphics, so a container without one gets an invisible image that lets empty
    // space between the slots receive the drop. An existing graphic is left as it is.
    if (!go->GetComponent<engine::Graphic>()) {
        auto* catcher = go->AddComponent<engine::Image>();
        catcher->color = engine::Color::Clear();
        catcher->raycastTarget = true;
    }
}

void SoulInventoryBoardPanel::RefreshFromRuntimeInventory() {
    SoulBoardRuntime* runtime = _boardRuntime.get();
    const auto& session = runtime ? runtime->Session() : nullptr;
    // Points into the session's own list rather than at a copy. With no runtime or session it is
    // null and the count is 0, which clears the slots and shows the guide.
    const std::vector<std::string>* ids = session ? &session->EditDisplaySoulStringIds() : nullptr;
    RebuildEditDisplaySlots(ids, ids ? static_cast<int>(ids->size()) : 0);
}

void SoulInventoryBoardPanel::SetGuideVisible(bool visible) {
    if (engine::GameObject* guide = _guideTextRoot.get()) guide->SetActive(visible);
}

void SoulInventoryBoardPanel::FitSlotGrid(int count) {
    engine::RectTransform* container = _ownedSoulSlotContainer.get();
    auto* grid = container ? container->gameObject()->GetComponent<engine::GridLayoutGroup>() : nullptr;
    if (!grid || count <= 0) return;
    const engine::Vector2 room = container->rect().size();
    // n cells have n - 1 gaps between them: 5 cells of 100 with spacing 10 need 540.
    auto rowWidth = [&](int n, float cell) { return static_cast<float>(n) * cell + static_cast<float>(n - 1) * grid->spacing().x; };
    grid->SetConstraint(engine::GridLayoutGroup::Constraint::FixedColumnCount);
    if (rowWidth(count, _slotCellSize) <= room.x) {
        grid->SetCellSize({_slotCellSize, _slotCellSize});
        grid->SetConstraintCount(count);
        return;
    }
    // Too wide for one row, so split into two, with the odd slot going to the first: 7 slots give
    // 4 columns.
    const int perRow = (count + 1) / 2;
    const float byWidth = (room.x - static_cast<float>(perRow - 1) * grid->spacing().x) / static_cast<float>(perRow);
    const float byHeight = (room.y - grid->spacing().y) * 0.5f;
    // Takes the tightest of three limits. For 7 slots of 100 with spacing 10 in a 600 by 150 room,
    // the width allows 142.5 and the height 70, so cells become 70. The floor of 1 keeps the size
    // positive when the spacing alone exceeds the room.
    const float cell = std::max(1.0f, std::min({_slotCellSize, byWidth, byHeight}));
    grid->SetCellSize({cell, cell});
    grid->SetConstraintCount(perRow);
}

// Replaces all slots with count new ones. Old slots go first, even if the container or template
// then turns out to be missing. Positions beyond the end of ids, and blank ids, still get a slot,
// so slot index and list index stay equal.
void SoulInventoryBoardPanel::RebuildEditDisplaySlots(const std::vector<std::string>* ids, int count) {
    for (const auto& ref : _spawnedOwnedSoulSlots) {
        if (SoulInventorySlotView* view = ref.get()) {
            engine::GameObject* go = view->gameObject();
            // Hidden before being destroyed, so the old slot stops drawing and taking up grid
            // space even if the destruction is carried out later.
            go->SetActive(false);
            engine::Destroy(go);
        }
    }
    _spawnedOwnedSoulSlots.clear();

    engine::RectTransform* container = _ownedSoulSlotContainer.get();
    if (count > 0 && container && _ownedSoulSlotTemplate) {
        // The list may change during the loop (a handler of a new slot): copy it first.
        const std::vector<std::string> snapshot = ids ? *ids : std::vector<std::string>();
        SoulBoardEditInteractionHost* host = _editHost.get();
        for (int i = 0; i < count; ++i) {
            const std::string raw = i < static_cast<int>(snapshot.size()) ? snapshot[i] : std::string();
            const bool blank = engine::StringUtil::IsNullOrWhiteSpace(raw);
            engine::GameObject* instance = engine::Instantiate(_ownedSoulSlotTemplate, container);
            if (!instance) continue;
            auto* view = instance->GetComponentInChildren<SoulInventorySlotView>(true);
            if (!view) {
                engine::Log::Error("[SoulInventoryBoardPanel] 인스턴스에 SoulInventorySlotView가 없습니다.");
                engine::Destroy(instance);
                continue;
            }
            view->Initialize(i);
            view->ApplySoulIcon(raw, !blank);
            if (!blank) {
                // Drag, click and tooltip get the trimmed id, while ApplySoulIcon above receives
                // the raw text.
                const std::string id = engine::StringUtil::Trim(raw);
                if (host) {
                    auto* drag = instance->GetComponent<SoulBoardInventorySoulDragSource>();
                    if (!drag) drag = instance->AddComponent<SoulBoardInventorySoulDragSource>();
                    // The index goes along with the id, so two slots holding the same soul can be
                    // told apart.
                    drag->Configure(host, id, _dragGhostPresenter.get(), i);
                }
                if (DRUV_UI::UIButton* button = view->SlotButton()) {
                    if (host) {
                        // The handler can outlive the host, so it captures a reference and checks
                        // it at click time. The id and index are captured by value because they
                        // are gone after this loop pass.
                        engine::Ref<SoulBoardEditInteractionHost> hostRef(host);
                        button->onClick.Add(view, [hostRef, id, i] {
                            if (SoulBoardEditInteractionHost* h = hostRef.get()) h->NotifyInventorySoulSelected(id, i);
                        });
                    }
                    if (_soulTooltip) {
                        SoulBoardSoulTooltipPressTrigger::BindOrUpdate(button, _soulTooltip.get(), id, -1, nullptr, nullptr, host, nullptr);
                    } else {
                        SoulBoardSoulTooltipPressTrigger::Unbind(button);
                    }
                }
            }
            // Blank slots stay visible to hold their place but can't be used.
            view->SetInteractable(!blank);
            _spawnedOwnedSoulSlots.emplace_back(view);
        }
        FitSlotGrid(count);
        SetGuideVisible(false);
        return;
    }
    // An empty list is a normal state and shows the guide without a warning. If both container and
    // template are missing, only the container is reported.
    if (count > 0 && !container) {
        engine::Log::Warning("[SoulInventoryBoardPanel] OwnedSoulSlotContainer가 비어 있어 슬롯을 생성하지 않습니다.");
    } else if (count > 0) {
        engine::Log::Warning("[SoulInventoryBoardPanel] OwnedSoulSlotTemplate이 비어 있어 슬롯을 생성하지 않습니다.");
    }
    SetGuideVisible(true);
}

}  // namespace Game::InGame::SoulBoard
