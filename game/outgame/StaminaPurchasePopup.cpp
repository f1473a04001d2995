/*
 * Offers stamina through a daily-limited ad row and a gem-priced row of PurchaseTable. Each click
 * handler checks its own limit or price, then joins the shared path in GiveStaminaReward, which
 * credits the stamina, redraws the popup and shows the reward. Update repeats the redraw on a
 * timer while _needsTimerUpdate is set. Rows are looked up again at each use, and a method that
 * finds no data manager or row gives up quietly.
 */
#include "game/outgame/StaminaPurchasePopup.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/render/SpriteAtlas.h"
#include "game/data/BaseTextFont.h"
#include "game/data/CommonPreset.h"
#include "game/data/DLocalization.h"
#include "game/data/GameDataManager.h"
#include "game/data/ResourcePathTable.h"
#include "game/data/Utility.h"
#include "game/outgame/shop/ShopDailyCounter.h"
#include "game/player/GameDatabaseHelper.h"
#include "game/uikit/PopupManager.h"
#include "game/uikit/Reward_Popup.h"
#include "game/uikit/UIAtlasUtil.h"
#include "game/uikit/UIButton.h"

namespace Game::OutGame {

using DRUV_Data::CommonPreset;
using DRUV_table::Data::PurchaseTable;
using DRUV_table::Locale::DLocalization;
using Tavek_Data::GameDatabaseHelper;

namespace {
constexpr const char* AmountKey = "ItemName_Energy_rate";
}

StaminaPurchasePopup::Row StaminaPurchasePopup::FindRow(const char* stringId) {
    Game::GameDataManager* data = Game::GameDataManager::Instance();
    return data ? data->GetDataByStringId<PurchaseTable>(stringId) : nullptr;
}

void StaminaPurchasePopup::Open(std::function<void()> onClosed) {
    const engine::Ref<StaminaPurchasePopup> self(this);
    // The caller's callback runs before the popup destroys itself. It may already have removed the
    // popup, which is why the popup is looked up again through the Ref.
    UIPopupBase::Open([self, onClosed = std::move(onClosed)] {
        if (onClosed) onClosed();
        if (StaminaPurchasePopup* popup = self.get()) popup->OnHideAnimationEnd();
    });
}

void StaminaPurchasePopup::OnHideAnimationEnd() { engine::Destroy(gameObject()); }

void StaminaPurchasePopup::Start() {
    InitializeButtons();
    UpdateUI();
}

void StaminaPurchasePopup::InitializeButtons() {
    if (auto* button = _adPurchaseButton.get()) button->onClick.Add(this, [this] { OnAdPurchaseClick(); });
    if (auto* button = _gemPurchaseButton.get()) button->onClick.Add(this, [this] { OnGemPurchaseClick(); });
}

void StaminaPurchasePopup::Update() {
    if (!_needsTimerUpdate) return;
    const double now = engine::Time::time();
    // With the default interval of 1 second, a redraw at 12.0 makes the frame at 12.6 return early
    // and the one at 13.0 redraw again.
    if (now - _timerLastUpdate < _timerUpdateInterval) return;
    UpdateUI();
    _timerLastUpdate = now;
}

void StaminaPurchasePopup::UpdateUI() {
    if (!Game::GameDataManager::Instance()) return;
    const std::string language = DLocalization::CurrentLanguage();
    // The two offers are filled independently: a missing row leaves its half of the popup as it
    // was.
    if (const Row ad = FindRow(AdRowId)) {
        const int32_t used = ReadShopDailyCount(ShopDailyCounter::StaminaAd, true);
        if (DRUV_UI::UIButton* button = _adPurchaseButton.get(); button && button->textButton) {
            // This is the one place in the class where the flag can change, so Update's polling
            // depends on this call being reached.
            button->textButton->SetDisplayText(DRUV_System::Utility::GetAdCountOrTimerString(used, ad->AdChance, _needsTimerUpdate));
            button->textButton->SetFont(language);
        }
        UpdateRewardIcon(_adRewardIcon.get(), ad);
        if (auto* text = _adRewardText.get()) text->SetDynamicText(AmountKey, ad->RewardItemValue);
    }
    if (const Row gem = FindRow(GemRowId)) {
        if (DRUV_UI::UIButton* button = _gemPurchaseButton.get(); button && button->textButton) {
            button->textButton->SetDisplayText(std::to_string(gem->Cost));
            button->textButton->SetFont(language);
        }
        UpdateRewardIcon(_gemRewardIcon.get(), gem);
        if (auto* text = _gemRewardText.get()) text->SetDynamicText(AmountKey, gem->RewardItemValue);
    }
}

void StaminaPurchasePopup::UpdateRewardIcon(engine::Image* image, const Row& row) {
    // An incomplete row keeps the icon that is already shown.
    if (!image || !row || row->SpriteAtlas.empty() || row->IconPath.empty()) return;
    const auto atlas = engine::SpriteAtlas::Load(CommonPreset::Format("SpriteAtlas/{0}", row->SpriteAtlas));
    if (atlas) DRUV_UI::UIAtlasUtil::SetImageFromAtlas(image, atlas, row->IconPath);
}

void StaminaPurchasePopup::ShowToast(const char* key) const {
    if (DRUV_UI::PopupManager* popups = DRUV_UI::PopupManager::Instance())
        popups->ShowToast(key, "", 1.0f, true);
}

void StaminaPurchasePopup::OnAdPurchaseClick() {
    if (!Game::GameDataManager::Instance()) return;
    const Row row = FindRow(AdRowId);
    if (!row) return;
    // The count is read again at the press, since the label may be out of date. With an AdChance
    // of 3, a count of 2 grants the reward, while a count of 3 shows the toast and redraws the
    // label.
    if (ReadShopDailyCount(ShopDailyCounter::StaminaAd, false) < row->AdChance) {
        GiveStaminaReward(row, true);
        return;
    }
    ShowToast("Toast_Warning_DailyChance");
    UpdateUI();
}

void StaminaPurchasePopup::OnGemPurchaseClick() {
    if (!Game::GameDataManager::Instance()) return;
    const Row row = FindRow(GemRowId);
    if (!row) return;
    if (TryConsumeGem(row->Cost)) GiveStaminaReward(row, false);
}

bool StaminaPurchasePopup::TryConsumeGem(int32_t cost) {
    // A balance equal to the cost is enough: 50 gems at a cost of 50 leave 0, while 49 show the
    // toast and take nothing.
    if (GameDatabaseHelper::GetGem() < cost) {
        ShowToast("Toast_NotItemt_Gem");
        return false;
    }
    GameDatabaseHelper::AddGem(-cost);
    return true;
}

// The ad use is counted before UpdateUI so that the redrawn label can include it. The stamina is
// credited first of all, so the player has it even if the reward popup cannot open.
void StaminaPurchasePopup::GiveStaminaReward(const Row& row, bool isAdReward) {
    GameDatabaseHelper::AddStamina(row->RewardItemValue);
    if (isAdReward) CountShopDailyUse(ShopDailyCounter::StaminaAd);
    UpdateUI();
    ShowRewardPopup(row->RewardItemValue);
}

void StaminaPurchasePopup::ShowRewardPopup(int32_t amount) {
    DRUV_UI::PopupManager* popups = DRUV_UI::PopupManager::Instance();
    if (!popups) return;
    auto* reward = popups->OpenPopup<DRUV_UI::Reward_Popup>(
        DRUV_UI::Reward_Popup::PopupName, CommonPreset::Format(DRUV_UI::PopupManager::PathPopup, DRUV_UI::Reward_Popup::PopupName));
    if (!reward) return;
    reward->SetTitle("Common_Claimed");
    // Fallback icon, replaced only when the table row has both names; taking just one could pair a
    // sprite with an atlas that lacks it.
    std::string atlas = "UI_Atlas", sprite = "G_06_Stamina";
    if (Game::GameDataManager* data = Game::GameDataManager::Instance()) {
        const auto row = data->GetDataByStringId<DRUV_table::Data::ResourcePathTable>("Stamina");
        if (row && !row->IconPath.empty() && !row->SpriteAtlas.empty()) {
            atlas = row->SpriteAtlas;
            sprite = row->IconPath;
        }
    }
    // Cleared first so the popup lists just this reward, whatever it held before.
    reward->ClearRewards();
    reward->AddReward(atlas, sprite, amount);
}

}  // namespace Game::OutGame
