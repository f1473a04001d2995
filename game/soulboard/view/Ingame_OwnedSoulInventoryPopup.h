#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "game/uikit/UIPopupBase.h"

namespace engine {
class Image;
class Transform;
struct Template;
}  // namespace engine
namespace DRUV_table::Localization {
class BaseTextFont;
}
namespace Game::InGame::SoulBoard {
class SoulBoardRuntime;
}

namespace Game::InGame {

// One row of the owned-soul list: the soul's icon, name and ability line.
class OwnedSoulInventorySlotView : public engine::Component {
public:
    engine::Ref<engine::Image> _soulIconImage;
    engine::Ref<DRUV_table::Localization::BaseTextFont> _soulNameText;
    engine::Ref<DRUV_table::Localization::BaseTextFont> _soulAbilityText;

    void Bind(const std::string& soulStringId);
    void Clear();
};

// The run's list of owned ability souls, one row per owned copy, opened from the board screen;
// it follows the board's owned-soul changes while it is bound.
class Ingame_OwnedSoulInventoryPopup : public DRUV_UI::UIPopupBase {
public:
    static constexpr const char* PopupResourceKey = "Ingame_OwnedSoulInventoryPopup";
    static constexpr const char* PopupName = PopupResourceKey;
    static constexpr const char* PathPopup = "Prefabs/01_UI/Popup/00_InGame/{0}";
    static constexpr const char* SlotTemplatePath = "Prefabs/01_UI/Popup/00_InGame/00_Contents/OwnedSoul_Slot";

    engine::Ref<engine::Transform> _slotContainer;
    const engine::Template* _slotTemplate = nullptr;  // an object whose children hold a row view

    // Opens (or reopens) the popup through the popup manager and binds it to the runtime.
    static Ingame_OwnedSoulInventoryPopup* OpenFromResources(SoulBoard::SoulBoardRuntime* boardRuntime,
                                                             std::function<void()> onClosed = nullptr);
    static void RegisterTemplate();

    void BindAndRefresh(SoulBoard::SoulBoardRuntime* boardRuntime);
    // Collects the bound runtime's souls again and rebuilds the rows.
    void RefreshFromBoundRuntime();
    int ShownSoulCount() const { return static_cast<int>(_spawnedSlots.size()); }
    const std::vector<engine::Ref<OwnedSoulInventorySlotView>>& SpawnedSlots() const { return _spawnedSlots; }

    void Open(std::function<void()> onClosed) override;
    void Close() override;
    void Teardown() override;

private:
    void Unsubscribe();
    void CollectOwnedSoulIds();
    void RebuildSlots(const std::vector<std::string>& ids);
    void HandleOwnedInventoryChanged();

    std::vector<engine::Ref<OwnedSoulInventorySlotView>> _spawnedSlots;
    std::vector<std::string> _ownedSoulIdsScratch;
    engine::Ref<SoulBoard::SoulBoardRuntime> _boundBoardRuntime;
    engine::Event<>::Token _ownedToken = 0;
};

}  // namespace Game::InGame
