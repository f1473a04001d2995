#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "game/outgame/OutGameMainPopupFlow.h"
#include "game/uikit/ILobbyShopOpener.h"

namespace Game::OutGame {

// The lobby scene's owner of its main screens.
class OutGame_CommonUIManager : public engine::Component, public DRUV_UI::ILobbyShopOpener {
public:
    void OpenShopMainPopup() override { _mainPopupFlow->OpenShopMainPopup(); }
    OutGameMainPopupFlow& MainPopupFlow() { return *_mainPopupFlow; }

    void Awake() override { _mainPopupFlow->SetOwner(this); }

private:
    std::unique_ptr<OutGameMainPopupFlow> _mainPopupFlow = std::make_unique<OutGameMainPopupFlow>();
};

}  // namespace Game::OutGame
