/*
 * Keeps the state of a single shop entry: the purchase row and click callback that Initialize
 * takes in, public references to the widgets, and a flag telling outside code whether the entry
 * needs timed refreshing. Updating is split by scope, with separate entry points for the whole
 * slot, the timer and the cost colour, so a caller can ask for just the part it needs.
 */
#pragma once
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/data/ITableData.h"
#include "game/data/PurchaseTable.h"

namespace engine {
class GameObject;
class Image;
}  // namespace engine
namespace DRUV_table::Localization {
class BaseTextFont;
}
namespace DRUV_UI {
class UIButton;
}

namespace Game::OutGame {

// One offer row of the lobby shop, bound to a row of the purchase table: name, reward icon and
// amount, and a purchase button whose label shows the cost.
class ShopSlot : public engine::Component {
public:
    using Row = DRUV_table::Data::RowPtr<DRUV_table::Data::PurchaseTable>;
    using ClickHandler = std::function<void(ShopSlot*, const Row&)>;

    static constexpr const char* ResourcePathIdGem = "Gem";
    static constexpr const char* ResourcePathIdCoin = "Coin";
    static constexpr const char* ResourcePathIdAds = "Ads";
    static constexpr const char* ColorNormal = "#EFEEE5";
    static constexpr const char* ColorShort = "#9E5C60";

    engine::Ref<DRUV_table::Localization::BaseTextFont> _itemNameText;
    engine::Ref<engine::Image> _itemIconImage;
    engine::Ref<DRUV_table::Localization::BaseTextFont> _rewardCountText;
    engine::Ref<engine::GameObject> _costIconRoot;
    engine::Ref<engine::Image> _costIconImage;
    engine::Ref<DRUV_UI::UIButton> _purchaseButton;

    void Initialize(const Row& row, ClickHandler onClick);
    void UpdateUI();
    void UpdateUIWithTimer();
    void UpdateCostColor();
    void OnPurchaseButtonClicked();

    // The reference points into this slot, so it must not be kept longer than the slot itself.
    const Row& PurchaseData() const { return _purchaseData; }
    bool NeedsAdTimerUpdate() const { return _needsAdTimerUpdate; }

private:
    void ShowName();
    void ShowIcon();
    void ShowCost();
    void ShowAdLabel();
    void ShowCoverAndRedDot();
    void ShowCostIcon(const char* resourceId);
    void SetLabelColor(const char* hex);

    Row _purchaseData;
    ClickHandler _onPurchaseClick;
    bool _needsAdTimerUpdate = false;
};

}  // namespace Game::OutGame
