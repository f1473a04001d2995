/*
 * Declares the lobby shop popup: public widget references that the template builder fills, the ids
 * of the table rows behind its buttons, and the methods that sell offers and pulls. The references
 * must be set before Open, which wires them on its first successful run. Many coin and gem or hero
 * and relic methods are thin pairs over one shared private method that takes a flag. The draw
 * source can be replaced, which makes pulls predictable.
 */
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Object.h"
#include "game/data/ITableData.h"
#include "game/data/PurchaseTable.h"
#include "game/uikit/UIPopupBase.h"

namespace engine {
// Forward declarations keep the full headers out of files that only include the popup; a source
// that uses these objects includes the types itself.
class AudioClip;
class GameObject;
class RectTransform;
}  // namespace engine
namespace DRUV_table::DataTable {
class TableDataCenter;
}
namespace DRUV_table::Localization {
class BaseTextFont;
}
namespace DRUV_UI {
class UIButton;
}

namespace Game::OutGame {
class ShopSlot;
}

namespace Game::OutGame::Popups {

// Draws done by one pull tap: id and count, in first-drawn order.
using GachaTally = std::vector<std::pair<std::string, int32_t>>;

// The lobby shop: coin and gem offer rows and the hero and relic random pulls.
class OutGameShopMainPopup : public DRUV_UI::UIPopupBase {
public:
    using Row = DRUV_table::Data::RowPtr<DRUV_table::Data::PurchaseTable>;
    // Uniform index in [0, size); the pulls draw through it.
    using RandomIndexSource = std::function<int32_t(int32_t size)>;

    static constexpr const char* PopupResourceKey = "UI_OutGame_Shop_Main";
    static constexpr const char* NoticePopupKey = "UI_Purchase_Notice";
    // StringIds of purchase table rows. FindRow looks them up, so a row renamed in the table
    // leaves its offer or button without data.
    static constexpr const char* PurchaseCoinFree = "Coin_01";
    static constexpr const char* PurchaseCoinAds = "Coin_02";
    static constexpr const char* PurchaseGemFree = "Gem_01";
    static constexpr const char* PurchaseGemAds = "Gem_02";
    static constexpr const char* PurchaseHeroAd = "Hero_01";
    static constexpr const char* PurchaseHeroSingleGem = "Hero_02";
    static constexpr const char* PurchaseHeroTenGem = "Hero_03";
    static constexpr const char* PurchaseRelicAd = "Relic_01";
    static constexpr const char* PurchaseRelicSingleGem = "Relic_02";
    static constexpr const char* PurchaseRelicTenGem = "Relic_03";
    static constexpr const char* TooltipKeyHeroGacha = "Shop_Hero_Desc";
    static constexpr const char* TooltipKeyRelicGacha = "Shop_Relic_Desc";

    // The order is fixed: 0 free, 1 ad, then paid. SetupSection assigns rows by index, and the
    // first two are shown in turn.
    std::vector<engine::Ref<ShopSlot>> _coinPurchaseSlots;
    std::vector<engine::Ref<ShopSlot>> _gemPurchaseSlots;
    engine::Ref<DRUV_UI::UIButton> _noticeButton;
    std::shared_ptr<engine::AudioClip> _buttonClickSound;

    engine::Ref<DRUV_UI::UIButton> _heroGachaAdButton;
    engine::Ref<DRUV_UI::UIButton> _heroGachaTooltipButton;
    engine::Ref<DRUV_UI::UIButton> _heroGachaSingleButton;
    engine::Ref<DRUV_UI::UIButton> _heroGachaTenButton;
    engine::Ref<DRUV_UI::UIButton> _relicGachaAdButton;
    engine::Ref<DRUV_UI::UIButton> _relicGachaTooltipButton;
    engine::Ref<DRUV_UI::UIButton> _relicGachaSingleButton;
    engine::Ref<DRUV_UI::UIButton> _relicGachaTenButton;
    // Panel and text must both be set, or SetupTooltipButton adds no triggers.
    engine::Ref<engine::GameObject> _tooltipPanel;
    engine::Ref<DRUV_table::Localization::BaseTextFont> _tooltipText;
    float _tooltipGap = 8.0f;
    std::shared_ptr<engine::AudioClip> _tooltipSound;

    OutGameShopMainPopup();
    ~OutGameShopMainPopup() override;

    void Open(std::function<void()> onClosed) override;
    void RefreshCoinFreeAdsSlot() { UpdateCoinFreeAdsSlotVisibility(); }
    void RefreshGemFreeAdsSlot() { UpdateGemFreeAdsSlotVisibility(); }
    void UpdateAllSlotsCostColor();
    // The slot argument is ignored; the row decides price, limit and reward.
    void OnCoinPurchaseClick(ShopSlot* slot, const Row& row);
    void OnGemPurchaseClick(ShopSlot* slot, const Row& row);
    void OnClickNotice();

    // Random pulls.
    void BuildGachaPools();
    void SetupGachaButtons();
    void SetupTooltipButton(DRUV_UI::UIButton* button, const std::string& localizationKey);
    void UpdateHeroGachaUi();
    void UpdateRelicGachaUi();
    void UpdateGachaUi() {
        UpdateHeroGachaUi();
        UpdateRelicGachaUi();
    }
    // Refreshes labels and covers too, as the colour is set together with the cost text.
    void UpdateGachaCostTextColors() { UpdateGachaUi(); }
    void OnClickHeroGachaAd();
    // Single and ten pulls differ only in the row: its Cost and RewardItemValue decide the price
    // and the number of draws.
    void OnClickHeroGachaSingle() { OnGemGacha(PurchaseHeroSingleGem, true); }
    void OnClickHeroGachaTen() { OnGemGacha(PurchaseHeroTenGem, true); }
    void OnClickRelicGachaAd();
    void OnClickRelicGachaSingle() { OnGemGacha(PurchaseRelicSingleGem, false); }
    void OnClickRelicGachaTen() { OnGemGacha(PurchaseRelicTenGem, false); }
    // Draws and grants without checking a limit or taking a price; with isAdReward true it also
    // counts one daily use.
    void GiveHeroGachaReward(const Row& row, bool isAdReward);
    void GiveRelicGachaReward(const Row& row, bool isAdReward);
    std::string PickRandomHeroStringId();
    std::string PickRandomRelicStringId();
    void ShowGachaRewardPopup(const GachaTally& rewards, bool isHero);
    void ShowTooltipAbove(engine::RectTransform* targetRect, const std::string& localizationKey);
    void HideTooltip();
    void SetGachaAdCountOnButton(DRUV_UI::UIButton* button, int32_t usedCount, int32_t maxCount, bool& needsTimerUpdate);
    void SetGachaGemCostOnButton(DRUV_UI::UIButton* button, int32_t cost);
    void RefreshShopButtonLabelFont(DRUV_UI::UIButton* button);

    // Replaces the draw source (tests); null restores the global unseeded source.
    void SetRandomIndexSource(RandomIndexSource source);

    // Stays false until tables, pools and handlers are set up, which needs a GameDataManager.
    bool IsInitialized() const { return _initialized; }
    const std::vector<std::string>& HeroGachaPool() const { return _heroGachaPool; }
    const std::vector<std::string>& RelicGachaPool() const { return _relicGachaPool; }
    bool NeedsHeroGachaTimerUpdate() const { return _needsHeroGachaTimerUpdate; }
    bool NeedsRelicGachaTimerUpdate() const { return _needsRelicGachaTimerUpdate; }
    // Runs the 1-second refresh once (the schedule calls it).
    void UpdateTimerIfNeeded();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void TryInitialize();
    void SetupCoinPurchaseSlots() { SetupSection(true); }
    void SetupGemPurchaseSlots() { SetupSection(false); }
    void SetupSection(bool coin);
    void CollectCoinGemPaidRows(const char* rewardItemId, std::vector<Row>& buffer) const;
    static bool ComparePurchaseById(const Row& a, const Row& b);
    void UpdateCoinFreeAdsSlotVisibility() { UpdateFreeAdsSlotVisibility(true); }
    void UpdateGemFreeAdsSlotVisibility() { UpdateFreeAdsSlotVisibility(false); }
    void UpdateFreeAdsSlotVisibility(bool coin);
    void UpdateGemPurchaseUi();
    void UpdateAllSlots();
    void UpdateCoinPurchaseSlotsTimer();
    void UpdateGemPurchaseSlotsTimer();
    void StartTimerUpdates();
    bool TryConsumeGem(int32_t cost);
    bool TryConsumeCoin(int32_t cost);
    void ShowRewardPopup(const std::string& atlas, const std::string& sprite, int32_t count);
    static void WireButton(DRUV_UI::UIButton* button, std::function<void()> handler, const engine::Object* owner);
    void PlayButtonClickSound();
    void ShowToast(const std::string& key) const;
    void OnFreeOrAdPurchase(const Row& row, bool coin);
    // A row priced in gems or coins: the price is taken, then the row's reward granted.
    void OnPricedPurchase(const Row& row);
    void OnGemGacha(const char* stringId, bool hero);
    void GiveGachaReward(const Row& row, bool isAdReward, bool hero);
    void UpdateGachaKindUi(bool hero);
    Row FindRow(const char* stringId) const;

    // Created by TryInitialize; FindRow returns null until then.
    std::unique_ptr<DRUV_table::DataTable::TableDataCenter> _tableDataCenter;
    bool _initialized = false;
    // Set by SetupSection. UpdateFreeAdsSlotVisibility leaves a section's slots alone while either
    // of its two rows is null.
    Row _coinFreePurchaseData, _coinAdsPurchaseData, _gemFreePurchaseData, _gemAdsPurchaseData;
    // Rows with a price, sorted by Id; slot i shows entry i - 2.
    std::vector<Row> _coinPaidRowsBuffer, _gemPaidRowsBuffer;
    // Written through a reference while the ad label is built, read by the one-second tick.
    bool _needsHeroGachaTimerUpdate = false;
    bool _needsRelicGachaTimerUpdate = false;
    // Ids that can be drawn. A relic id appears once, however many level 1 rows carry it.
    std::vector<std::string> _heroGachaPool, _relicGachaPool;
    // A result outside [0, size) makes the pick return an empty id, and that draw grants nothing.
    RandomIndexSource _randomIndex;
    bool _timerScheduled = false;
};

// A popup with no behaviour of its own; its template holds the text.
class CommonNoticePopup : public DRUV_UI::UIPopupBase {};

}  // namespace Game::OutGame::Popups
