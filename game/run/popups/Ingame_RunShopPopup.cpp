/*
 * Runs the shop popup with three tabs: ability souls and items to buy, and owned souls to sell.
 * Each tab has its own offer list, and _activeTab together with _selectedSlotIndex decides which
 * entry the detail texts, the cards and the shared action button refer to. Slot cards are spawned
 * from a template and report clicks by index; the popup then refreshes whatever depends on the
 * selection. A purchase keeps the cards and applies the offers to them again, while a tab change
 * or a sale builds the cards anew.
 */
#include "game/run/popups/Ingame_RunShopPopup.h"

#include <algorithm>
#include <limits>
#include <string>
#include <string_view>

#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/StringUtil.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/data/BaseTextFont.h"
#include "game/data/CommonPreset.h"
#include "game/data/catalogs/soullink/SoulLinkEffectTooltipFormatter.h"
#include "game/data/core/InGameRunCoinBridge.h"
#include "game/data/core/InRunState.h"
#include "game/run/InGameManager.h"
#include "game/soulboard/model/SoulBoardRuntime.h"
#include "game/uikit/InGameSoundManager.h"
#include "game/uikit/InGameTableSpriteHelper.h"
#include "game/uikit/PopupManager.h"
#include "game/uikit/UIButton.h"
#include "game/uikit/ReadableTextColor.h"

namespace Game::InGame {

using Services::RunShopOfferEntry;
using Services::SoulSelectOfferKind;

// ---- slot ----

const char* const Ingame_RunShopSlotView::CostColorAffordable = "#EFEEE5";
// Doubles as a marker: SetLabelColor recognises this value and adapts the shade to the card.
const char* const Ingame_RunShopSlotView::CostColorInsufficient = "#9E5C60";

namespace {

// Colours the button's label. The hex strings are compared by content, not by pointer, so an equal
// string from elsewhere is treated the same. Black stands in as the face colour when none can be
// taken from the button.
void SetLabelColor(DRUV_UI::UIButton* button, const char* hex) {
    if (!button || !button->textButton) return;
    auto* text = button->textButton->GetComponent<engine::Text>();
    if (!text) return;
    const engine::Color color = DRUV_Data::CommonPreset::HexToColor(hex);
    // The short-of-money colour in a shade that reads on the card's face.
    text->color = std::string_view(hex) == Ingame_RunShopSlotView::CostColorInsufficient
                      ? DRUV_UI::ReadableTextColor::On(color, DRUV_UI::ReadableTextColor::FaceOf(button, engine::Color::Black()))
                      : color;
}

}  // namespace

void Ingame_RunShopSlotView::Start() {
    if (DRUV_UI::UIButton* button = _button.get()) {
        _clickToken = button->onClick.Add(this, [this] {
            // Index and callback are read at click time, so Bind may run before or after Start and
            // may be repeated. A negative index or an empty callback drops the click.
            if (_slotIndex >= 0 && _onClicked) _onClicked(_slotIndex);
        });
    }
}

void Ingame_RunShopSlotView::OnDestroy() {
    if (DRUV_UI::UIButton* button = _button.get()) button->onClick.Remove(_clickToken);
    _clickToken = 0;
}

void Ingame_RunShopSlotView::Bind(int slotIndex, std::function<void(int)> onClicked) {
    _slotIndex = slotIndex;
    _onClicked = std::move(onClicked);
}

// Resets the look of an empty card but not its interactable state, which Apply has already set
// before calling this.
void Ingame_RunShopSlotView::ClearVisuals() {
    DRUV_UI::UIButton* button = _button.get();
    if (button) {
        button->SetText("");
        button->SetCover(false);
        button->SetSelected(false);
        SetLabelColor(button, CostColorAffordable);
    }
    if (engine::Image* icon = _iconImage.get()) {
        icon->SetSprite(nullptr);
        icon->SetEnabled(false);
    }
}

// Draws one card from its offer. A null offer or one without an id gives a blank, disabled card. A
// bought offer stays visible under its cover but can no longer be clicked or shown as selected.
void Ingame_RunShopSlotView::Apply(const RunShopOfferEntry* offer, bool isSelected, int availableRunCoin) {
    const bool has = offer && !offer->StringId.empty();
    const bool bought = has && offer->IsPurchased;
    DRUV_UI::UIButton* button = _button.get();
    // Done before the early return below, so that an empty card is disabled too.
    if (button) button->SetInteractable(has && !bought);
    if (!has) {
        ClearVisuals();
        return;
    }
    if (button) {
        button->SetCover(bought);
        button->SetSelected(!bought && isSelected);
    }
    if (engine::Image* icon = _iconImage.get()) {
        auto sprite = InGameTableSpriteHelper::TryGetSprite(offer->SpriteAtlas, offer->IconPath);
        icon->SetSprite(sprite);
        icon->SetEnabled(sprite != nullptr);
    }
    // A negative cost is shown and compared as 0. With 20 coins a cost of 30 only changes the
    // label colour; the card stays clickable so its details can be read.
    const int cost = std::max(0, offer->Cost);
    if (button) {
        button->SetText(std::to_string(cost));
        SetLabelColor(button, availableRunCoin >= cost ? CostColorAffordable : CostColorInsufficient);
    }
}

// ---- popup ----

Ingame_RunShopPopup* Ingame_RunShopPopup::OpenFromResources(std::function<void()> onClosed) {
    DRUV_UI::PopupManager* manager = DRUV_UI::PopupManager::Instance();
    if (!manager) {
        engine::Log::Warning("[Ingame_RunShopPopup] PopupManager.Instance가 null입니다.");
        return nullptr;
    }
    return manager->OpenPopup<Ingame_RunShopPopup>(PopupResourceKey, DRUV_Data::CommonPreset::Format(PopupPathPattern, PopupResourceKey), false,
                                                   std::move(onClosed));
}

SoulBoard::SoulBoardRuntime* Ingame_RunShopPopup::ResolveRuntime() {
    if (!_soulBoardRuntime) _soulBoardRuntime = engine::World::FindFirstObjectByType<SoulBoard::SoulBoardRuntime>();
    return _soulBoardRuntime.get();
}

Core::InRunState* Ingame_RunShopPopup::ResolveRunState() const {
    InGameManager* root = InGameManager::Instance();
    return root ? root->RunState() : nullptr;
}

int Ingame_RunShopPopup::AvailableRunCoin() const {
    const Core::InRunState* runState = ResolveRunState();
    // A missing run state or a negative balance counts as zero coins.
    return runState ? std::max(0, runState->RunCoin) : 0;
}

void Ingame_RunShopPopup::Start() {
    if (_listenersAdded) return;
    _listenersAdded = true;
    if (auto* b = _abilitySoulTabButton.get()) _buttonTokens[0] = b->onClick.Add(this, [this] { SwitchTab(RunShopTab::AbilitySoul); });
    if (auto* b = _itemTabButton.get()) _buttonTokens[1] = b->onClick.Add(this, [this] { SwitchTab(RunShopTab::Item); });
    if (auto* b = _ownedSoulTabButton.get()) _buttonTokens[2] = b->onClick.Add(this, [this] { SwitchTab(RunShopTab::OwnedSoul); });
    // The same button buys and sells. The tab is checked on each click, so switching tabs needs no
    // rewiring of listeners.
    if (auto* b = _purchaseButton.get()) _buttonTokens[3] = b->onClick.Add(this, [this] {
        if (_activeTab == RunShopTab::OwnedSoul) HandleSellClicked();
        else HandlePurchaseClicked();
    });
}

// Rolls the offers, picks the starting tab and draws everything. The tab and the cleared selection
// have to be set before the refresh calls, because all of them except the coin text read one or
// both.
void Ingame_RunShopPopup::Open(std::function<void()> onClosed) {
    UIPopupBase::Open(std::move(onClosed));
    Start();
    SubscribeRunCoin();
    SoulBoard::SoulBoardRuntime* runtime = ResolveRuntime();
    Core::InRunState* runState = ResolveRunState();
    // Without a run state nothing is rolled and both lists keep their contents.
    if (runState) _offerService.RollOffers(runState, _soulOffers, _itemOffers);
    _offerService.FillOwnedSoulOffers(runtime, _ownedSoulOffers);
    int equipped = 0;
    if (runState) {
        // Blank ids are skipped because they stand for no item: a list of "a", "" and "b" counts
        // as 2. The run state is preferred, and the board's list is used only when there is none.
        equipped = static_cast<int>(std::count_if(runState->EquippedItemStringIds.begin(), runState->EquippedItemStringIds.end(),
                                                  [](const std::string& id) { return !engine::StringUtil::IsNullOrWhiteSpace(id); }));
    } else if (runtime) {
        equipped = static_cast<int>(runtime->EquippedItemStringIds().size());
    }
    // Opens on items while fewer than three are equipped and on ability souls from three upward.
    _activeTab = equipped < 3 ? RunShopTab::Item : RunShopTab::AbilitySoul;
    _selectedSlotIndex = -1;
    RefreshCoinText(AvailableRunCoin());
    RefreshTabButtons();
    RefreshDetailTexts();
    RebuildSlotViews();
    RefreshActionButton();
}

void Ingame_RunShopPopup::OnDisable() { UnsubscribeRunCoin(); }

void Ingame_RunShopPopup::Teardown() {
    UnsubscribeRunCoin();
    // The order must match the token indices assigned in Start, since the loop below pairs button
    // and token by position.
    const std::array<DRUV_UI::UIButton*, 4> buttons{_abilitySoulTabButton.get(), _itemTabButton.get(), _ownedSoulTabButton.get(),
                                                    _purchaseButton.get()};
    for (size_t i = 0; i < buttons.size(); ++i)
        if (buttons[i]) buttons[i]->onClick.Remove(_buttonTokens[i]);
    _buttonTokens.fill(0);
    UIPopupBase::Teardown();
}

void Ingame_RunShopPopup::SubscribeRunCoin() {
    // Dropping the old subscription first keeps a reopened popup from handling each coin change
    // twice.
    UnsubscribeRunCoin();
    _coinToken = Core::InGameRunCoinBridge::OnRunCoinChanged.Add(this, [this](int total) { HandleRunCoinChanged(total); });
}

void Ingame_RunShopPopup::UnsubscribeRunCoin() {
    if (_coinToken) Core::InGameRunCoinBridge::OnRunCoinChanged.Remove(_coinToken);
    _coinToken = 0;
}

void Ingame_RunShopPopup::HandleRunCoinChanged(int total) {
    RefreshCoinText(total);
    RefreshSlotVisuals();
    RefreshActionButton();
}

void Ingame_RunShopPopup::RefreshCoinText(int total) {
    if (auto* t = _runCoinText.get()) t->SetDisplayText(std::to_string(std::max(0, total)));
}

void Ingame_RunShopPopup::RefreshTabButtons() {
    if (auto* b = _abilitySoulTabButton.get()) b->SetSelected(_activeTab == RunShopTab::AbilitySoul);
    if (auto* b = _itemTabButton.get()) b->SetSelected(_activeTab == RunShopTab::Item);
    if (auto* b = _ownedSoulTabButton.get()) b->SetSelected(_activeTab == RunShopTab::OwnedSoul);
}

// Looks the index up in the active tab's list, so the same index means another offer after a tab
// change. Returns null for a negative index or one past the end, which makes a selection of -1
// mean no selection. The pointer is not owning and depends on the list keeping its entry.
RunShopOfferEntry* Ingame_RunShopPopup::EntryAt(int index) const {
    if (index < 0) return nullptr;
    if (_activeTab == RunShopTab::OwnedSoul)
        return index < static_cast<int>(_ownedSoulOffers.size()) ? _ownedSoulOffers[static_cast<size_t>(index)].get() : nullptr;
    const auto& offers = _activeTab == RunShopTab::Item ? _itemOffers : _soulOffers;
    return index < static_cast<int>(offers.size()) ? offers[static_cast<size_t>(index)].get() : nullptr;
}

RunShopOfferEntry* Ingame_RunShopPopup::SelectedEntry() const { return EntryAt(_selectedSlotIndex); }

void Ingame_RunShopPopup::RefreshDetailTexts() {
    const RunShopOfferEntry* entry = SelectedEntry();
    auto* name = _detailNameText.get();
    auto* desc = _detailDescText.get();
    // A chosen entry shows its own texts; without one the texts below describe the active tab.
    if (entry && entry->IsDefined()) {
        if (name) {
            // Without a name key the raw StringId is shown as the name.
            if (entry->NameKey.empty()) name->SetDisplayText(entry->StringId);
            else name->SetText(entry->NameKey);
        }
        if (desc)
            Catalogs::SoulLink::SoulLinkEffectTooltipFormatter::ApplyDescriptionText(
                desc, entry->DescKey, entry->Kind == SoulSelectOfferKind::AbilitySoul ? entry->StringId : std::string(), 1.0f);
        return;
    }
    const char* nameKey = _activeTab == RunShopTab::AbilitySoul ? SoulTabNameKey : _activeTab == RunShopTab::Item ? ItemTabNameKey : OwnedSoulTabNameKey;
    const char* descKey = _activeTab == RunShopTab::AbilitySoul ? SoulTabDescKey : _activeTab == RunShopTab::Item ? ItemTabDescKey : OwnedSoulTabDescKey;
    if (name) name->SetText(nameKey);
    if (desc) desc->SetText(descKey);
}

// Destroys the present cards and spawns new ones for the active tab. The buying tabs get a fixed
// number of cards whatever the list size; positions without an offer come out blank because
// EntryAt returns null for them. The owned tab gets one card per soul.
void Ingame_RunShopPopup::RebuildSlotViews() {
    for (const auto& slot : _spawnedSlots) {
        if (Ingame_RunShopSlotView* view = slot.get()) {
            // Hidden first, so the old card does not appear beside the new ones should its
            // destruction take effect only later in the frame.
            view->gameObject()->SetActive(false);
            engine::Destroy(view->gameObject());
        }
    }
    // Cleared before the early return below, so that the list does not keep references to
    // destroyed cards.
    _spawnedSlots.clear();
    engine::Transform* container = _slotContainer.get();
    if (!container || !_slotTemplate) return;
    int count = Services::RunShopOfferService::OfferSlotCount;
    int available = AvailableRunCoin();
    if (_activeTab == RunShopTab::OwnedSoul) {
        // Read again from the board here, so that a sale or a tab change shows the souls owned
        // now.
        _offerService.FillOwnedSoulOffers(ResolveRuntime(), _ownedSoulOffers);
        count = static_cast<int>(_ownedSoulOffers.size());
        // On the owned tab the number is no price to pay, so the largest int makes every label use
        // the affordable colour.
        available = std::numeric_limits<int>::max();
    }
    for (int i = 0; i < count; ++i) {
        engine::GameObject* go = engine::Instantiate(_slotTemplate, container);
        if (!go) continue;
        auto* view = go->GetComponent<Ingame_RunShopSlotView>();
        if (!view) {
            engine::Destroy(go);
            continue;
        }
        go->name = "ShopSlot_" + std::to_string(i + 1);
        // Bind comes before Apply, and both use the same index, so a click selects the offer that
        // the card shows.
        view->Bind(i, [this](int index) { HandleSlotClicked(index); });
        view->Apply(EntryAt(i), i == _selectedSlotIndex, available);
        _spawnedSlots.emplace_back(view);
    }
}

// Applies the current offers to the existing cards without spawning anything. It suits changes of
// selection, balance or purchase state, where the number of cards stays the same.
void Ingame_RunShopPopup::RefreshSlotVisuals() {
    const int available = _activeTab == RunShopTab::OwnedSoul ? std::numeric_limits<int>::max() : AvailableRunCoin();
    for (int i = 0; i < static_cast<int>(_spawnedSlots.size()); ++i)
        if (Ingame_RunShopSlotView* view = _spawnedSlots[static_cast<size_t>(i)].get()) view->Apply(EntryAt(i), i == _selectedSlotIndex, available);
}

void Ingame_RunShopPopup::RefreshActionButton() {
    DRUV_UI::UIButton* button = _purchaseButton.get();
    if (!button) return;
    const RunShopOfferEntry* entry = SelectedEntry();
    const bool has = entry && entry->IsDefined();
    // Selling does not depend on the balance, so here a defined selection alone decides the state
    // and label of the button.
    if (_activeTab == RunShopTab::OwnedSoul) {
        button->SetInteractable(has);
        button->SetLocalizedText(has ? LocaleKeySellConfirm : LocaleKeySellDefault);
        button->SetGrayScale(!has);
        button->SetSelected(has);
        return;
    }
    // The check of has comes first and guards the access to entry, which may be null.
    const bool affordable = has && AvailableRunCoin() >= entry->Cost;
    // An offer that costs too much leaves the button greyed but clickable; the click goes on to
    // TryPurchase, which can return a toast key to explain the refusal.
    button->SetInteractable(has);
    button->SetLocalizedText(!has ? LocaleKeyPurchaseDefault : affordable ? LocaleKeyPurchaseBuy : LocaleKeyPurchaseInsufficient);
    button->SetGrayScale(!affordable);
    button->SetSelected(affordable);
}

void Ingame_RunShopPopup::SwitchTab(RunShopTab tab) {
    // Tapping the active tab again keeps the selection and avoids rebuilding the cards.
    if (tab == _activeTab) return;
    _activeTab = tab;
    // An index chosen on the old tab would point at an unrelated offer in the new list.
    _selectedSlotIndex = -1;
    RefreshTabButtons();
    RefreshDetailTexts();
    RebuildSlotViews();
    RefreshActionButton();
}

void Ingame_RunShopPopup::HandleSlotClicked(int slotIndex) {
    const RunShopOfferEntry* entry = EntryAt(slotIndex);
    // Clicks on blank cards are ignored and leave the earlier selection in place.
    if (!entry || !entry->IsDefined()) return;
    _selectedSlotIndex = slotIndex;
    RefreshDetailTexts();
    RefreshSlotVisuals();
    RefreshActionButton();
}

void Ingame_RunShopPopup::ShowToast(const std::string& key, bool playSound) const {
    if (DRUV_UI::PopupManager* manager = DRUV_UI::PopupManager::Instance()) manager->ShowToast(key, "", 1.0f, playSound);
}

// Checks the selection, the run state and the frame guard, then leaves the purchase to the offer
// service. A refusal keeps the selection and shows a toast only if the service named one.
void Ingame_RunShopPopup::HandlePurchaseClicked() {
    RunShopOfferEntry* offer = SelectedEntry();
    Core::InRunState* runState = ResolveRunState();
    if (!offer || !offer->IsDefined() || !runState) return;
    // A second tap in the frame of a settled trade is the same tap.
    if (_lastTradeFrame == engine::Time::frameCount()) return;
    SoulBoard::SoulBoardRuntime* runtime = ResolveRuntime();
    if (!runtime) {
        ShowToast(std::string(Services::RunShopOfferService::DefaultFailureToastKey));
        return;
    }
    std::string failureToastKey;
    if (!_offerService.TryPurchase(offer, runState, runtime, failureToastKey)) {
        if (!failureToastKey.empty()) ShowToast(failureToastKey);
        return;
    }
    // Recorded only after success, so a refused attempt does not block another. The sale handler
    // reads the same field, so a purchase and a sale cannot both settle in one frame.
    _lastTradeFrame = engine::Time::frameCount();
    _selectedSlotIndex = -1;
    RefreshCoinText(AvailableRunCoin());
    RefreshDetailTexts();
    // The number of offers is unchanged, so the cards are refreshed in place and keep their
    // positions.
    RefreshSlotVisuals();
    RefreshActionButton();
    if (InGameSoundManager* sound = InGameSoundManager::Instance()) sound->PlaySuccessUiSound();
    // The toast is silent because the success sound has just been played.
    ShowToast(LocaleKeyPurchaseCompleteToast, false);
}

// Expects the owned tab to be active: SelectedEntry then proves that the selected index lies
// inside _ownedSoulOffers, which is indexed directly below.
void Ingame_RunShopPopup::HandleSellClicked() {
    RunShopOfferEntry* offer = SelectedEntry();
    Core::InRunState* runState = ResolveRunState();
    if (!offer || !offer->IsDefined() || !runState) return;
    if (_lastTradeFrame == engine::Time::frameCount()) return;
    SoulBoard::SoulBoardRuntime* runtime = ResolveRuntime();
    // The entry is rebuilt by the sale; keep what the service needs.
    const std::shared_ptr<RunShopOfferEntry> keep = _ownedSoulOffers[static_cast<size_t>(_selectedSlotIndex)];
    // The local shared pointer keeps the entry alive for the whole call, even if the list lets go
    // of it meanwhile. A refused sale returns without a toast and leaves the selection unchanged.
    if (!runtime || !_offerService.TrySellOwnedAbilitySoul(keep.get(), runState, runtime)) return;
    _lastTradeFrame = engine::Time::frameCount();
    // Cleared before the refreshes, because after the sale the old index could refer to the next
    // soul in the list.
    _selectedSlotIndex = -1;
    RefreshCoinText(AvailableRunCoin());
    RefreshDetailTexts();
    // The list is now expected to be shorter, so the cards are rebuilt from a new read of the
    // board instead of being refreshed in place.
    RebuildSlotViews();
    RefreshActionButton();
    if (InGameSoundManager* sound = InGameSoundManager::Instance()) sound->PlaySoulSellSound();
}

}  // namespace Game::InGame
