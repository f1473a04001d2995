/*
 * Keeps one hero string id and redraws the whole popup from the hero table and the player database
 * whenever something changes. Opening takes the pending id and runs a full refresh, which reads
 * ownership and soul level once and hands both to the helpers for slots, shards, cost and button.
 * A tap on the button reads that state again, tries an upgrade or an unlock, and on success
 * refreshes the roster and this popup before playing the milestone animation. When the id or its
 * row is missing, the refresh clears the texts, portrait, stats and skill slots instead.
 */
#include "game/outgame/OutGameHeroDetailPopup.h"

#include <algorithm>

#include "engine/core/Format.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/NumberFormat.h"
#include "engine/core/StringUtil.h"
#include "engine/core/World.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "game/data/BaseTextFont.h"
#include "game/data/DLocalization.h"
#include "game/data/GameDataManager.h"
#include "game/data/HeroData.h"
#include "game/data/SkillData.h"
#include "game/data/catalogs/hero/HeroLevelGrowthCatalog.h"
#include "game/outgame/OutGameHeroEnhanceSlotContainer.h"
#include "game/outgame/OutGameHeroMainPopup.h"
#include "game/outgame/OutGameHeroSkillSlots.h"
#include "game/outgame/OutGameHeroStatsDisplay.h"
#include "game/player/GameDatabaseHelper.h"
#include "game/uikit/OutGameHeroIdlePortraitBinder.h"
#include "game/uikit/PopupManager.h"
#include "game/uikit/SoundManager.h"
#include "game/uikit/SpriteSequenceDrawer.h"
#include "game/uikit/UIButton.h"

namespace Game::OutGame::Popups {

using DRUV_Animation::SpriteSequenceDrawer;
using DRUV_table::Data::HeroData;
using DRUV_table::Data::SkillData;
using engine::StringUtil;
using Game::Catalogs::Hero::HeroLevelGrowthCatalog;
using Tavek_Data::GameDatabaseHelper;

namespace {

// Soul levels 1 to 9 can advance; an owned hero at 10 or above gets the max-level label, no cost
// text and a disabled button.
constexpr int kMaxSoulLevel = 10;

// Turns blank text into nullopt, so callers can test for "nothing to show" without checking
// whitespace themselves; "  Fire " becomes "Fire".
std::optional<std::string> TrimmedOrNone(const std::string& text) {
    if (StringUtil::IsNullOrWhiteSpace(text)) return std::nullopt;
    return StringUtil::Trim(text);
}

}  // namespace

// The binder may change the local drawer pointer while resolving, so the result is written back to
// the field for later portrait calls.
void OutGameHeroDetailPopup::Awake() {
    SpriteSequenceDrawer* drawer = _heroSequenceDrawer.get();
    OutGameHeroIdlePortraitBinder::ResolvePortraitReferences(_heroIconImage.get(), drawer);
    _heroSequenceDrawer = drawer;
}

// A press still held when the popup is disabled may never deliver its release, so the tooltip is
// hidden here as well.
void OutGameHeroDetailPopup::OnDisable() {
    if (auto* tooltip = _skillBuffTooltip.get()) tooltip->Hide();
}

// The static pending id must be set before this call. Opening without one leaves an empty id,
// which the refresh reports and answers with the cleared state.
void OutGameHeroDetailPopup::Open(std::function<void()> onClosed) {
    _heroStringId = PendingHeroStringId.value_or(std::string());
    // Resetting after the read stops a later opening from showing this hero again by accident.
    PendingHeroStringId.reset();
    // The refresh runs after the base class has opened, since the milestone column animates only
    // while it is active and enabled.
    UIPopupBase::Open(std::move(onClosed));
    RefreshAll();
}

// Looks the row up anew on each call. Null means a blank id, no data manager or no matching row,
// and callers must check for it; the shared pointer keeps the row alive while they use it.
std::shared_ptr<const HeroData> OutGameHeroDetailPopup::CurrentHeroRow() const {
    if (StringUtil::IsNullOrWhiteSpace(_heroStringId)) return nullptr;
    Game::GameDataManager* data = Game::GameDataManager::Instance();
    return data ? data->GetDataByStringId<HeroData>(StringUtil::Trim(_heroStringId)) : nullptr;
}

// Can be repeated after any change to the player's data: it keeps no earlier result, and the click
// handler and triggers it installs replace the previous ones.
void OutGameHeroDetailPopup::RefreshAll() {
    if (StringUtil::IsNullOrWhiteSpace(_heroStringId)) {
        engine::Log::Warning("[OutGameHeroDetailPopup] PendingHeroStringId가 비어 있습니다.");
        ClearStatTexts();
        return;
    }
    const auto hero = CurrentHeroRow();
    if (!hero) {
        engine::Log::Warning("[OutGameHeroDetailPopup] HeroData 없음: " + _heroStringId);
        ClearStatTexts();
        return;
    }
    const std::string& id = hero->StringId;
    const bool owned = GameDatabaseHelper::IsHeroUnlocked(id);
    const int soul = GameDatabaseHelper::GetHeroSoulLevelForList(id);

    // SetText receives localization keys, while SetDisplayText receives finished text, so the raw
    // id used as a fallback goes through the latter.
    if (auto* name = _heroNameText.get()) {
        if (!hero->Hero_Name.empty()) name->SetText(hero->Hero_Name);
        else name->SetDisplayText(hero->StringId);
    }
    if (auto* level = _heroLevelText.get()) {
        // Soul 10 shows the max-level label and soul 9 shows "Lv.9"; a hero that isn't owned shows
        // the not-owned label whatever its soul value.
        if (owned && soul > kMaxSoulLevel - 1) level->SetText(LocaleKeyMaxLevel);
        else if (owned) level->SetDisplayText(engine::Format("Lv.{0}", soul));
        else level->SetText(LocaleKeyNotOwned);
    }
    ApplyHeroPortrait(hero.get());
    // Stats of a hero that isn't owned are bound at level 0, even if the database reports another
    // soul level for it.
    if (auto* stats = _heroStatsDisplay.get()) stats->Bind(hero.get(), owned ? soul : 0);
    if (auto* milestones = _enhanceSlotContainer.get()) milestones->RefreshSlotsForHero(id);
    ApplySkillAndBuffSlots(hero.get(), owned, soul);
    ApplyShardSlider(owned, soul);
    ApplyShardOwnedNeedText(owned, soul);
    ApplyCostText(owned, soul);
    SetupUpgradeButton(hero.get(), owned, soul);
}

// The fallback for a missing id or row, so that nothing from a previously shown hero remains in
// these elements.
void OutGameHeroDetailPopup::ClearStatTexts() {
    for (auto* text : {_heroNameText.get(), _heroLevelText.get(), _nextLevelShardOwnedNeedText.get(), _nextLevelCostText.get()})
        if (text) text->SetDisplayText("");
    ClearHeroPortrait();
    // A previous hero at max level may have hidden these objects.
    SetActiveWhenBelowMaxObjects(true);
    if (auto* stats = _heroStatsDisplay.get()) stats->Clear();
    // A null hero makes the call clear the slots and remove their tooltip triggers; the other two
    // arguments are then unused.
    ApplySkillAndBuffSlots(nullptr, false, 0);
}

// The buff and the first skill depend on ownership alone, while skills 2 and 3 also depend on the
// soul level through the growth catalog. With a null hero, everything is unbound and cleared.
void OutGameHeroDetailPopup::ApplySkillAndBuffSlots(const HeroData* hero, bool owned, int soulLevel) {
    if (!hero) {
        UnbindSkillBuffTooltipTriggers();
        if (auto* buff = _buffSlot.get()) buff->ClearBuffSlot();
        for (auto* slot : {_skillSlot01.get(), _skillSlot02.get(), _skillSlot03.get()})
            if (slot) slot->ClearSkillSlot();
        return;
    }
    if (auto* buff = _buffSlot.get()) {
        buff->BindFromHeroBuff(hero);
        buff->ApplyBuffSlotState(owned);
    }
    ApplyOneSkillSlot(_skillSlot01.get(), hero->Skill_01, !owned);
    ApplyOneSkillSlot(_skillSlot02.get(), hero->Skill_02, !HeroLevelGrowthCatalog::IsHeroDetailSkillSlotUnlocked(2, owned, soulLevel));
    ApplyOneSkillSlot(_skillSlot03.get(), hero->Skill_03, !HeroLevelGrowthCatalog::IsHeroDetailSkillSlotUnlocked(3, owned, soulLevel));
    BindSkillBuffTooltipTriggers(hero);
}

// An unknown or blank skill id still reaches the slot as a null skill, so the slot is rebound
// rather than left with the previous hero's skill.
void OutGameHeroDetailPopup::ApplyOneSkillSlot(OutGameHeroSkillSlotView* slot, const std::string& skillId, bool cover) {
    if (!slot) return;
    const auto skill = TryGetSkillData(skillId);
    slot->BindFromSkillData(skill.get());
    // The slot stays interactable even when covered, so a locked skill can still be pressed to
    // read its tooltip.
    slot->ApplySkillSlotCoverAndInteractable(cover, true);
}

// Gives null for a blank id or a missing data manager, and passes on whatever the table lookup
// finds for the trimmed id.
std::shared_ptr<const SkillData> OutGameHeroDetailPopup::TryGetSkillData(const std::string& skillId) {
    Game::GameDataManager* data = Game::GameDataManager::Instance();
    if (!data || StringUtil::IsNullOrWhiteSpace(skillId)) return nullptr;
    return data->GetDataByStringId<SkillData>(StringUtil::Trim(skillId));
}

// Empties the trigger list but keeps the component, which the next binding reuses.
void OutGameHeroDetailPopup::TryClearEventTriggers(engine::GameObject* object) {
    if (!object) return;
    if (auto* trigger = object->GetComponent<engine::EventTrigger>()) trigger->triggers.clear();
}

// Hides the tooltip before dropping the triggers, because the release handler that would have
// hidden it is removed along with them.
void OutGameHeroDetailPopup::UnbindSkillBuffTooltipTriggers() {
    if (auto* tooltip = _skillBuffTooltip.get()) tooltip->Hide();
    auto buttonObject = [](DRUV_UI::UIButton* button) { return button ? button->gameObject() : nullptr; };
    TryClearEventTriggers(buttonObject(_buffSlot ? _buffSlot->Button() : nullptr));
    for (auto* slot : {_skillSlot01.get(), _skillSlot02.get(), _skillSlot03.get()})
        TryClearEventTriggers(buttonObject(slot ? slot->Button() : nullptr));
}

// Starts from a full unbind, so a slot that gets no new tooltip cannot keep the text of the hero
// shown before.
void OutGameHeroDetailPopup::BindSkillBuffTooltipTriggers(const HeroData* hero) {
    UnbindSkillBuffTooltipTriggers();
    if (!_skillBuffTooltip || !hero) return;
    if (auto* buff = _buffSlot.get()) {
        std::optional<std::string> argument;
        // The result is passed on as it is: if the helper sets no argument, the description is
        // shown without one.
        OutGameHeroSkillBuffTooltipFormatHelper::TryGetBuffDescFormatArg(hero, argument);
        TryBindPressTooltip(buff->Button(), hero->Buff_Name, hero->Buff_Desc, argument);
    }
    // The two arrays run in parallel: index 0 pairs Skill_01 with the first slot, and so on. An
    // unset slot is skipped without shifting the others.
    const std::string* skills[] = {&hero->Skill_01, &hero->Skill_02, &hero->Skill_03};
    OutGameHeroSkillSlotView* slots[] = {_skillSlot01.get(), _skillSlot02.get(), _skillSlot03.get()};
    for (int n = 0; n < 3; ++n) {
        if (!slots[n]) continue;
        const auto skill = TryGetSkillData(*skills[n]);
        TryBindSkillPressTooltip(slots[n]->Button(), skill.get());
    }
}

// A null skill is passed on with empty texts, which clears the button's triggers and adds none.
void OutGameHeroDetailPopup::TryBindSkillPressTooltip(DRUV_UI::UIButton* button, const SkillData* skill) {
    if (!skill) {
        TryBindPressTooltip(button, "", "", std::nullopt);
        return;
    }
    std::optional<std::string> argument;
    // The format argument is worked out only when State is set; otherwise the tooltip gets the
    // description key with no argument.
    if (skill->State) OutGameHeroSkillBuffTooltipFormatHelper::TryGetSkillDescFormatArg(skill, argument);
    TryBindPressTooltip(button, skill->Skill_Name, skill->Skill_Desc, argument);
}

// Makes the tooltip visible for as long as the button is held. Calling it again replaces the
// handlers, and a button with neither name nor description ends up with none.
void OutGameHeroDetailPopup::TryBindPressTooltip(DRUV_UI::UIButton* button, const std::string& nameKey,
                                                 const std::string& descriptionKey, const std::optional<std::string>& formatArgument) {
    if (!_skillBuffTooltip || !button) return;
    engine::GameObject* object = button->gameObject();
    auto* trigger = object->GetComponent<engine::EventTrigger>();
    if (!trigger) trigger = object->AddComponent<engine::EventTrigger>();
    // Refreshes reuse the same component, so without this each one would stack another set of
    // handlers.
    trigger->triggers.clear();
    const auto name = TrimmedOrNone(nameKey);
    const auto description = TrimmedOrNone(descriptionKey);
    const auto argument = formatArgument ? TrimmedOrNone(*formatArgument) : std::nullopt;
    if (!name && !description) return;
    // The handlers outlive this call, so they capture copies of the texts and a Ref to the
    // tooltip, which is checked at each event in case the tooltip is gone.
    const engine::Ref<OutGameHeroSkillBuffTooltipView> tooltip(_skillBuffTooltip);
    trigger->triggers.push_back({engine::EventTriggerType::PointerDown, [tooltip, name, description, argument](engine::PointerEventData&) {
                                     if (auto* view = tooltip.get()) view->Show(name, description, argument);
                                 }});
    const auto hide = [tooltip](engine::PointerEventData&) {
        if (auto* view = tooltip.get()) view->Hide();
    };
    trigger->triggers.push_back({engine::EventTriggerType::PointerUp, hide});
    // Sliding off the button while pressing also hides the tooltip, without waiting for the
    // release.
    trigger->triggers.push_back({engine::EventTriggerType::PointerExit, hide});
}

// An owned hero gets a bar of shards towards the next level, with the range set before the value.
// With 30 shards of 50 the bar is 30 on a 0 to 50 range; with 70 it stops at 50. A hero that isn't
// owned, or has soul 0, gets an empty bar.
void OutGameHeroDetailPopup::ApplyShardSlider(bool owned, int soulLevel) {
    engine::Slider* slider = _nextLevelShardSlider.get();
    if (!slider) return;
    slider->SetWholeNumbers(true);
    slider->SetMinValue(0.0f);
    if (owned && soulLevel > 0) {
        const int need = GameDatabaseHelper::GetHeroShardCostToAdvanceFromLevel(soulLevel);
        if (need > 0) {
            slider->SetMaxValue(static_cast<float>(need));
            slider->SetValueWithoutNotify(static_cast<float>(std::min(GameDatabaseHelper::GetHeroOwnedShardCount(_heroStringId), need)));
        } else {
            // No shard cost for the next step is drawn as a full bar, 1 of 1, which also avoids a
            // range of zero width.
            slider->SetMaxValue(1.0f);
            slider->SetValueWithoutNotify(1.0f);
        }
        return;
    }
    slider->SetMaxValue(1.0f);
    slider->SetValueWithoutNotify(0.0f);
}

// Unlike the slider, the text doesn't cap the owned count: 70 shards with 50 needed reads "70/50".
// It is blank for heroes not owned and for soul levels outside 1 to 9.
void OutGameHeroDetailPopup::ApplyShardOwnedNeedText(bool owned, int soulLevel) {
    auto* text = _nextLevelShardOwnedNeedText.get();
    if (!text) return;
    if (owned && soulLevel >= 1 && soulLevel < kMaxSoulLevel) {
        const int ownedShards = std::max(0, GameDatabaseHelper::GetHeroOwnedShardCount(_heroStringId));
        text->SetDisplayText(engine::Format("{0}/{1}", ownedShards, GameDatabaseHelper::GetHeroShardCostToAdvanceFromLevel(soulLevel)));
    } else {
        text->SetDisplayText("");
    }
}

// Shows the upgrade price for an owned hero below max level, or the unlock price for one not
// owned. A price of zero or less leaves the text blank, as happens when the unlock is paid in
// shards.
void OutGameHeroDetailPopup::ApplyCostText(bool owned, int soulLevel) {
    auto* text = _nextLevelCostText.get();
    if (!text) return;
    int cost = 0;
    if (owned && soulLevel >= 1 && soulLevel < kMaxSoulLevel) cost = GameDatabaseHelper::GetHeroCoinCostToAdvanceFromLevel(soulLevel);
    else if (!owned) cost = GameDatabaseHelper::GetHeroUnlockCoinCostForHeroStringId(_heroStringId);
    text->SetDisplayText(cost > 0 ? engine::NumberFormat::ToString(cost, "N0") : std::string());
}

void OutGameHeroDetailPopup::SetActiveWhenBelowMaxObjects(bool active) {
    for (const auto& ref : _activeWhenHeroSoulBelowMaxObjects)
        if (engine::GameObject* object = ref.get()) object->SetActive(active);
}

// The two flags name the way of unlocking, and the coin way wins if both are set. With neither set
// the answer is false.
bool OutGameHeroDetailPopup::CanAffordHeroPurchase(bool coinUnlock, bool shardUnlock, int coinCost) const {
    if (coinUnlock) return GameDatabaseHelper::GetCoin() >= coinCost;
    if (!shardUnlock) return false;
    const int required = GameDatabaseHelper::DefaultHeroUnlockShardRequirement;
    return required > 0 && GameDatabaseHelper::GetHeroOwnedShardCount(_heroStringId) >= required;
}

// Both costs must be met. For instance, with a cost of 100 coins and 20 shards, 150 coins and 19
// shards are not enough.
bool OutGameHeroDetailPopup::CanAffordHeroUpgrade(const std::string& heroStringId, int soulLevel) {
    const int coin = GameDatabaseHelper::GetHeroCoinCostToAdvanceFromLevel(soulLevel);
    const int shards = GameDatabaseHelper::GetHeroShardCostToAdvanceFromLevel(soulLevel);
    // Two costs of zero or less mean there is no step to pay for, so no red dot appears.
    if (coin <= 0 && shards <= 0) return false;
    if (GameDatabaseHelper::GetCoin() < coin) return false;
    return GameDatabaseHelper::GetHeroOwnedShardCount(heroStringId) >= shards;
}

void OutGameHeroDetailPopup::SetupUpgradeButton(const HeroData* hero, bool owned, int soulLevel) {
    DRUV_UI::UIButton* button = _upgradeButton.get();
    if (!button) return;
    // Each refresh comes through here; without the clear, one tap would run the handler once for
    // every refresh so far.
    button->onClick.Clear();
    button->onClick.Add(this, [this] { OnUpgradeClicked(); });
    if (!hero) {
        button->SetInteractable(false);
        button->SetRedDot(false);
        return;
    }
    // Max level is tested before plain ownership, since the next branch would otherwise offer an
    // upgrade to a hero that has none left.
    if (owned && soulLevel >= kMaxSoulLevel) {
        button->SetLocalizedText(LocaleKeyMaxLevel);
        button->SetInteractable(false);
        button->SetRedDot(false);
        SetActiveWhenBelowMaxObjects(false);
    } else if (owned) {
        button->SetLocalizedText(LocaleKeyUpgrade);
        // The button stays enabled even when the player can't pay, so that a tap can answer with a
        // toast; the red dot alone signals affordability.
        button->SetInteractable(true);
        button->SetRedDot(CanAffordHeroUpgrade(hero->StringId, soulLevel));
        SetActiveWhenBelowMaxObjects(true);
    } else {
        // A positive coin price selects the coin way and any other price the shard way, the same
        // split the tap handler makes.
        const int cost = GameDatabaseHelper::GetHeroUnlockCoinCostForHeroStringId(hero->StringId);
        button->SetLocalizedText(LocaleKeyPurchase);
        button->SetInteractable(true);
        button->SetRedDot(CanAffordHeroPurchase(cost > 0, cost <= 0, cost));
        SetActiveWhenBelowMaxObjects(true);
    }
}

void OutGameHeroDetailPopup::ShowToast(const char* key) {
    if (DRUV_UI::PopupManager* popups = DRUV_UI::PopupManager::Instance()) popups->ShowToast(key, "", 1.0f, true);
}

// Ownership and soul level are read at the time of the tap, not captured when the button was set
// up, so the choice between upgrade and unlock follows the current data.
void OutGameHeroDetailPopup::OnUpgradeClicked() {
    const auto hero = CurrentHeroRow();
    if (!hero) return;
    const std::string id = hero->StringId;
    const bool owned = GameDatabaseHelper::IsHeroUnlocked(id);
    const int soul = GameDatabaseHelper::GetHeroSoulLevelForList(id);
    if (owned) {
        // Owned heroes outside soul levels 1 to 9 have no step to take, and the tap ends without a
        // toast.
        if (soul < 1 || soul > kMaxSoulLevel - 1) return;
        using R = GameDatabaseHelper::HeroSoulLevelAdvanceResult;
        switch (GameDatabaseHelper::TryAdvanceHeroSoulLevel(id)) {
            case R::Success:
                PlaySuccessSound();
                TryRefreshHeroMainListVisuals();
                // The soul value was read before the advance, so going from 4 to 5 passes 5 here.
                // Drawing without a reveal also marks the reveal as done, which keeps the refresh
                // below from hiding the slots to animate them again.
                if (auto* milestones = _enhanceSlotContainer.get()) milestones->RebuildGrowthSlots(soul + 1, false);
                RefreshAll();
                // Played last, after the refresh has bound the slots for the new level.
                if (auto* milestones = _enhanceSlotContainer.get()) milestones->PlayShowForMilestoneLevel(soul + 1);
                return;
            case R::InsufficientShards:
                // Says what it needs: the shards owned and needed, beside the button's coin price.
                if (DRUV_UI::PopupManager* popups = DRUV_UI::PopupManager::Instance())
                    popups->ShowToastText(engine::Format("{0} ({1}/{2})",
                                                         DRUV_table::Locale::DLocalization::GetCurrentLanguageString("Toast_NotItemt_Fragment"),
                                                         GameDatabaseHelper::GetHeroOwnedShardCount(id),
                                                         GameDatabaseHelper::GetHeroShardCostToAdvanceFromLevel(soul)),
                                          "", 1.0f, true);
                return;
            case R::InsufficientCoin: ShowToast("Toast_NotItemt_Coin"); return;
            default: return;
        }
    }
    // Shared by both ways of unlocking. The refresh comes before the milestone animation so that
    // the slots already show the new ownership.
    const auto succeeded = [this] {
        PlaySuccessSound();
        TryRefreshHeroMainListVisuals();
        RefreshAll();
        PlayEnhanceSlotShowForCurrentSoulLevel();
    };
    // Without a coin price the hero is unlocked with shards; both cases of this branch return, so
    // a failed shard unlock never falls through to the coin attempt.
    if (GameDatabaseHelper::GetHeroUnlockCoinCostForHeroStringId(id) <= 0) {
        using R = GameDatabaseHelper::TryUnlockHeroWithShardsResult;
        switch (GameDatabaseHelper::TryUnlockHeroWithShards(id)) {
            case R::Success: succeeded(); return;
            case R::InsufficientShards: ShowToast("Toast_NotItemt_Fragment"); return;
            default: return;
        }
    }
    using R = GameDatabaseHelper::TryUnlockHeroWithCoinResult;
    switch (GameDatabaseHelper::TryUnlockHeroWithCoin(id)) {
        case R::Success: succeeded(); return;
        case R::InsufficientCoin: ShowToast("Toast_NotItemt_Coin"); return;
        default: return;
    }
}

// Updates the first roster popup that is active and enabled, then stops. With none open, nothing
// happens.
void OutGameHeroDetailPopup::TryRefreshHeroMainListVisuals() {
    for (OutGameHeroMainPopup* roster : engine::World::FindObjectsByType<OutGameHeroMainPopup>(false)) {
        if (!roster->isActiveAndEnabled()) continue;
        roster->RefreshHeroListAndPartyVisuals();
        return;
    }
}

void OutGameHeroDetailPopup::PlaySuccessSound() {
    if (!_successSound) return;
    if (DRUV_System::SoundManager* sound = DRUV_System::SoundManager::FindActive()) sound->PlayUISFX(_successSound);
}

// Reads the soul level again because the unlock may have changed it. The container does nothing if
// the level is 0 or has no milestone slot.
void OutGameHeroDetailPopup::PlayEnhanceSlotShowForCurrentSoulLevel() {
    if (auto* milestones = _enhanceSlotContainer.get())
        milestones->PlayShowForMilestoneLevel(GameDatabaseHelper::GetHeroSoulLevelForList(_heroStringId));
}

// As in Awake, the binder may swap the drawer, so the field takes over the pointer it leaves
// behind.
void OutGameHeroDetailPopup::ApplyHeroPortrait(const HeroData* hero) {
    SpriteSequenceDrawer* drawer = _heroSequenceDrawer.get();
    OutGameHeroIdlePortraitBinder::Apply(hero, _heroIconImage.get(), drawer, true);
    _heroSequenceDrawer = drawer;
}

void OutGameHeroDetailPopup::ClearHeroPortrait() { OutGameHeroIdlePortraitBinder::Clear(_heroSequenceDrawer.get(), _heroIconImage.get()); }

}  // namespace Game::OutGame::Popups
