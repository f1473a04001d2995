/*
 * Draws one shop slot from its purchase row: name, icon, reward amount, price button, red dot and
 * cover. Initialize stores the row and click handler and draws the slot; later updates redraw from
 * the stored row. Use counts for free and ad rows come from ReadShopDailyCount, which can save a
 * daily reset, so a redraw may write player data. A click only passes the slot and row to the
 * handler; this code neither charges the player nor counts a use.
 */
#include "game/outgame/shop/ShopSlot.h"

#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/data/BaseTextFont.h"
#include "game/data/CommonPreset.h"
#include "game/data/DLocalization.h"
#include "game/data/GameDataManager.h"
#include "game/data/ResourcePathTable.h"
#include "game/data/Utility.h"
#include "game/outgame/shop/ShopDailyCounter.h"
#include "game/player/GameDatabaseHelper.h"
#include "game/uikit/UIAtlasUtil.h"
#include "game/uikit/UIButton.h"
#include "game/uikit/ReadableTextColor.h"

namespace Game::OutGame {

using DRUV_Data::CommonPreset;
using DRUV_table::Data::ResourcePathTable;
using Tavek_Data::GameDatabaseHelper;

namespace {

// The comparison is case-sensitive, so "None" would count as a real value.
bool IsNone(const std::string& value) { return value.empty() || value == "none"; }

std::shared_ptr<engine::SpriteAtlas> LoadAtlas(const std::string& name) {
    return engine::SpriteAtlas::Load(CommonPreset::Format("SpriteAtlas/{0}", name));
}

}  // namespace

void ShopSlot::Initialize(const Row& row, ClickHandler onClick) {
    // A null row leaves the slot's earlier row, handler and button binding as they were.
    if (!row) {
        engine::Log::Error("[ShopSlot] PurchaseTable 데이터가 null입니다.");
        return;
    }
    _purchaseData = row;
    _onPurchaseClick = std::move(onClick);
    if (DRUV_UI::UIButton* button = _purchaseButton.get()) {
        // Clearing first keeps a slot that is initialized again from running the handler twice per
        // click. It also drops listeners that other code added to this button.
        button->onClick.Clear();
        button->onClick.Add(this, [this] { OnPurchaseButtonClicked(); });
    }
    UpdateUI();
}

void ShopSlot::UpdateUI() {
    if (!_purchaseData) return;
    ShowName();
    ShowIcon();
    if (auto* amount = _rewardCountText.get()) amount->SetDisplayText(std::to_string(_purchaseData->RewardItemValue));
    ShowCost();
}

void ShopSlot::UpdateUIWithTimer() {
    UpdateUI();
    // The flag is read after UpdateUI because, for an ad row, that call passes it to
    // GetAdCountOrTimerString by way of ShowCost and ShowAdLabel.
    if (!_purchaseData || _purchaseData->CostType != "Ads" || !_needsAdTimerUpdate) return;
    DRUV_UI::UIButton* button = _purchaseButton.get();
    if (!button || !button->textButton) return;
    ShowAdLabel();
    ShowCoverAndRedDot();
}

void ShopSlot::ShowName() {
    auto* name = _itemNameText.get();
    if (!name) return;
    // SetText takes a localization key, SetDisplayText takes finished text, so a row without a key
    // shows its StringId as it stands.
    if (IsNone(_purchaseData->LocalizationKey)) name->SetDisplayText(_purchaseData->StringId);
    else name->SetText(_purchaseData->LocalizationKey);
}

void ShopSlot::ShowIcon() {
    engine::Image* icon = _itemIconImage.get();
    if (!icon) return;
    if (IsNone(_purchaseData->IconPath)) {
        icon->SetEnabled(false);
        return;
    }
    icon->SetEnabled(true);
    // Without an atlas name the image stays enabled and keeps the sprite it already has; the same
    // happens below when the atlas fails to load.
    if (_purchaseData->SpriteAtlas.empty()) return;
    const auto atlas = LoadAtlas(_purchaseData->SpriteAtlas);
    if (!atlas) {
        engine::Log::Warning("[ShopSlot] 아틀라스를 찾을 수 없습니다: " + _purchaseData->SpriteAtlas);
        return;
    }
    DRUV_UI::UIAtlasUtil::SetImageFromAtlas(icon, atlas, _purchaseData->IconPath);
}

void ShopSlot::SetLabelColor(const char* hex) {
    DRUV_UI::UIButton* button = _purchaseButton.get();
    if (!button || !button->textButton) return;
    engine::Text* text = button->textButton->GetText();
    if (!text) return;
    const engine::Color color = CommonPreset::HexToColor(hex);
    // The short-of-money colour in a shade that reads on the button's face.
    text->color = std::string_view(hex) == ColorShort
                      ? DRUV_UI::ReadableTextColor::On(color, DRUV_UI::ReadableTextColor::FaceOf(button, engine::Color::Black()))
                      : color;
}

void ShopSlot::ShowCost() {
    DRUV_UI::UIButton* button = _purchaseButton.get();
    if (!button) return;
    // ShowCostIcon turns the root on again once it has an icon, so a Free row or an unknown cost
    // type leaves it hidden, even if the slot showed a Gem price before.
    if (auto* root = _costIconRoot.get()) root->SetActive(false);
    const std::string& cost = _purchaseData->CostType;
    auto* label = button->textButton.get();
    if (cost == "Free") {
        if (label) label->SetText("Shop_Free");
        SetLabelColor(ColorNormal);
    } else if (cost == "Gem" || cost == "Coin") {
        const bool gem = cost == "Gem";
        ShowCostIcon(gem ? ResourcePathIdGem : ResourcePathIdCoin);
        if (label) label->SetDisplayText(std::to_string(_purchaseData->Cost));
        UpdateCostColor();
    } else if (cost == "Ads") {
        ShowCostIcon(ResourcePathIdAds);
        ShowAdLabel();
        SetLabelColor(ColorNormal);
    }
    if (label) label->SetFont(DRUV_table::Locale::DLocalization::CurrentLanguage());
    ShowCoverAndRedDot();
}

void ShopSlot::ShowAdLabel() {
    const std::string& reward = _purchaseData->RewardItemId;
    // Ad counters exist only for Gem and Coin rewards; an ad row with another reward is shown with
    // 0 uses.
    const int32_t used = (reward == "Gem" || reward == "Coin") ? ReadShopDailyCount(reward, "Ads", true) : 0;
    const std::string text = DRUV_System::Utility::GetAdCountOrTimerString(used, _purchaseData->AdChance, _needsAdTimerUpdate);
    DRUV_UI::UIButton* button = _purchaseButton.get();
    if (button && button->textButton) button->textButton->SetDisplayText(text);
}

void ShopSlot::ShowCoverAndRedDot() {
    DRUV_UI::UIButton* button = _purchaseButton.get();
    if (!button) return;
    const std::string& cost = _purchaseData->CostType;
    const std::string& reward = _purchaseData->RewardItemId;
    if ((cost == "Free" || cost == "Ads") && (reward == "Coin" || reward == "Gem")) {
        const int32_t count = ReadShopDailyCount(reward, cost, true);
        // AdChance is the daily limit for Free rows as well as ad rows. With AdChance 3, counts 0
        // to 2 show the red dot without the cover, and count 3 shows the cover without the dot.
        button->SetRedDot(count < _purchaseData->AdChance);
        button->SetCover(count >= _purchaseData->AdChance);
        return;
    }
    // Rows without a daily counter clear both marks, so none remains from a row the slot showed
    // earlier.
    button->SetRedDot(false);
    button->SetCover(false);
}

void ShopSlot::UpdateCostColor() {
    if (!_purchaseData) return;
    const std::string& cost = _purchaseData->CostType;
    if (cost != "Gem" && cost != "Coin") return;
    // A balance equal to the cost is enough: with a cost of 100, a balance of 100 gets ColorNormal
    // and 99 gets ColorShort.
    const int32_t balance = cost == "Gem" ? GameDatabaseHelper::GetGem() : GameDatabaseHelper::GetCoin();
    SetLabelColor(balance < _purchaseData->Cost ? ColorShort : ColorNormal);
}

void ShopSlot::ShowCostIcon(const char* resourceId) {
    engine::GameObject* root = _costIconRoot.get();
    engine::Image* image = _costIconImage.get();
    // Root and image can each be found from the other: without a root the image's own object is
    // switched, and without an image one is searched for on the root, then among its children.
    if (!root && image) root = image->gameObject();
    if (!image && root) {
        image = root->GetComponent<engine::Image>();
        if (!image) image = root->GetComponentInChildren<engine::Image>(true);
    }
    if (!root) return;
    // Each later failure hides the root, so a price never appears beside an icon left from another
    // cost type. The root is switched on only after the atlas has loaded.
    auto hide = [root] { root->SetActive(false); };
    if (!image) return hide();
    Game::GameDataManager* data = Game::GameDataManager::Instance();
    if (!data) return hide();
    const auto row = data->GetDataByStringId<ResourcePathTable>(resourceId);
    if (!row || row->IconPath.empty() || row->SpriteAtlas.empty()) return hide();
    const auto atlas = LoadAtlas(row->SpriteAtlas);
    if (!atlas) return hide();
    root->SetActive(true);
    image->SetEnabled(true);
    DRUV_UI::UIAtlasUtil::SetImageFromAtlas(image, atlas, row->IconPath);
}

void ShopSlot::OnPurchaseButtonClicked() {
    // Calling an empty std::function throws, so a slot without a handler ignores the click.
    if (_purchaseData && _onPurchaseClick) _onPurchaseClick(this, _purchaseData);
}

}  // namespace Game::OutGame
