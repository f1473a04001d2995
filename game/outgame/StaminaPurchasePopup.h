#pragma once
#include "game/uikit/IStaminaOffersPopup.h"
#include "game/uikit/UIPopupBase.h"

namespace Game::OutGame {

// The stamina offers popup, opened under "UI_Purchase_Stamina".
class StaminaPurchasePopup : public DRUV_UI::UIPopupBase, public DRUV_UI::IStaminaOffersPopup {};

}  // namespace Game::OutGame
