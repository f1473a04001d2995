/*
 * Declares a shop popup and the slot view it spawns for each offer. The popup keeps three offer
 * collections, one per tab, beside a single list of spawned slots, so the active tab decides which
 * collection a slot index refers to. A slot knows just its index and a callback, which leaves
 * selection, coins and trading to the popup. Event tokens for the coin total and the buttons are
 * stored so the subscriptions can be released later.
 */
#pragma once
#include <array>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "game/run/RunShopOfferEntry.h"
#include "game/run/RunShopOfferService.h"
#include "game/uikit/UIPopupBase.h"

namespace engine {
class Image;
class Transform;
struct Template;
}  // namespace engine
namespace DRUV_table::Localization {
class BaseTextFont;
}
namespace DRUV_UI {
class UIButton;
}

namespace Game::InGame {

// One shop slot: the offer's icon, its cost on the button label, bought and selected looks.
class Ingame_RunShopSlotView : public engine::Component {
public:
    // Declared without a value, so these two need a definition in one source file, unlike the
    // constexpr keys of the popup below.
    static const char* const CostColorAffordable;
    static const char* const CostColorInsufficient;

    engine::Ref<DRUV_UI::UIButton> _button;
    engine::Ref<engine::Image> _iconImage;

    // The callback receives an int, so one handler such as HandleSlotClicked can serve every slot.
    void Bind(int slotIndex, std::function<void(int)> onClicked);
    // Takes the entry as a raw pointer, so the view gets no ownership of it. Selection and coin
    // total are passed in because the view has no fields for them.
    void Apply(const Services::RunShopOfferEntry* offer, bool isSelected, int availableRunCoin);
    void ClearVisuals();

    void Start() override;
    void OnDestroy() override;

private:
    // -1 until a slot index is assigned; real indices start at 0.
    int _slotIndex = -1;
    std::function<void(int)> _onClicked;
    // Identifies the click listener, so it can be removed without touching other listeners on the
    // same button.
    engine::Event<>::Token _clickToken = 0;
};

// The shop node: ability souls and run items for run coins on two tabs, owned souls sold back on
// the third; left with its close button.
class Ingame_RunShopPopup : public DRUV_UI::UIPopupBase {
public:
    enum class RunShopTab { AbilitySoul = 0, Item = 1, OwnedSoul = 2 };

    static constexpr const char* PopupResourceKey = "Ingame_RunShopPopup";
    // {0} takes the resource key: with PopupResourceKey it gives
    // Prefabs/01_UI/Popup/00_InGame/Ingame_RunShopPopup.
    static constexpr const char* PopupPathPattern = "Prefabs/01_UI/Popup/00_InGame/{0}";
    static constexpr const char* SoulTabNameKey = "Ingame_Runshop_Soul";
    static constexpr const char* SoulTabDescKey = "Ingame_Runshop_SoulDesc";
    static constexpr const char* ItemTabNameKey = "Ingame_Runshop_Item";
    static constexpr const char* ItemTabDescKey = "Ingame_Runshop_ItemDesc";
    static constexpr const char* OwnedSoulTabNameKey = "Ingame_Runshop_OwnedSoul";
    static constexpr const char* OwnedSoulTabDescKey = "Ingame_Runshop_OwnedSoulDesc";
    static constexpr const char* LocaleKeyPurchaseDefault = "Ingame_Shop_Btn_Default";
    static constexpr const char* LocaleKeyPurchaseInsufficient = "Ingame_Shop_Btn_NoSoul";
    static constexpr const char* LocaleKeyPurchaseBuy = "Ingame_Shop_Btn_Buy";
    static constexpr const char* LocaleKeySellDefault = "Ingame_Shop_Btn_SellSoul";
    static constexpr const char* LocaleKeySellConfirm = "Ingame_Shop_Btn_Sell";
    static constexpr const char* LocaleKeyPurchaseCompleteToast = "Shop_Purchased";

    engine::Ref<DRUV_table::Localization::BaseTextFont> _runCoinText;
    engine::Ref<DRUV_UI::UIButton> _abilitySoulTabButton;
    engine::Ref<DRUV_UI::UIButton> _itemTabButton;
    engine::Ref<DRUV_UI::UIButton> _ownedSoulTabButton;
    engine::Ref<DRUV_table::Localization::BaseTextFont> _detailNameText;
    engine::Ref<DRUV_table::Localization::BaseTextFont> _detailDescText;
    engine::Ref<engine::Transform> _slotContainer;
    const engine::Template* _slotTemplate = nullptr;  // an Ingame_RunShopSlotView
    engine::Ref<DRUV_UI::UIButton> _purchaseButton;
    engine::Ref<SoulBoard::SoulBoardRuntime> _soulBoardRuntime;

    static Ingame_RunShopPopup* OpenFromResources(std::function<void()> onClosed = nullptr);

    // Unlike OpenFromResources this has no default argument, so a direct caller must pass a
    // callback or nullptr.
    void Open(std::function<void()> onClosed) override;
    void Teardown() override;
    void Start() override;
    void OnDisable() override;

    void SwitchTab(RunShopTab tab);
    void HandleSlotClicked(int slotIndex);
    // Neither trade handler takes an argument: what is traded has to come from the tab and
    // selection held by the popup, so both must be up to date before a call.
    void HandlePurchaseClicked();
    void HandleSellClicked();

    RunShopTab ActiveTab() const { return _activeTab; }
    int SelectedSlotIndex() const { return _selectedSlotIndex; }
    // This and the offer getters below return references to the live members, not snapshots. Copy
    // the contents if they must outlast the popup or a later rebuild of the lists.
    const std::vector<engine::Ref<Ingame_RunShopSlotView>>& SpawnedSlots() const { return _spawnedSlots; }
    const Services::RunShopOfferService::Offers& SoulOffers() const { return _soulOffers; }
    const Services::RunShopOfferService::Offers& ItemOffers() const { return _itemOffers; }
    const std::vector<std::shared_ptr<Services::RunShopOfferEntry>>& OwnedSoulOffers() const { return _ownedSoulOffers; }

private:
    SoulBoard::SoulBoardRuntime* ResolveRuntime();
    Core::InRunState* ResolveRunState() const;
    int AvailableRunCoin() const;
    // Returns a plain pointer to an entry; ownership stays with the offer lists, so don't keep it
    // across a change of those lists.
    Services::RunShopOfferEntry* EntryAt(int index) const;
    Services::RunShopOfferEntry* SelectedEntry() const;
    void SubscribeRunCoin();
    void UnsubscribeRunCoin();
    // The int parameter matches the Event<int> token kept in _coinToken.
    void HandleRunCoinChanged(int total);
    void RefreshCoinText(int total);
    void RefreshTabButtons();
    void RefreshDetailTexts();
    void RebuildSlotViews();
    void RefreshSlotVisuals();
    void RefreshActionButton();
    void ShowToast(const std::string& key, bool playSound = true) const;

    Services::RunShopOfferService _offerService;
    Services::RunShopOfferService::Offers _soulOffers;
    Services::RunShopOfferService::Offers _itemOffers;
    // Held apart from the two rolled collections, as a vector, since the number of owned souls is
    // not fixed.
    std::vector<std::shared_ptr<Services::RunShopOfferEntry>> _ownedSoulOffers;
    std::vector<engine::Ref<Ingame_RunShopSlotView>> _spawnedSlots;
    RunShopTab _activeTab = RunShopTab::AbilitySoul;
    // -1 means no slot is selected. The index has meaning only together with _activeTab.
    int _selectedSlotIndex = -1;
    engine::Event<int>::Token _coinToken = 0;
    // Four tokens for the four button references above: three tabs and the purchase button.
    std::array<engine::Event<>::Token, 4> _buttonTokens{};
    bool _listenersAdded = false;
    // The frame of the last settled buy or sell: a second tap in the same frame does nothing.
    int _lastTradeFrame = -1;
};

}  // namespace Game::InGame
