/*
 * Runs the lobby shop screen: it shows coin and gem offers from the purchase table, sells hero and
 * relic random pulls, and adds the results to the player's data. The first successful Open loads
 * the tables, builds the draw pools and wires slots and buttons; later openings refresh what is
 * shown. A tap passes a check of the daily count or the balance, then comes the charge or count,
 * the grant, the reward popup and a refresh. A one-second repeating call keeps slots and ad labels
 * current. Coin and gem share code through a coin flag, heroes and relics through a hero flag.
 */
#include "game/outgame/shop/OutGameShopMainPopup.h"

#include <algorithm>
#include <string_view>

#include "engine/core/DelayedCall.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/core/GlobalRandom.h"
#include "engine/core/Log.h"
#include "engine/core/StringUtil.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/data/BaseTextFont.h"
#include "game/data/CommonPreset.h"
#include "game/data/DLocalization.h"
#include "game/data/GameDataManager.h"
#include "game/data/HeroData.h"
#include "game/data/RelicData.h"
#include "game/data/TableDataCenter.h"
#include "game/data/Utility.h"
#include "game/outgame/shop/ShopDailyCounter.h"
#include "game/outgame/shop/ShopSlot.h"
#include "game/player/GameDatabaseHelper.h"
#include "game/uikit/PopupManager.h"
#include "game/uikit/Reward_Popup.h"
#include "game/uikit/SoundManager.h"
#include "game/uikit/UIButton.h"
#include "game/uikit/UIRectTransformUtil.h"
#include "game/uikit/ReadableTextColor.h"

namespace Game::OutGame::Popups {

using DRUV_Data::CommonPreset;
using DRUV_table::Data::HeroData;
using DRUV_table::Data::PurchaseTable;
using DRUV_table::Data::RelicData;
using DRUV_table::Locale::DLocalization;
using Tavek_Data::GameDatabaseHelper;

namespace {

constexpr const char* RewardTitleKey = "Shop_Successful";

// The hex string is compared by its characters, not by its address, so any string equal to
// ShopSlot::ColorShort takes the adjusted shade.
void SetButtonLabelColor(DRUV_UI::UIButton* button, const char* hex) {
    if (!button || !button->textButton) return;
    engine::Text* text = button->textButton->GetText();
    if (!text) return;
    const engine::Color color = CommonPreset::HexToColor(hex);
    // The short-of-money colour in a shade that reads on the button's face.
    text->color = std::string_view(hex) == ShopSlot::ColorShort
                      ? DRUV_UI::ReadableTextColor::On(color, DRUV_UI::ReadableTextColor::FaceOf(button, engine::Color::Black()))
                      : color;
}

}  // namespace

OutGameShopMainPopup::OutGameShopMainPopup() {
    _coinPaidRowsBuffer.reserve(16);
    _gemPaidRowsBuffer.reserve(16);
    _heroGachaPool.reserve(32);
    _relicGachaPool.reserve(32);
}

// Defined here because the header only forward-declares TableDataCenter, and destroying the
// unique_ptr member needs the complete type included above.
OutGameShopMainPopup::~OutGameShopMainPopup() = default;

void OutGameShopMainPopup::Awake() {
    UIPopupBase::Awake();
    if (engine::GameObject* panel = _tooltipPanel.get()) {
        panel->SetActive(false);
        // The panel appears while a finger is held on a help button. With raycastTarget off it
        // takes no pointer hits, so it can't slip under the finger and set off the PointerExit
        // that hides it. The true argument includes inactive objects, which matters because the
        // panel was switched off just before.
        for (engine::Graphic* graphic : panel->GetComponentsInChildren<engine::Graphic>(true)) graphic->raycastTarget = false;
    }
}

void OutGameShopMainPopup::OnEnable() {
    UIPopupBase::OnEnable();
    // Until an Open has succeeded this returns at once. On later enablings it restarts the
    // schedule that OnDisable cancelled.
    StartTimerUpdates();
}

void OutGameShopMainPopup::OnDisable() {
    CancelInvoke();
    _timerScheduled = false;
    UIPopupBase::OnDisable();
}

void OutGameShopMainPopup::SetRandomIndexSource(RandomIndexSource source) { _randomIndex = std::move(source); }

// ---- opening and set-up ----

void OutGameShopMainPopup::Open(std::function<void()> onClosed) {
    UIPopupBase::Open(std::move(onClosed));
    HideTooltip();
    // After the first opening the tables and handlers are in place, so the slots and pull buttons
    // are only read again. StartTimerUpdates must stay below both branches, as it refuses to run
    // until _initialized is set.
    if (_initialized) {
        UpdateCoinFreeAdsSlotVisibility();
        UpdateGemFreeAdsSlotVisibility();
        UpdateHeroGachaUi();
        UpdateRelicGachaUi();
        UpdateGemPurchaseUi();
        UpdateAllSlots();
    } else {
        TryInitialize();
    }
    StartTimerUpdates();
}

// One-time set-up whose order matters: the manager must be ready before BuildGachaPools reads
// heroes and relics from it, and the tables must be loaded before slots and buttons look up their
// rows. _initialized is set last, so a missing GameDataManager leaves it false and the next Open
// tries again.
void OutGameShopMainPopup::TryInitialize() {
    if (_initialized) return;
    Game::GameDataManager* data = Game::GameDataManager::Instance();
    if (!data) {
        engine::Log::Error("[OutGameShopMainPopup] GameDataManager.Instance가 null입니다.");
        return;
    }
    data->EnsureInitialized();
    _tableDataCenter = std::make_unique<DRUV_table::DataTable::TableDataCenter>();
    _tableDataCenter->LoadAllTables();
    BuildGachaPools();
    WireButton(_noticeButton.get(), [this] { OnClickNotice(); }, this);
    SetupGachaButtons();
    SetupCoinPurchaseSlots();
    SetupGemPurchaseSlots();
    UpdateHeroGachaUi();
    UpdateRelicGachaUi();
    _initialized = true;
}

OutGameShopMainPopup::Row OutGameShopMainPopup::FindRow(const char* stringId) const {
    return _tableDataCenter ? _tableDataCenter->GetByStringId<PurchaseTable>(stringId) : nullptr;
}

// A null row compares as equal to everything, which is not a consistent order for sorting, so
// CollectCoinGemPaidRows drops nulls first.
bool OutGameShopMainPopup::ComparePurchaseById(const Row& a, const Row& b) {
    if (!a || !b) return false;
    return a->Id < b->Id;
}

// Collects the offers that have a price, lowest Id first; Free and Ads rows have fixed slots of
// their own. Clearing first keeps a repeated set-up from listing a row twice, and without a table
// the buffer ends up empty.
void OutGameShopMainPopup::CollectCoinGemPaidRows(const char* rewardItemId, std::vector<Row>& buffer) const {
    buffer.clear();
    const auto* table = _tableDataCenter ? _tableDataCenter->GetTable<PurchaseTable>() : nullptr;
    if (!table) return;
    for (const auto& row : table->Rows())
        if (row && row->RewardItemId == rewardItemId && row->CostType != "Free" && row->CostType != "Ads") buffer.push_back(row);
    std::stable_sort(buffer.begin(), buffer.end(), ComparePurchaseById);
}

// Gives slots their rows by position: index 0 is the free offer, 1 the ad offer, and from 2 on the
// paid rows in Id order. With four slots and three paid rows, slot 2 gets buffer[0], slot 3 gets
// buffer[1], and the third row is not shown.
void OutGameShopMainPopup::SetupSection(bool coin) {
    if (!_tableDataCenter || !_tableDataCenter->GetTable<PurchaseTable>()) return;
    Row& freeRow = coin ? _coinFreePurchaseData : _gemFreePurchaseData;
    Row& adsRow = coin ? _coinAdsPurchaseData : _gemAdsPurchaseData;
    freeRow = FindRow(coin ? PurchaseCoinFree : PurchaseGemFree);
    adsRow = FindRow(coin ? PurchaseCoinAds : PurchaseGemAds);
    std::vector<Row>& buffer = coin ? _coinPaidRowsBuffer : _gemPaidRowsBuffer;
    CollectCoinGemPaidRows(coin ? "Coin" : "Gem", buffer);
    const auto& slots = coin ? _coinPurchaseSlots : _gemPurchaseSlots;
    const engine::Ref<OutGameShopMainPopup> self(this);
    ShopSlot::ClickHandler handler = [self, coin](ShopSlot* slot, const Row& row) {
        OutGameShopMainPopup* popup = self.get();
        if (!popup) return;
        if (coin) popup->OnCoinPurchaseClick(slot, row);
        else popup->OnGemPurchaseClick(slot, row);
    };
    for (size_t i = 0; i < slots.size(); ++i) {
        ShopSlot* slot = slots[i].get();
        if (!slot) continue;
        Row row;
        // The first two branches take 0 and 1, so i - 2 in the last one can't wrap round as an
        // unsigned value.
        if (i == 0) row = freeRow;
        else if (i == 1) row = adsRow;
        else if (i - 2 < buffer.size()) row = buffer[i - 2];
        if (row) slot->Initialize(row, handler);
    }
    UpdateFreeAdsSlotVisibility(coin);
    if (!coin) UpdateGemPurchaseUi();
}

// Slots 0 and 1 are shown in turn: the free offer while the free row's AdChance is not used up,
// the ad offer afterwards. With AdChance 1, a count of 0 shows the free slot and a count of 1
// swaps to the ad slot. If a row or a slot position is missing, both keep their present state.
void OutGameShopMainPopup::UpdateFreeAdsSlotVisibility(bool coin) {
    const auto& slots = coin ? _coinPurchaseSlots : _gemPurchaseSlots;
    const Row& freeRow = coin ? _coinFreePurchaseData : _gemFreePurchaseData;
    const Row& adsRow = coin ? _coinAdsPurchaseData : _gemAdsPurchaseData;
    if (slots.size() <= 1 || !freeRow || !adsRow) return;
    const int32_t count = ReadShopDailyCount(coin ? "Coin" : "Gem", "Free", false);
    const bool freeLeft = count < freeRow->AdChance;
    if (ShopSlot* slot = slots[0].get()) slot->gameObject()->SetActive(freeLeft);
    if (ShopSlot* slot = slots[1].get()) slot->gameObject()->SetActive(!freeLeft);
}

void OutGameShopMainPopup::UpdateGemPurchaseUi() {
    ReadShopDailyCount("Gem", "Ads", true);
    for (const auto& slot : _gemPurchaseSlots)
        if (slot) slot->UpdateUI();
}

void OutGameShopMainPopup::UpdateAllSlots() {
    for (const auto& slot : _coinPurchaseSlots)
        if (slot) slot->UpdateUI();
    for (const auto& slot : _gemPurchaseSlots)
        if (slot) slot->UpdateUI();
}

// Called after a balance changes, because one purchase can make prices elsewhere affordable or too
// high. The slots only recolour their cost; the pull buttons are refreshed in full.
void OutGameShopMainPopup::UpdateAllSlotsCostColor() {
    for (const auto& slot : _coinPurchaseSlots)
        if (slot) slot->UpdateCostColor();
    for (const auto& slot : _gemPurchaseSlots)
        if (slot) slot->UpdateCostColor();
    UpdateHeroGachaUi();
    UpdateRelicGachaUi();
}

// ---- timer ----

void OutGameShopMainPopup::StartTimerUpdates() {
    if (!_initialized) return;
    // OnEnable and Open can both come here. Cancelling first leaves one repeating call instead of
    // two side by side. The first tick has no delay, then one follows every second.
    CancelInvoke();
    const engine::Ref<OutGameShopMainPopup> self(this);
    InvokeRepeating(
        [self] {
            if (OutGameShopMainPopup* popup = self.get()) popup->UpdateTimerIfNeeded();
        },
        0.0f, 1.0f);
    _timerScheduled = true;
}

void OutGameShopMainPopup::UpdateTimerIfNeeded() {
    // The pull buttons are redrawn only while their flag is set, and that flag is written when
    // their ad label is built. The slots are refreshed on each tick, so a changed daily count
    // shows without a tap.
    if (_needsHeroGachaTimerUpdate) UpdateHeroGachaUi();
    if (_needsRelicGachaTimerUpdate) UpdateRelicGachaUi();
    UpdateGemPurchaseSlotsTimer();
    UpdateCoinPurchaseSlotsTimer();
}

void OutGameShopMainPopup::UpdateCoinPurchaseSlotsTimer() {
    UpdateCoinFreeAdsSlotVisibility();
    for (const auto& slot : _coinPurchaseSlots)
        if (slot) slot->UpdateUIWithTimer();
}

void OutGameShopMainPopup::UpdateGemPurchaseSlotsTimer() {
    UpdateGemFreeAdsSlotVisibility();
    for (const auto& slot : _gemPurchaseSlots)
        if (slot) slot->UpdateUIWithTimer();
}

// ---- taps ----

void OutGameShopMainPopup::ShowToast(const std::string& key) const {
    if (DRUV_UI::PopupManager* popups = DRUV_UI::PopupManager::Instance())
        popups->ShowToast(key, "", 1.0f, true);
}

// The balance is checked before anything is taken, and a shortage shows its toast here, so callers
// just stop on false. A balance equal to the price is enough: 80 gems against a cost of 80 leaves
// 0.
bool OutGameShopMainPopup::TryConsumeGem(int32_t cost) {
    if (GameDatabaseHelper::GetGem() < cost) {
        ShowToast("Toast_NotItemt_Gem");
        return false;
    }
    GameDatabaseHelper::AddGem(-cost);
    return true;
}

bool OutGameShopMainPopup::TryConsumeCoin(int32_t cost) {
    if (GameDatabaseHelper::GetCoin() < cost) {
        ShowToast("Toast_NotItemt_Coin");
        return false;
    }
    GameDatabaseHelper::AddCoin(-cost);
    return true;
}

// Handles offers limited by a daily count instead of a price. With AdChance 3, counts 0, 1 and 2
// pass and 3 gives the toast. The use is counted before the refresh, so the labels and the swap of
// free and ad slots read the new count.
void OutGameShopMainPopup::OnFreeOrAdPurchase(const Row& row, bool coin) {
    const char* reward = coin ? "Coin" : "Gem";
    const bool free = row->CostType == "Free";
    const int32_t count = ReadShopDailyCount(reward, row->CostType, false);
    if (count >= row->AdChance) {
        ShowToast("Toast_Warning_DailyChance");
        return;
    }
    CountShopDailyUse(reward, row->CostType);
    if (coin) GameDatabaseHelper::AddCoin(row->RewardItemValue);
    else GameDatabaseHelper::AddGem(row->RewardItemValue);
    ShowRewardPopup(row->SpriteAtlas, row->IconPath, row->RewardItemValue);
    if (free) UpdateFreeAdsSlotVisibility(coin);
    else if (coin) UpdateCoinPurchaseSlotsTimer();
    else UpdateGemPurchaseUi();
    UpdateAllSlotsCostColor();
}

// The click handlers let only Gem and Coin cost types through, so anything but Gem is paid in
// coins here. A row costing 50 gems for 1000 coins takes the 50 first, then adds the 1000; if the
// gems fall short, nothing is granted.
void OutGameShopMainPopup::OnPricedPurchase(const Row& row) {
    const bool paid = row->CostType == "Gem" ? TryConsumeGem(row->Cost) : TryConsumeCoin(row->Cost);
    if (!paid) return;
    if (row->RewardItemId == "Gem") GameDatabaseHelper::AddGem(row->RewardItemValue);
    else GameDatabaseHelper::AddCoin(row->RewardItemValue);
    ShowRewardPopup(row->SpriteAtlas, row->IconPath, row->RewardItemValue);
    UpdateAllSlotsCostColor();
}

void OutGameShopMainPopup::OnCoinPurchaseClick(ShopSlot*, const Row& row) {
    if (!row) return;
    if (row->CostType == "Free" || row->CostType == "Ads") OnFreeOrAdPurchase(row, true);
    else if (row->CostType == "Gem" || row->CostType == "Coin") OnPricedPurchase(row);
}

void OutGameShopMainPopup::OnGemPurchaseClick(ShopSlot*, const Row& row) {
    if (!row) return;
    if (row->CostType == "Free" || row->CostType == "Ads") OnFreeOrAdPurchase(row, false);
    else if (row->CostType == "Gem" || row->CostType == "Coin") OnPricedPurchase(row);
}

// Only reports a reward that is already in the balance, so an early return loses nothing but the
// display.
void OutGameShopMainPopup::ShowRewardPopup(const std::string& atlas, const std::string& sprite, int32_t count) {
    DRUV_UI::PopupManager* popups = DRUV_UI::PopupManager::Instance();
    if (!popups) return;
    auto* reward = popups->OpenPopup<DRUV_UI::Reward_Popup>(
        DRUV_UI::Reward_Popup::PopupName, CommonPreset::Format(DRUV_UI::PopupManager::PathPopup, DRUV_UI::Reward_Popup::PopupName));
    if (!reward) return;
    reward->SetTitle(RewardTitleKey);
    reward->SetSingleReward(atlas, sprite, count);
}

// Clears the button's earlier listeners, so wiring it again leaves one handler and a tap acts
// once. Any further listener must be added after this call.
void OutGameShopMainPopup::WireButton(DRUV_UI::UIButton* button, std::function<void()> handler, const engine::Object* owner) {
    if (!button || !handler) return;
    button->onClick.Clear();
    button->onClick.Add(owner, std::move(handler));
}

void OutGameShopMainPopup::PlayButtonClickSound() {
    if (_buttonClickSound) TryPlaySfx(_buttonClickSound);
}

void OutGameShopMainPopup::OnClickNotice() {
    PlayButtonClickSound();
    if (DRUV_UI::PopupManager* popups = DRUV_UI::PopupManager::Instance())
        popups->OpenPopup<CommonNoticePopup>(NoticePopupKey, CommonPreset::Format(DRUV_UI::PopupManager::PathPopup, NoticePopupKey));
}

// ---- random pulls ----

void OutGameShopMainPopup::BuildGachaPools() {
    // Both pools are rebuilt from nothing, so a second call doesn't add ids twice. Without a
    // manager they stay empty and the pick methods return an empty id.
    _heroGachaPool.clear();
    _relicGachaPool.clear();
    Game::GameDataManager* data = Game::GameDataManager::Instance();
    if (!data) return;
    for (const auto& hero : data->GetAllData<HeroData>())
        if (hero && !engine::StringUtil::IsNullOrWhiteSpace(hero->StringId)) _heroGachaPool.push_back(engine::StringUtil::Trim(hero->StringId));
    // Only level 1 rows count and repeated ids are dropped, so each relic id has one entry and the
    // same chance. Trimming comes before the search; otherwise " R1" and "R1" would be two relics.
    for (const auto& relic : data->GetAllData<RelicData>()) {
        if (!relic || relic->Level != 1 || engine::StringUtil::IsNullOrWhiteSpace(relic->StringId)) continue;
        std::string id = engine::StringUtil::Trim(relic->StringId);
        if (std::find(_relicGachaPool.begin(), _relicGachaPool.end(), id) == _relicGachaPool.end()) _relicGachaPool.push_back(std::move(id));
    }
}

void OutGameShopMainPopup::SetupGachaButtons() {
    WireButton(_heroGachaAdButton.get(), [this] { OnClickHeroGachaAd(); }, this);
    WireButton(_heroGachaSingleButton.get(), [this] { OnClickHeroGachaSingle(); }, this);
    WireButton(_heroGachaTenButton.get(), [this] { OnClickHeroGachaTen(); }, this);
    WireButton(_relicGachaAdButton.get(), [this] { OnClickRelicGachaAd(); }, this);
    WireButton(_relicGachaSingleButton.get(), [this] { OnClickRelicGachaSingle(); }, this);
    WireButton(_relicGachaTenButton.get(), [this] { OnClickRelicGachaTen(); }, this);
    SetupTooltipButton(_heroGachaTooltipButton.get(), TooltipKeyHeroGacha);
    SetupTooltipButton(_relicGachaTooltipButton.get(), TooltipKeyRelicGacha);
}

// Shows the tooltip while the button is held; PointerExit closes it as well as PointerUp, so
// sliding off the button also hides it. Old triggers are cleared so that a second set-up doesn't
// double them. The lambda copies the key, because the parameter is a reference that may be gone by
// the time of the press.
void OutGameShopMainPopup::SetupTooltipButton(DRUV_UI::UIButton* button, const std::string& key) {
    if (!button || !_tooltipPanel || !_tooltipText || key.empty()) return;
    engine::GameObject* object = button->gameObject();
    auto* trigger = object->GetComponent<engine::EventTrigger>();
    if (!trigger) trigger = object->AddComponent<engine::EventTrigger>();
    trigger->triggers.clear();
    const engine::Ref<OutGameShopMainPopup> self(this);
    const engine::Ref<engine::RectTransform> target(dynamic_cast<engine::RectTransform*>(object->transform()));
    trigger->triggers.push_back({engine::EventTriggerType::PointerDown, [self, target, key](engine::PointerEventData&) {
                                     if (OutGameShopMainPopup* popup = self.get()) popup->ShowTooltipAbove(target.get(), key);
                                 }});
    for (auto type : {engine::EventTriggerType::PointerUp, engine::EventTriggerType::PointerExit})
        trigger->triggers.push_back({type, [self](engine::PointerEventData&) {
                                         if (OutGameShopMainPopup* popup = self.get()) popup->HideTooltip();
                                     }});
}

void OutGameShopMainPopup::ShowTooltipAbove(engine::RectTransform* targetRect, const std::string& key) {
    engine::GameObject* panel = _tooltipPanel.get();
    auto* text = _tooltipText.get();
    if (!panel || !text || !targetRect || key.empty()) return;
    if (_tooltipSound) {
        if (auto* sound = DRUV_System::SoundManager::Instance()) sound->PlayUISFX(_tooltipSound);
    }
    text->SetText(key);
    panel->SetActive(true);
    if (auto* rect = dynamic_cast<engine::RectTransform*>(panel->transform()))
        DRUV_UI::UIRectTransformUtil::PositionAboveYOnly(rect, targetRect, _tooltipGap);
}

void OutGameShopMainPopup::HideTooltip() {
    if (engine::GameObject* panel = _tooltipPanel.get()) panel->SetActive(false);
}

void OutGameShopMainPopup::RefreshShopButtonLabelFont(DRUV_UI::UIButton* button) {
    if (button && button->textButton) button->textButton->SetFont(DLocalization::CurrentLanguage());
}

// The cover goes on when no use is left: 2 of 3 leaves the button open, 3 of 3 covers it, and so
// does a maximum of 0 or less. needsTimerUpdate is the popup's own flag, passed on by reference so
// that the label helper can tell the one-second tick whether to come back.
void OutGameShopMainPopup::SetGachaAdCountOnButton(DRUV_UI::UIButton* button, int32_t used, int32_t max, bool& needsTimerUpdate) {
    if (!button) return;
    button->SetCover(max <= 0 || used >= max);
    const std::string label = DRUV_System::Utility::GetAdCountOrTimerString(used, max, needsTimerUpdate);
    if (button->textButton) button->textButton->SetDisplayText(label);
    SetButtonLabelColor(button, ShopSlot::ColorNormal);
    RefreshShopButtonLabelFont(button);
}

// A price above the balance only changes the label's colour; the tap still goes through and gets
// its toast from TryConsumeGem. At a cost of 100, 99 gems give ColorShort and 100 give
// ColorNormal.
void OutGameShopMainPopup::SetGachaGemCostOnButton(DRUV_UI::UIButton* button, int32_t cost) {
    if (!button) return;
    if (button->textButton) button->textButton->SetDisplayText(std::to_string(cost));
    SetButtonLabelColor(button, GameDatabaseHelper::GetGem() < cost ? ShopSlot::ColorShort : ShopSlot::ColorNormal);
    RefreshShopButtonLabelFont(button);
}

void OutGameShopMainPopup::UpdateHeroGachaUi() { UpdateGachaKindUi(true); }
void OutGameShopMainPopup::UpdateRelicGachaUi() { UpdateGachaKindUi(false); }

// Each row is looked up on its own, so a missing one leaves just its button unrefreshed. The
// choice between the two timer flags yields the member itself, not a copy, so UpdateTimerIfNeeded
// sees what is written through it.
void OutGameShopMainPopup::UpdateGachaKindUi(bool hero) {
    const int32_t used = ReadShopDailyCount(hero ? ShopDailyCounter::HeroGachaAd : ShopDailyCounter::RelicGachaAd, true);
    if (const Row ad = FindRow(hero ? PurchaseHeroAd : PurchaseRelicAd))
        SetGachaAdCountOnButton((hero ? _heroGachaAdButton : _relicGachaAdButton).get(), used, ad->AdChance,
                                hero ? _needsHeroGachaTimerUpdate : _needsRelicGachaTimerUpdate);
    if (const Row single = FindRow(hero ? PurchaseHeroSingleGem : PurchaseRelicSingleGem))
        SetGachaGemCostOnButton((hero ? _heroGachaSingleButton : _relicGachaSingleButton).get(), single->Cost);
    if (const Row ten = FindRow(hero ? PurchaseHeroTenGem : PurchaseRelicTenGem))
        SetGachaGemCostOnButton((hero ? _heroGachaTenButton : _relicGachaTenButton).get(), ten->Cost);
}

// The limit must be checked here, because GiveGachaReward counts an ad pull but doesn't refuse
// one. If the database can't be loaded, the daily-limit toast is shown and nothing is drawn.
void OutGameShopMainPopup::OnClickHeroGachaAd() {
    const Row row = FindRow(PurchaseHeroAd);
    if (!row) {
        engine::Log::Error("[OutGameShopMainPopup] Hero_01 PurchaseTable이 없습니다.");
        return;
    }
    const auto db = GameDatabaseHelper::Load();
    if (db && db->Progress.DailyHeroGachaAdCount < row->AdChance) GiveHeroGachaReward(row, true);
    else ShowToast("Toast_Warning_DailyChance");
}

void OutGameShopMainPopup::OnClickRelicGachaAd() {
    const Row row = FindRow(PurchaseRelicAd);
    if (!row) {
        engine::Log::Error("[OutGameShopMainPopup] Relic_01 PurchaseTable이 없습니다.");
        return;
    }
    const auto db = GameDatabaseHelper::Load();
    if (db && db->Progress.DailyRelicGachaAdCount < row->AdChance) GiveRelicGachaReward(row, true);
    else ShowToast("Toast_Warning_DailyChance");
}

// The price is taken before the draw, and a failed charge ends the tap. GiveGachaReward redraws
// only the kind that was pulled, so the wider refresh recolours the offers and the other kind's
// buttons.
void OutGameShopMainPopup::OnGemGacha(const char* stringId, bool hero) {
    const Row row = FindRow(stringId);
    if (!row) {
        engine::Log::Error(std::string("[OutGameShopMainPopup] ") + stringId + " PurchaseTable이 없습니다.");
        return;
    }
    if (!TryConsumeGem(row->Cost)) return;
    GiveGachaReward(row, false, hero);
    UpdateAllSlotsCostColor();
}

void OutGameShopMainPopup::GiveHeroGachaReward(const Row& row, bool isAdReward) { GiveGachaReward(row, isAdReward, true); }
void OutGameShopMainPopup::GiveRelicGachaReward(const Row& row, bool isAdReward) { GiveGachaReward(row, isAdReward, false); }

// Draws RewardItemValue times, but at least once: 10 gives ten draws, while 1, 0 or a negative
// value gives one. A drawn id gets its shard at once, and the tally merges repeats for the popup,
// so A, B, A becomes A with 2 and B with 1. Callers must already have checked the limit or taken
// the price.
void OutGameShopMainPopup::GiveGachaReward(const Row& row, bool isAdReward, bool hero) {
    if (!row) return;
    const int32_t n = row->RewardItemValue >= 2 ? row->RewardItemValue : 1;
    GachaTally tally;
    tally.reserve(8);
    for (int32_t i = 0; i < n; ++i) {
        const std::string id = hero ? PickRandomHeroStringId() : PickRandomRelicStringId();
        if (id.empty()) continue;
        if (hero) GameDatabaseHelper::AddHeroOwnedShards(id, 1);
        else GameDatabaseHelper::AddRelicOwnedShards(id, 1);
        auto it = std::find_if(tally.begin(), tally.end(), [&id](const auto& entry) { return entry.first == id; });
        if (it == tally.end()) tally.emplace_back(id, 1);
        else ++it->second;
    }
    if (isAdReward) CountShopDailyUse(hero ? ShopDailyCounter::HeroGachaAd : ShopDailyCounter::RelicGachaAd);
    UpdateGachaKindUi(hero);
    ShowGachaRewardPopup(tally, hero);
}

// Returns an empty string for an empty pool or an index outside it, and GiveGachaReward skips that
// draw. The bounds test is needed because a replaced source may return any number.
std::string OutGameShopMainPopup::PickRandomHeroStringId() {
    if (_heroGachaPool.empty()) return "";
    const int32_t size = static_cast<int32_t>(_heroGachaPool.size());
    const int32_t index = _randomIndex ? _randomIndex(size) : engine::GlobalRandom::Range(0, size);
    return index >= 0 && index < size ? _heroGachaPool[static_cast<size_t>(index)] : "";
}

std::string OutGameShopMainPopup::PickRandomRelicStringId() {
    if (_relicGachaPool.empty()) return "";
    const int32_t size = static_cast<int32_t>(_relicGachaPool.size());
    const int32_t index = _randomIndex ? _randomIndex(size) : engine::GlobalRandom::Range(0, size);
    return index >= 0 && index < size ? _relicGachaPool[static_cast<size_t>(index)] : "";
}

// The shards have been added by now, so this only displays them. An id without both an atlas and
// an icon gets no entry in the popup.
void OutGameShopMainPopup::ShowGachaRewardPopup(const GachaTally& rewards, bool isHero) {
    DRUV_UI::PopupManager* popups = DRUV_UI::PopupManager::Instance();
    if (!popups || rewards.empty()) return;
    auto* reward = popups->OpenPopup<DRUV_UI::Reward_Popup>(
        DRUV_UI::Reward_Popup::PopupName, CommonPreset::Format(DRUV_UI::PopupManager::PathPopup, DRUV_UI::Reward_Popup::PopupName));
    if (!reward) return;
    reward->SetTitle(RewardTitleKey);
    reward->ClearRewards();
    Game::GameDataManager* data = Game::GameDataManager::Instance();
    for (const auto& [id, count] : rewards) {
        if (count <= 0) continue;
        std::string atlas, icon;
        if (isHero) {
            if (const auto hero = data ? data->GetDataByStringId<HeroData>(id) : nullptr) {
                atlas = hero->SpriteAtlas;
                icon = hero->IconPath;
            }
        } else {
            // The pool was built from level 1 rows, so the picture comes from level 1 as well.
            DRUV_table::Data::RowPtr<RelicData> relic;
            if (GameDatabaseHelper::TryGetRelicTableRow(id, 1, relic) && relic) {
                atlas = relic->SpriteAtlas;
                icon = relic->IconPath;
            }
        }
        if (!atlas.empty() && !icon.empty()) reward->AddReward(atlas, icon, count);
    }
}

}  // namespace Game::OutGame::Popups
