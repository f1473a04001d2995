/*
 * Declares the augment popup, its offer cards and its reroll pips. The popup owns the offers and
 * the charge counters, while cards and pips only display what they are given. Cards, offers and
 * the slot numbers in callbacks share one index from 0 to 2. A choice leaves the popup through an
 * event, so granting it is left to the listener.
 */
#pragma once
#include <array>
#include <functional>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "game/soulboard/model/SoulSelectOfferEntry.h"
#include "game/soulboard/model/SoulSelectOfferService.h"
#include "game/uikit/UIPopupBase.h"

namespace engine {
class AnimationPlayer;
class GameObject;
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

// One offer card of the augment popup.
class Soul_SelectPanel : public engine::Component {
public:
    engine::Ref<DRUV_table::Localization::BaseTextFont> _typeText;
    engine::Ref<DRUV_table::Localization::BaseTextFont> _nameText;
    engine::Ref<DRUV_table::Localization::BaseTextFont> _abilityText;
    engine::Ref<engine::Image> _iconImage;
    engine::Ref<DRUV_UI::UIButton> _selectButton;
    // Images recoloured by soul type. Null entries are allowed and skipped.
    std::vector<engine::Ref<engine::Image>> _abilitySoulTypeTintImages;

    // Replaces the previous index and callback; it does not touch the button listener, which Start
    // adds.
    void BindSlot(int slotIndex, std::function<void(int)> onSlotSelected);
    void ApplyOffer(const Services::SoulSelectOfferEntry& entry);
    void ClearVisuals();
    void SetInteractable(bool on);
    int SlotIndex() const { return _slotIndex; }

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void CaptureDefaultTintColors();
    void ApplyAbilitySoulTypeTint(const Services::SoulSelectOfferEntry& entry);
    void RestoreDefaultTint();

    int _slotIndex = -1;
    std::function<void(int)> _onSlotSelected;
    // Runs parallel to _abilitySoulTypeTintImages: entry i is the colour image i had before
    // tinting.
    std::vector<engine::Color> _defaultAbilitySoulTypeTintColors;
    engine::Event<>::Token _clickToken = 0;
};

// One reroll charge pip.
class SoulSelectRerollChargeView : public engine::Component {
public:
    engine::Ref<engine::GameObject> _availableVisual;
    void SetAvailable(bool on);
};

// The augment offer after a cleared wave: three cards, a reroll with its charges. It reports the
// choice by OnOfferCommitted; the flow host grants it.
class Ingame_SoulSelectPopup : public DRUV_UI::UIPopupBase {
public:
    static constexpr const char* PopupResourceKey = "Ingame_SoulSelectPopup";
    static constexpr const char* PopupPathPattern = "Prefabs/01_UI/Popup/00_InGame/{0}";
    static constexpr const char* AnimStateShow = "Show";

    // The position in this array becomes the card's slot index. A null card is skipped, and its
    // offer is then simply not shown.
    std::array<engine::Ref<Soul_SelectPanel>, 3> _selectPanels;
    engine::Ref<DRUV_UI::UIButton> _rerollButton;
    engine::Ref<engine::AnimationPlayer> _rerollStatePlayer;
    // If null, no pips are created, but rerolls are still counted and limited.
    const engine::Template* _rerollChargeTemplate = nullptr;  // a pip (SoulSelectRerollChargeView)
    // Optional parent for the pips; the popup's own transform is used when it is not set.
    engine::Ref<engine::Transform> _rerollChargeContainer;

    // Invoked before the popup closes. The entry refers to a local copy that lives only for the
    // duration of the call, so a listener that needs it later must copy it.
    engine::Event<int, const Services::SoulSelectOfferEntry&> OnOfferCommitted;

    static Ingame_SoulSelectPopup* OpenFromResources(std::function<void()> onClosed = nullptr);

    void Open(std::function<void()> onClosed) override;
    void Teardown() override;
    void Start() override;

    void HandleRerollClicked();
    void HandleSlotSelected(int slotIndex);

    int RemainingRerollCount() const { return _remainingRerollCount; }
    int TotalRerollCount() const { return _totalRerollCount; }
    const std::array<Services::SoulSelectOfferEntry, 3>& CurrentOffers() const { return _currentOffers; }
    const std::vector<engine::Ref<SoulSelectRerollChargeView>>& RerollChargeViews() const { return _rerollChargeViews; }

    // Returns false and sets bonus to 0 when no session can be found.
    static bool TryGetRelicBonusRerollChargesFromSession(int& bonus);

private:
    void InitializeRerollState();
    void EnsureRerollChargeViews(int total);
    void RefreshRerollVisuals();
    void RerollAllSlots();
    void RefreshPanels();

    Services::SoulSelectOfferService _offerService;
    // Replaced as a whole by each roll. An entry with an empty StringId marks a slot without an
    // offer.
    std::array<Services::SoulSelectOfferEntry, 3> _currentOffers;
    std::vector<engine::Ref<SoulSelectRerollChargeView>> _rerollChargeViews;
    // Working copy of the run state's counter; code that spends a charge must update both.
    int _remainingRerollCount = 0;
    int _totalRerollCount = 0;
    engine::Event<>::Token _rerollToken = 0;
    // Makes Start safe to call again, which Open relies on.
    bool _listenersAdded = false;
};

}  // namespace Game::InGame
