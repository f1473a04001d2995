/*
 * Shows the run's equipped items in a row of slots, each with icon, cover and tooltip. Start
 * subscribes to the runtime's change event and draws once; each event then re-reads the full id
 * list and repaints the slots, so no difference from the last state is tracked. Ids map to slots
 * by position: slots past the end of the list are cleared, and ids beyond the last slot are not
 * shown.
 */
#include "game/soulboard/view/InGameEquippedItemBarView.h"

#include "engine/core/Log.h"
#include "engine/core/StringUtil.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "game/data/ItemData.h"
#include "game/data/catalogs/item/ItemRuntimeCatalog.h"
#include "game/soulboard/model/SoulBoardRuntime.h"
#include "game/soulboard/view/SoulBoardSoulTooltipPressTrigger.h"
#include "game/soulboard/view/SoulBoardSoulTooltipView.h"
#include "game/uikit/InGameTableSpriteHelper.h"
#include "game/uikit/UIButton.h"

namespace Game::InGame::Items::UI {

using engine::StringUtil;

// --- Slot ----------------------------------------------------------------------------------

void InGameEquippedItemSlotView::ApplyItem(const std::string& itemStringId) {
    // A blank id means an empty slot. ClearVisuals does not touch the button's interactable state,
    // so that is switched off separately.
    if (StringUtil::IsNullOrWhiteSpace(itemStringId)) {
        ClearVisuals();
        SetInteractable(false);
        SetCover(true);
        return;
    }
    _itemStringId = StringUtil::Trim(itemStringId);
    SetInteractable(true);
    SetCover(false);
    ApplyIconFromTable(*_itemStringId);
}

void InGameEquippedItemSlotView::ClearVisuals() {
    _itemStringId.reset();
    ClearIconOnly();
    SetCover(true);
}

void InGameEquippedItemSlotView::SetInteractable(bool interactable) {
    // The button is optional; a slot without one can still show its icon.
    if (DRUV_UI::UIButton* button = _button.get()) button->SetInteractable(interactable);
}

void InGameEquippedItemSlotView::SetCover(bool on) {
    if (DRUV_UI::UIButton* button = _button.get()) button->SetCover(on);
}

void InGameEquippedItemSlotView::ApplyIconFromTable(const std::string& itemStringId) {
    const auto row = Catalogs::Item::ItemRuntimeCatalog::ResolveItemData(itemStringId);
    std::shared_ptr<engine::Sprite> sprite = row ? InGameTableSpriteHelper::TryGetSprite(row->SpriteAtlas, row->IconPath) : nullptr;
    engine::Image* image = _iconImage.get();
    // A missing row, sprite or image ends in a cleared icon, so a reused slot cannot keep the
    // previous item's picture. The stored id and the interactable state remain.
    if (!sprite || !image) {
        ClearIconOnly();
        return;
    }
    image->SetSprite(sprite);
    // Needed because ClearIconOnly disables the image, and setting a sprite alone would not undo
    // that here.
    image->SetEnabled(true);
}

void InGameEquippedItemSlotView::ClearIconOnly() {
    if (engine::Image* image = _iconImage.get()) {
        image->SetSprite(nullptr);
        image->SetEnabled(false);
    }
}

// --- Bar -----------------------------------------------------------------------------------

bool InGameEquippedItemBarView::HasAssignedSlot() const {
    for (const auto& slot : _slots) {
        if (slot) return true;
    }
    return false;
}

void InGameEquippedItemBarView::EnsureSlots() {
    // Slots assigned beforehand take precedence, and one non-empty reference is enough. The child
    // search runs only when there is none, and only that search is capped at MaxSlots.
    if (HasAssignedSlot()) return;
    _slots.clear();
    for (InGameEquippedItemSlotView* slot : GetComponentsInChildren<InGameEquippedItemSlotView>(true)) {
        if (static_cast<int>(_slots.size()) >= MaxSlots) break;
        _slots.emplace_back(slot);
    }
}

void InGameEquippedItemBarView::Awake() { EnsureSlots(); }

void InGameEquippedItemBarView::Start() {
    if (SoulBoard::SoulBoardRuntime* runtime = _boardRuntime.get(); runtime && !_subscribed) {
        _subscription = runtime->OnEquippedItemsChanged.Add(this, [this] { RefreshFromRuntime(); });
        // Kept apart from _boardRuntime, so OnDestroy removes the handler from the runtime it was
        // added to even if _boardRuntime has changed since.
        _subscribedRuntime = runtime;
        _subscribed = true;
    }
    // Items equipped before the subscription raised no event for this bar, so the current state is
    // drawn once here.
    RefreshFromRuntime();
}

void InGameEquippedItemBarView::OnDestroy() {
    if (_subscribed) {
        // The handler captures this, so it has to be removed before the bar goes away. If the
        // runtime is already gone, there is nothing left to remove it from.
        if (SoulBoard::SoulBoardRuntime* runtime = _subscribedRuntime.get()) runtime->OnEquippedItemsChanged.Remove(_subscription);
        _subscribed = false;
    }
    // Outside the subscription check, so the tooltip is hidden even if the bar never subscribed.
    if (SoulBoard::SoulBoardSoulTooltipView* tooltip = _itemTooltip.get()) tooltip->Hide();
}

void InGameEquippedItemBarView::RefreshFromRuntime() {
    SoulBoard::SoulBoardRuntime* runtime = _boardRuntime.get();
    // Without a runtime an empty list is applied, which clears the slots.
    ApplyEquippedItems(runtime ? runtime->EquippedItemStringIds() : std::vector<std::string>{});
}

void InGameEquippedItemBarView::ApplyEquippedItems(const std::vector<std::string>& itemStringIds) {
    // Repeated here so that a call made before Awake also finds the slots.
    EnsureSlots();
    if (!HasAssignedSlot()) {
        engine::Log::Warning("[InGameEquippedItemBarView] 슬롯이 없어 장착 UI를 갱신하지 않습니다.");
        return;
    }
    SoulBoard::SoulBoardRuntime* runtime = _boardRuntime.get();
    for (size_t i = 0; i < _slots.size(); ++i) {
        InGameEquippedItemSlotView* slot = _slots[i].get();
        if (!slot) continue;
        std::string id;
        // With three slots and the ids "a" and " b ", the slots receive "a", "b" and an empty
        // string. A blank id inside the list empties its own slot and does not shift the later
        // ones.
        if (i < itemStringIds.size() && !StringUtil::IsNullOrWhiteSpace(itemStringIds[i])) id = StringUtil::Trim(itemStringIds[i]);
        slot->ApplyItem(id);
        DRUV_UI::UIButton* button = slot->Button();
        if (!button) continue;
        SoulBoard::SoulBoardSoulTooltipView* tooltip = _itemTooltip.get();
        if (tooltip && !id.empty()) {
            // Done on each refresh, so a slot whose item changed is bound to the new id. Grid and
            // rules are null when there is no runtime.
            SoulBoard::SoulBoardSoulTooltipPressTrigger::BindOrUpdate(button, tooltip, id, -1, runtime ? runtime->Grid() : nullptr,
                                                                      runtime ? runtime->Rules() : nullptr, nullptr, nullptr);
        } else {
            // Keeps a press on an emptied slot from opening the tooltip of the item that was there
            // before.
            SoulBoard::SoulBoardSoulTooltipPressTrigger::Unbind(button);
        }
    }
}

}  // namespace Game::InGame::Items::UI
