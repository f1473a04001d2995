/*
 * Declares the event popup: scene references that may be unset, the service that rolls and settles
 * the item, and the small state that ties one roll to one outcome. The accessors expose that state
 * read-only; it changes only through Open and the click handlers.
 */
#pragma once
#include <array>
#include <functional>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "game/data/ITableData.h"
#include "game/data/ItemData.h"
#include "game/run/EventNodeFindItemService.h"
#include "game/uikit/UIPopupBase.h"

namespace engine {
class Image;
}
namespace DRUV_table::Localization {
class BaseTextFont;
}
namespace DRUV_UI {
class UIButton;
}
namespace Game::InGame::SoulBoard {
class SoulBoardRuntime;
}

namespace Game::InGame {

// The event node: one found run item to equip (with a free item slot) or to sell for half its
// cost; the popup closes once it is settled.
class Ingame_EventNodePopup : public DRUV_UI::UIPopupBase {
public:
    static constexpr const char* PopupResourceKey = "Ingame_EventNodePopup";
    // The resource key replaces {0}, giving "Prefabs/01_UI/Popup/00_InGame/Ingame_EventNodePopup".
    static constexpr const char* PopupPathPattern = "Prefabs/01_UI/Popup/00_InGame/{0}";
    static constexpr const char* LocaleKeyFoundTitle = "Ingame_Event_Found";
    static constexpr const char* LocaleKeySlotFullFallback = "Ingame_Event_SlotFull_Fallback";

    engine::Ref<DRUV_table::Localization::BaseTextFont> _titleText;
    engine::Ref<engine::Image> _itemIcon;
    engine::Ref<DRUV_table::Localization::BaseTextFont> _itemDescText;
    engine::Ref<DRUV_UI::UIButton> _equipButton;
    engine::Ref<DRUV_UI::UIButton> _sellButton;
    engine::Ref<SoulBoard::SoulBoardRuntime> _soulBoardRuntime;

    static Ingame_EventNodePopup* OpenFromResources(std::function<void()> onClosed = nullptr);

    void Open(std::function<void()> onClosed) override;
    void Teardown() override;
    void Start() override;

    void HandleEquipClicked();
    void HandleSellClicked();
    const DRUV_table::Data::ItemData* RolledItem() const { return _rolledItem.get(); }
    // True only after an equip or sale has succeeded; closing without an item leaves it false.
    bool HasResolved() const { return _hasResolved; }

private:
    void ResolveButtons();
    SoulBoard::SoulBoardRuntime* ResolveRuntime();
    void BindRolledItem();
    void ShowToast(const char* key) const;

    Services::EventNodeFindItemService _findItemService;
    // Null when the last roll produced nothing, in which case the click handlers just close the
    // popup.
    Services::EventNodeFindItemService::ItemRow _rolledItem;
    bool _hasResolved = false;
    // Index 0 belongs to the equip button and 1 to the sell button; Start and Teardown must agree
    // on this.
    std::array<engine::Event<>::Token, 2> _tokens{};
    bool _listenersAdded = false;
};

}  // namespace Game::InGame
