/*
 * Shows one relic's level, effects, next costs and purchase or upgrade button, and carries out the
 * click. Bind stores the relic id and a change callback, then RefreshAll reads table and player
 * data and redraws the panel, so the id is the state the other steps depend on. A click ends in
 * OnUpgradeButtonClicked, which buys through GameDatabaseHelper and, on success, notifies the
 * owner and refreshes again. A blank id or a missing table row leads to ClearVisuals, which
 * empties the texts and hides the button.
 */
#include "game/outgame/OutGameRelicDetailPanelView.h"

#include <algorithm>

#include "engine/core/Format.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/NumberFormat.h"
#include "engine/core/StringUtil.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "game/data/BaseTextFont.h"
#include "game/data/DLocalization.h"
#include "game/data/GameDataManager.h"
#include "game/data/RelicData.h"
#include "game/outgame/OutGameRelicTableSlotView.h"
#include "game/player/GameDatabaseHelper.h"
#include "game/uikit/PopupManager.h"
#include "game/uikit/SoundManager.h"
#include "game/uikit/UIButton.h"
#include "game/uikit/UIParticlePlayer.h"

namespace Game::OutGame::Popups {

using DRUV_table::Data::RelicData;
using engine::StringUtil;
using Tavek_Data::GameDatabaseHelper;

namespace {

// Entries whose object is gone are skipped. An object placed in more than one list ends in the
// state of the last call, so the order of the SetActive helpers matters.
void SetAll(const std::vector<engine::Ref<engine::GameObject>>& objects, bool active) {
    for (const auto& ref : objects)
        if (engine::GameObject* object = ref.get()) object->SetActive(active);
}

// For finished text; locale keys such as LocaleKeyMaxLevel go through SetText instead.
void SetLiteral(const engine::Ref<DRUV_table::Localization::BaseTextFont>& text, const std::string& literal) {
    if (auto* t = text.get()) t->SetDisplayText(literal);
}

}  // namespace

void OutGameRelicDetailPanelView::Bind(const std::string& relicStringId, std::function<void()> onRelicDataChanged) {
    if (StringUtil::IsNullOrWhiteSpace(relicStringId)) {
        _relicStringId.clear();
        _onRelicDataChanged = nullptr;
        UnwireButtons();
        ClearVisuals();
        return;
    }
    _relicStringId = StringUtil::Trim(relicStringId);
    _onRelicDataChanged = std::move(onRelicDataChanged);
    // The refresh reads _relicStringId, so the id is stored first. Wiring follows the refresh
    // because ClearVisuals, its fallback when no row is found, removes the click handlers.
    RefreshAll();
    WireButtons();
}

void OutGameRelicDetailPanelView::WireButtons() {
    DRUV_UI::UIButton* button = _upgradeButton.get();
    if (!button) return;
    // Clearing first keeps a single handler however often Bind runs; a second one would try to buy
    // two tiers with one click.
    button->onClick.Clear();
    button->onClick.Add(this, [this] { OnUpgradeButtonClicked(); });
}

void OutGameRelicDetailPanelView::UnwireButtons() {
    if (DRUV_UI::UIButton* button = _upgradeButton.get()) button->onClick.Clear();
}

void OutGameRelicDetailPanelView::ClearVisuals() {
    for (const auto* text : {&_relicNameText, &_relicLevelText, &_shardOwnedNeedText, &_nextMilestoneCoinText, &_currentEffectText,
                             &_nextUpgradeEffectText})
        SetLiteral(*text, "");
    OutGameRelicTableSlotView::ApplyRelicIcon(_relicIconImage.get(), nullptr);
    SetActiveWhenBelowMaxObjects(true);
    SetActiveOnlyWhenRelicOwnedObjects(false);
    SetActiveOnlyWhenOwnedAndBelowMaxObjects(false);
    UnwireButtons();
    if (DRUV_UI::UIButton* button = _upgradeButton.get()) button->gameObject()->SetActive(false);
}

void OutGameRelicDetailPanelView::RefreshAll() {
    if (StringUtil::IsNullOrWhiteSpace(_relicStringId)) {
        ClearVisuals();
        return;
    }
    Game::GameDataManager* data = Game::GameDataManager::Instance();
    const auto relic = data ? data->GetDataByStringId<RelicData>(_relicStringId) : nullptr;
    if (!relic) {
        engine::Log::Warning("[OutGameRelicDetailPanelView] RelicData 없음: " + _relicStringId);
        ClearVisuals();
        return;
    }
    const bool owned = GameDatabaseHelper::HasRelic(_relicStringId);
    const int tier = owned ? GameDatabaseHelper::GetRelicInventoryLevel(_relicStringId) : 0;
    const int maxTier = GameDatabaseHelper::GetRelicMaxTableTierLevel(_relicStringId);
    // A relic without table tiers is never at max: tier 5 of 5 gives true, tier 5 with maxTier 0
    // gives false. An unowned relic counts as tier 0.
    const bool atMax = maxTier > 0 && owned && tier >= maxTier;

    // The panel names the relic whether or not it is owned.
    OutGameRelicTableSlotView::ApplyRelicName(_relicNameText.get(), *relic, true);
    if (auto* level = _relicLevelText.get()) {
        if (!owned) level->SetText(LocaleKeyNotOwned);
        else if (atMax) level->SetText(LocaleKeyMaxLevel);
        else level->SetDisplayText(engine::Format("Lv.{0}", tier));
    }
    OutGameRelicTableSlotView::ApplyRelicIcon(_relicIconImage.get(), relic.get());

    // Negative costs count as 0, which below means no requirement to show.
    const int shardCost = std::max(0, GameDatabaseHelper::GetRelicFragmentCostForNextMilestone(_relicStringId));
    const int coinCost = std::max(0, GameDatabaseHelper::GetRelicCoinCostForNextMilestone(_relicStringId));
    if (engine::Slider* slider = _nextMilestoneShardSlider.get()) {
        slider->SetWholeNumbers(true);
        slider->SetMinValue(0.0f);
        // Nothing left to collect shows as a full bar of 1 out of 1, avoiding a range from 0 to 0.
        // Otherwise the value is capped at the cost: 30 owned shards against a cost of 20 fill the
        // bar at 20, while the text reads 30/20.
        if (maxTier <= 0 || atMax || shardCost == 0) {
            slider->SetMaxValue(1.0f);
            slider->SetValueWithoutNotify(1.0f);
        } else {
            slider->SetMaxValue(static_cast<float>(shardCost));
            slider->SetValueWithoutNotify(static_cast<float>(std::min(GameDatabaseHelper::GetRelicOwnedShardCount(_relicStringId), shardCost)));
        }
    }
    const bool hasNext = maxTier > 0 && !atMax;
    SetLiteral(_shardOwnedNeedText, hasNext && shardCost > 0
                                        ? engine::Format("{0}/{1}", GameDatabaseHelper::GetRelicOwnedShardCount(_relicStringId), shardCost)
                                        : std::string());
    SetLiteral(_nextMilestoneCoinText, hasNext && coinCost > 0 ? engine::NumberFormat::ToString(coinCost, "N0") : std::string());

    if (auto* current = _currentEffectText.get()) {
        DRUV_table::Data::RowPtr<RelicData> row;
        // Stays blank for an unowned relic, which has no current effect, and when the tier's row
        // is not found.
        if (owned && tier >= 1 && GameDatabaseHelper::TryGetRelicTableRow(_relicStringId, tier, row) && row)
            GameDatabaseHelper::ApplyRelicEffectDescriptionText(current, _relicStringId, tier, row.get());
        else current->SetDisplayText("");
    }
    SetupUpgradeButton(owned, tier, maxTier, atMax);
    if (auto* next = _nextUpgradeEffectText.get()) {
        if (maxTier < 1 || atMax) {
            next->SetText(LocaleKeyMaxLevel);
        } else {
            // The preview for an unowned relic is tier 1; an owned one at tier 2 shows tier 3.
            const int nextTier = owned ? tier + 1 : 1;
            DRUV_table::Data::RowPtr<RelicData> row;
            if (nextTier >= 1 && nextTier <= maxTier && GameDatabaseHelper::TryGetRelicTableRow(_relicStringId, nextTier, row) && row)
                GameDatabaseHelper::ApplyRelicEffectDescriptionText(next, _relicStringId, nextTier, row.get());
            else next->SetDisplayText("");
        }
    }

    // SetupUpgradeButton returns early when the panel has no button, so the below-max objects are
    // switched off here as well, at max or without tiers. This block runs after it, so these calls
    // have the last word.
    if (atMax) {
        if (auto* next = _nextUpgradeEffectText.get()) next->gameObject()->SetActive(true);
        SetActiveOnlyWhenRelicOwnedObjects(true);
        SetActiveWhenBelowMaxObjects(false);
    } else {
        SetActiveOnlyWhenRelicOwnedObjects(owned);
        if (maxTier <= 0) SetActiveWhenBelowMaxObjects(false);
    }
    SetActiveOnlyWhenOwnedAndBelowMaxObjects(owned && maxTier > 0 && tier < maxTier);
}

// Picks one of three button states: maxed or without tiers, owned, and not yet owned. In the
// latter two, being able to pay drives just the red dot, so a click without enough coins or shards
// still arrives and can show a toast.
void OutGameRelicDetailPanelView::SetupUpgradeButton(bool owned, int tier, int maxTier, bool atMax) {
    DRUV_UI::UIButton* button = _upgradeButton.get();
    if (!button) return;
    button->gameObject()->SetActive(true);
    if (maxTier <= 0 || atMax) {
        button->SetLocalizedText(LocaleKeyMaxLevel);
        button->SetInteractable(false);
        button->SetRedDot(false);
        SetActiveWhenBelowMaxObjects(false);
    } else if (owned) {
        // An owned relic at tier 0 keeps the upgrade label but cannot be clicked.
        const bool interactable = tier > 0 && tier < maxTier;
        button->SetLocalizedText("Common_Upgrade");
        button->SetInteractable(interactable);
        button->SetRedDot(interactable && CanAffordRelicNextMilestone());
        SetActiveWhenBelowMaxObjects(true);
    } else {
        button->SetLocalizedText("Shop_Purchase_shot");
        button->SetInteractable(true);
        button->SetRedDot(CanAffordRelicNextMilestone());
        SetActiveWhenBelowMaxObjects(true);
    }
}

bool OutGameRelicDetailPanelView::CanAffordRelicNextMilestone() const {
    if (StringUtil::IsNullOrWhiteSpace(_relicStringId)) return false;
    const int coin = std::max(0, GameDatabaseHelper::GetRelicCoinCostForNextMilestone(_relicStringId));
    const int shards = std::max(0, GameDatabaseHelper::GetRelicFragmentCostForNextMilestone(_relicStringId));
    // Both costs at 0 mean there is no milestone to pay for, not a free one. With costs of 500
    // coins and 20 shards, holding 600 coins and 19 shards is not enough.
    if (coin <= 0 && shards <= 0) return false;
    return GameDatabaseHelper::GetCoin() >= coin && GameDatabaseHelper::GetRelicOwnedShardCount(_relicStringId) >= shards;
}

void OutGameRelicDetailPanelView::ShowToast(const char* key) {
    if (DRUV_UI::PopupManager* popups = DRUV_UI::PopupManager::Instance()) popups->ShowToast(key, "", 1.0f, true);
}

void OutGameRelicDetailPanelView::OnUpgradeButtonClicked() {
    if (StringUtil::IsNullOrWhiteSpace(_relicStringId)) return;
    using R = GameDatabaseHelper::TryRelicPurchaseOrUpgradeResult;
    // Ownership picks the operation: first tier for a relic not yet held, next tier otherwise.
    const R result = GameDatabaseHelper::HasRelic(_relicStringId) ? GameDatabaseHelper::TryUpgradeRelicToNextTier(_relicStringId)
                                                                   : GameDatabaseHelper::TryPurchaseRelicFirstTier(_relicStringId);
    switch (result) {
        case R::Success: {
            PlaySuccessFeedback();
            // The callback may destroy or rebind this panel. Calling a local copy keeps the
            // function alive if Bind replaces the member meanwhile, and testing the reference
            // afterwards skips the refresh when the panel is gone.
            const engine::Ref<OutGameRelicDetailPanelView> self(this);
            if (auto changed = _onRelicDataChanged) changed();
            if (self) RefreshAll();
            return;
        }
        case R::InsufficientShards:
            // Says what it needs: the shards owned and needed, whatever currency the button shows.
            if (DRUV_UI::PopupManager* popups = DRUV_UI::PopupManager::Instance())
                popups->ShowToastText(engine::Format("{0} ({1}/{2})",
                                                     DRUV_table::Locale::DLocalization::GetCurrentLanguageString("Toast_NotItemt_Fragment"),
                                                     GameDatabaseHelper::GetRelicOwnedShardCount(_relicStringId),
                                                     std::max(0, GameDatabaseHelper::GetRelicFragmentCostForNextMilestone(_relicStringId))),
                                      "", 1.0f, true);
            return;
        case R::InsufficientCoin: ShowToast("Toast_NotItemt_Coin"); return;
        default: return;
    }
}

void OutGameRelicDetailPanelView::PlaySuccessFeedback() {
    PlaySuccessSound();
    DRUV_UI::UIParticlePlayer::TryPlay(_successParticlePlayer.get());
}

void OutGameRelicDetailPanelView::PlaySuccessSound() {
    // Silent when no sound is assigned or no sound manager is active; the purchase has already
    // succeeded by then.
    if (!_successSound) return;
    if (DRUV_System::SoundManager* sound = DRUV_System::SoundManager::FindActive()) sound->PlayUISFX(_successSound);
}

void OutGameRelicDetailPanelView::SetActiveWhenBelowMaxObjects(bool active) { SetAll(_activeWhenRelicBelowMaxTierObjects, active); }
void OutGameRelicDetailPanelView::SetActiveOnlyWhenRelicOwnedObjects(bool active) { SetAll(_activeOnlyWhenRelicOwnedObjects, active); }
void OutGameRelicDetailPanelView::SetActiveOnlyWhenOwnedAndBelowMaxObjects(bool active) {
    SetAll(_activeOnlyWhenOwnedAndBelowMaxObjects, active);
}

}  // namespace Game::OutGame::Popups
