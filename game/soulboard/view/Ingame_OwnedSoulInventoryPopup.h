#pragma once
#include <functional>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "game/uikit/UIPopupBase.h"

namespace engine {
class GameObject;
class Image;
class RectTransform;
class Transform;
}
namespace Game::InGame::SoulBoard {
class SoulBoardRuntime;
}

namespace Game::InGame {

// The run's list of owned ability souls, opened from the board screen; it follows the board's
// owned-soul changes while it is bound.
class Ingame_OwnedSoulInventoryPopup : public DRUV_UI::UIPopupBase {
public:
    static constexpr const char* PopupName = "Ingame_OwnedSoulInventoryPopup";
    static constexpr const char* PathPopup = "Prefabs/01_UI/Popup/00_InGame/{0}";

    engine::Ref<engine::RectTransform> _listContainer;
    engine::Ref<engine::GameObject> _emptyRoot;

    // Opens (or reopens) the popup through the popup manager and binds it to the runtime.
    static Ingame_OwnedSoulInventoryPopup* OpenFromResources(SoulBoard::SoulBoardRuntime* boardRuntime,
                                                             std::function<void()> onClosed = nullptr);
    static void RegisterTemplate();

    void Bind(SoulBoard::SoulBoardRuntime* boardRuntime);
    int ShownSoulCount() const { return static_cast<int>(_rows.size()); }

    void OnDestroy() override;

private:
    void Unbind();
    void Rebuild();

    engine::Ref<SoulBoard::SoulBoardRuntime> _boundRuntime;
    engine::Event<>::Token _ownedToken = 0;
    std::vector<engine::Ref<engine::GameObject>> _rows;
};

}  // namespace Game::InGame
