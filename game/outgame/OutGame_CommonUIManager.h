#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "game/outgame/OutGameMainPopupFlow.h"

namespace Game::OutGame {

// The lobby scene's owner of its main screens.
class OutGame_CommonUIManager : public engine::Component {
public:
    void OpenShopMainPopup() { _mainPopupFlow->OpenShopMainPopup(); }
    OutGameMainPopupFlow& MainPopupFlow() { return *_mainPopupFlow; }

    void Awake() override { _mainPopupFlow->SetOwner(this); }

private:
    std::unique_ptr<OutGameMainPopupFlow> _mainPopupFlow = std::make_unique<OutGameMainPopupFlow>();
};

}  // namespace Game::OutGame
