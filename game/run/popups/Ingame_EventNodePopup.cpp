/*
 * Rolls one item through the find-item service, shows it, and lets the player equip or sell it.
 * Open clears the previous outcome, makes sure the buttons are wired and binds a new roll, which
 * also decides whether equipping is offered. The two click handlers share _rolledItem and
 * _hasResolved: the first successful trade sets the flag and closes the popup, and later clicks
 * are ignored. A refused trade shows a toast and leaves the popup open with the same item.
 */
#include "game/run/popups/Ingame_EventNodePopup.h"

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "game/data/BaseTextFont.h"
#include "game/data/CommonPreset.h"
#include "game/data/DLocalization.h"
#include "game/data/core/InRunState.h"
#include "game/run/InGameManager.h"
#include "game/soulboard/model/SoulBoardRuntime.h"
#include "game/uikit/InGameTableSpriteHelper.h"
#include "game/uikit/PopupManager.h"
#include "game/uikit/UIButton.h"

namespace Game::InGame {

Ingame_EventNodePopup* Ingame_EventNodePopup::OpenFromResources(std::function<void()> onClosed) {
    DRUV_UI::PopupManager* manager = DRUV_UI::PopupManager::Instance();
    if (!manager) {
        engine::Log::Warning("[Ingame_EventNodePopup] PopupManager.Instance가 null입니다.");
        return nullptr;
    }
    return manager->OpenPopup<Ingame_EventNodePopup>(PopupResourceKey, DRUV_Data::CommonPreset::Format(PopupPathPattern, PopupResourceKey), false,
                                                     std::move(onClosed));
}

// Fills only the references left unset, taking the first UIButton found among the children as
// equip and the second as sell. The order of the buttons in the hierarchy therefore matters; a
// button that is not found stays null, and the callers skip it.
void Ingame_EventNodePopup::ResolveButtons() {
    if (_equipButton && _sellButton) return;
    std::vector<DRUV_UI::UIButton*> own = gameObject()->GetComponentsInChildren<DRUV_UI::UIButton>(true);
    if (!_equipButton && own.size() > 0) _equipButton = own[0];
    if (!_sellButton && own.size() > 1) _sellButton = own[1];
}

SoulBoard::SoulBoardRuntime* Ingame_EventNodePopup::ResolveRuntime() {
    if (!_soulBoardRuntime) _soulBoardRuntime = engine::World::FindFirstObjectByType<SoulBoard::SoulBoardRuntime>();
    return _soulBoardRuntime.get();
}

void Ingame_EventNodePopup::Start() {
    if (_listenersAdded) return;
    _listenersAdded = true;
    ResolveButtons();
    if (auto* b = _equipButton.get()) _tokens[0] = b->onClick.Add(this, [this] { HandleEquipClicked(); });
    if (auto* b = _sellButton.get()) _tokens[1] = b->onClick.Add(this, [this] { HandleSellClicked(); });
}

void Ingame_EventNodePopup::Open(std::function<void()> onClosed) {
    UIPopupBase::Open(std::move(onClosed));
    _hasResolved = false;
    ResolveButtons();
    // Called directly so the click listeners exist before the popup is used; _listenersAdded turns
    // a further Start call into a no-op, so the handlers are not added a second time.
    Start();
    ResolveRuntime();
    BindRolledItem();
}

void Ingame_EventNodePopup::Teardown() {
    if (auto* b = _equipButton.get()) b->onClick.Remove(_tokens[0]);
    if (auto* b = _sellButton.get()) b->onClick.Remove(_tokens[1]);
    _tokens.fill(0);
    UIPopupBase::Teardown();
}

void Ingame_EventNodePopup::BindRolledItem() {
    _rolledItem = nullptr;
    InGameManager* root = InGameManager::Instance();
    Core::InRunState* runState = root ? root->RunState() : nullptr;
    SoulBoard::SoulBoardRuntime* runtime = ResolveRuntime();
    Services::EventNodeFindItemService::ItemRow item;
    // Both the result and the row are checked, because everything below dereferences item. On
    // failure the texts, icon and buttons are emptied so that nothing from an earlier roll stays
    // visible.
    if (!_findItemService.TryRoll(runState, runtime, item) || !item) {
        if (auto* t = _titleText.get()) t->SetDisplayText("");
        if (auto* t = _itemDescText.get()) t->SetDisplayText("");
        if (engine::Image* icon = _itemIcon.get()) {
            icon->SetSprite(nullptr);
            icon->SetEnabled(false);
        }
        if (auto* b = _equipButton.get()) {
            b->SetInteractable(false);
            b->SetGrayScale(false);
        }
        if (auto* b = _sellButton.get()) {
            b->SetText("");
            b->SetInteractable(false);
            b->SetGrayScale(false);
        }
        return;
    }
    _rolledItem = item;
    // With the fallback the item can only be sold: equip is greyed and disabled, and the slot-full
    // text replaces the item's description.
    const bool fallback = Services::EventNodeFindItemService::ShouldGrantCoinFallback(runtime);
    if (auto* t = _titleText.get()) {
        // An item without a name key shows its StringId, so the title is not left with a gap.
        const std::string name =
            item->Item_Name.empty() ? item->StringId : DRUV_table::Locale::DLocalization::GetCurrentLanguageString(item->Item_Name);
        t->SetDynamicText(LocaleKeyFoundTitle, name);
    }
    if (engine::Image* icon = _itemIcon.get()) {
        auto sprite = InGameTableSpriteHelper::TryGetSprite(item->SpriteAtlas, item->IconPath);
        icon->SetSprite(sprite);
        icon->SetEnabled(sprite != nullptr);
    }
    if (auto* t = _itemDescText.get()) {
        if (fallback) t->SetText(LocaleKeySlotFullFallback);
        else if (!item->Item_Desc.empty()) t->SetText(item->Item_Desc);
        else t->SetDisplayText("");
    }
    if (auto* b = _equipButton.get()) {
        b->SetInteractable(!fallback);
        b->SetGrayScale(fallback);
    }
    if (auto* b = _sellButton.get()) {
        b->SetText(std::to_string(Services::EventNodeFindItemService::ResolveSellPrice(item.get())));
        b->SetInteractable(true);
        b->SetGrayScale(false);
    }
}

void Ingame_EventNodePopup::ShowToast(const char* key) const {
    if (DRUV_UI::PopupManager* manager = DRUV_UI::PopupManager::Instance()) manager->ShowToast(key, "", 1.0f, true);
}

void Ingame_EventNodePopup::HandleEquipClicked() {
    if (_hasResolved) return;
    if (!_rolledItem) {
        Close();
        return;
    }
    // Drops the cached reference so that ResolveRuntime searches the world again and the item goes
    // to the board present at click time.
    _soulBoardRuntime.reset();
    if (!_findItemService.TryEquip(_rolledItem.get(), ResolveRuntime())) {
        ShowToast("Toast_Warning_Default");
        return;
    }
    _hasResolved = true;
    Close();
}

void Ingame_EventNodePopup::HandleSellClicked() {
    if (_hasResolved) return;
    if (!_rolledItem) {
        Close();
        return;
    }
    InGameManager* root = InGameManager::Instance();
    if (!_findItemService.TrySell(_rolledItem.get(), root ? root->RunState() : nullptr)) {
        ShowToast("Toast_Warning_Default");
        return;
    }
    // Set before Close, so that a click arriving while the popup closes finds the trade already
    // settled.
    _hasResolved = true;
    Close();
}

}  // namespace Game::InGame
