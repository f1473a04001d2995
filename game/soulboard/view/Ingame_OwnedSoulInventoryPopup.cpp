/*
 * Shows the player's owned ability souls as a scrolling list of rows and rebuilds it when the
 * inventory changes. OpenFromResources opens the popup and binds it to a runtime; binding
 * subscribes to the inventory event and fills the list. Each refresh copies the ids into a scratch
 * list, discards the old rows and makes new ones from the slot template, and each row looks up its
 * own table data. Close and Teardown both end the subscription, so a popup opened again must be
 * bound again.
 */
#include "game/soulboard/view/Ingame_OwnedSoulInventoryPopup.h"

#include <string>

#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/StringUtil.h"
#include "engine/core/World.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "game/data/AbilitySoulData.h"
#include "game/data/BaseTextFont.h"
#include "game/data/CommonPreset.h"
#include "game/data/GameDataManager.h"
#include "game/data/catalogs/soullink/SoulLinkEffectTooltipFormatter.h"
#include "game/soulboard/model/SoulBoardRuntime.h"
#include "game/soulboard/view/OwnedSoulInventoryTemplates.h"
#include "game/uikit/InGameTableSpriteHelper.h"
#include "game/uikit/PopupManager.h"

namespace Game::InGame {

using engine::StringUtil;

// ---- row ----

void OwnedSoulInventorySlotView::Clear() {
    if (engine::Image* icon = _soulIconImage.get()) {
        icon->SetSprite(nullptr);
        icon->SetEnabled(false);
    }
    if (auto* t = _soulNameText.get()) t->SetDisplayText("");
    if (auto* t = _soulAbilityText.get()) t->SetDisplayText("");
}

// A blank id clears the row, and an id without table data shows the id as its name, with no
// ability text or icon. Otherwise name, description and icon come from the table row.
void OwnedSoulInventorySlotView::Bind(const std::string& soulStringId) {
    if (StringUtil::IsNullOrWhiteSpace(soulStringId)) {
        Clear();
        return;
    }
    const std::string id = StringUtil::Trim(soulStringId);
    DRUV_table::Data::RowPtr<DRUV_table::Data::AbilitySoulData> row;
    if (Game::GameDataManager* data = Game::GameDataManager::Instance())
        row = data->GetDataByStringId<DRUV_table::Data::AbilitySoulData>(id);
    engine::Image* icon = _soulIconImage.get();
    if (!row) {
        if (auto* t = _soulNameText.get()) t->SetDisplayText(id);
        if (auto* t = _soulAbilityText.get()) t->SetDisplayText("");
        if (icon) {
            icon->SetSprite(nullptr);
            icon->SetEnabled(false);
        }
        return;
    }
    if (auto* t = _soulNameText.get()) {
        // The raw id is shown as it stands through SetDisplayText, while the table's name goes
        // through SetText, the call the board screen uses with localization keys.
        if (StringUtil::IsNullOrWhiteSpace(row->Soul_Name)) t->SetDisplayText(id);
        else t->SetText(StringUtil::Trim(row->Soul_Name));
    }
    if (auto* t = _soulAbilityText.get())
        Catalogs::SoulLink::SoulLinkEffectTooltipFormatter::ApplyDescriptionText(t, StringUtil::Trim(row->Soul_Desc), id, 1.0f);
    if (icon) {
        auto sprite = InGameTableSpriteHelper::TryGetSprite(row->SpriteAtlas, row->IconPath);
        icon->SetSprite(sprite);
        // Rebinding sets this both ways, so an icon disabled by an earlier bind comes back when
        // the new soul has a sprite.
        icon->SetEnabled(sprite != nullptr);
    }
}

// ---- popup ----

void Ingame_OwnedSoulInventoryPopup::RegisterTemplate() { OwnedSoulInventoryTemplates::Register(); }

Ingame_OwnedSoulInventoryPopup* Ingame_OwnedSoulInventoryPopup::OpenFromResources(SoulBoard::SoulBoardRuntime* boardRuntime,
                                                                                 std::function<void()> onClosed) {
    DRUV_UI::PopupManager* manager = DRUV_UI::PopupManager::Instance();
    // Without a manager the result is null and onClosed is dropped without being called.
    if (!manager) {
        engine::Log::Warning("[Ingame_OwnedSoulInventoryPopup] PopupManager.Instance가 null입니다.");
        return nullptr;
    }
    auto* popup = manager->OpenPopup<Ingame_OwnedSoulInventoryPopup>(PopupResourceKey, DRUV_Data::CommonPreset::Format(PathPopup, PopupResourceKey),
                                                                     false, std::move(onClosed));
    // Binding follows opening, so the first fill happens on a popup the manager has already
    // returned.
    if (popup) popup->BindAndRefresh(boardRuntime);
    return popup;
}

void Ingame_OwnedSoulInventoryPopup::Open(std::function<void()> onClosed) { UIPopupBase::Open(std::move(onClosed)); }

void Ingame_OwnedSoulInventoryPopup::Close() {
    Unsubscribe();
    UIPopupBase::Close();
}

void Ingame_OwnedSoulInventoryPopup::Teardown() {
    Unsubscribe();
    UIPopupBase::Teardown();
}

void Ingame_OwnedSoulInventoryPopup::Unsubscribe() {
    if (SoulBoard::SoulBoardRuntime* runtime = _boundBoardRuntime.get()) runtime->OnOwnedInventoryChanged.Remove(_ownedToken);
    // The runtime reference is kept, so a manual refresh still works after closing; only
    // BindAndRefresh subscribes again.
    _ownedToken = 0;
}

void Ingame_OwnedSoulInventoryPopup::BindAndRefresh(SoulBoard::SoulBoardRuntime* boardRuntime) {
    // Must come before the assignment below, because Unsubscribe removes the token from the
    // runtime bound until now. A null runtime is accepted and leaves the list empty.
    Unsubscribe();
    _boundBoardRuntime = boardRuntime;
    if (boardRuntime) _ownedToken = boardRuntime->OnOwnedInventoryChanged.Add(this, [this] { HandleOwnedInventoryChanged(); });
    RefreshFromBoundRuntime();
}

void Ingame_OwnedSoulInventoryPopup::RefreshFromBoundRuntime() {
    CollectOwnedSoulIds();
    RebuildSlots(_ownedSoulIdsScratch);
}

void Ingame_OwnedSoulInventoryPopup::HandleOwnedInventoryChanged() {
    // Changes that arrive while the popup is hidden are skipped, not queued. Nothing is lost at
    // the next binding, which collects the whole inventory afresh.
    if (!gameObject()->activeInHierarchy()) return;
    RefreshFromBoundRuntime();
}

void Ingame_OwnedSoulInventoryPopup::CollectOwnedSoulIds() {
    _ownedSoulIdsScratch.clear();
    SoulBoard::SoulBoardRuntime* runtime = _boundBoardRuntime.get();
    if (!runtime || !runtime->Session()) return;
    const std::vector<std::string>* owned = runtime->OwnedAbilitySoulStringIds();
    if (!owned) return;
    // Blank ids are dropped and duplicates kept, in inventory order: " a ", "" and "a" become two
    // rows for "a".
    for (const std::string& id : *owned)
        if (!StringUtil::IsNullOrWhiteSpace(id)) _ownedSoulIdsScratch.push_back(StringUtil::Trim(id));
}

void Ingame_OwnedSoulInventoryPopup::RebuildSlots(const std::vector<std::string>& ids) {
    for (const auto& slot : _spawnedSlots) {
        if (OwnedSoulInventorySlotView* view = slot.get()) {
            // Switched off before being destroyed, so an old row is out of sight at once, whenever
            // the destruction itself takes effect.
            view->gameObject()->SetActive(false);
            engine::Destroy(view->gameObject());
        }
    }
    _spawnedSlots.clear();
    // An empty inventory is a normal result, so it returns before the check that warns about a
    // missing container or template.
    if (ids.empty()) return;
    engine::Transform* container = _slotContainer.get();
    if (!container || !_slotTemplate) {
        engine::Log::Warning("[Ingame_OwnedSoulInventoryPopup] 슬롯 컨테이너 또는 템플릿이 없습니다.");
        return;
    }
    for (const std::string& id : ids) {
        engine::GameObject* go = engine::Instantiate(_slotTemplate, container);
        if (!go) continue;
        auto* view = go->GetComponentInChildren<OwnedSoulInventorySlotView>(true);
        if (!view) {
            engine::Log::Error("[Ingame_OwnedSoulInventoryPopup] 슬롯 템플릿에 OwnedSoulInventorySlotView가 없습니다.");
            engine::Destroy(go);
            continue;
        }
        view->Bind(id);
        // Only rows that were created and bound are recorded, so ShownSoulCount can be lower than
        // the number of ids if instantiation fails.
        _spawnedSlots.emplace_back(view);
    }
}

}  // namespace Game::InGame
