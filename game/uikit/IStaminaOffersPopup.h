#pragma once

namespace DRUV_UI {

// Marks the stamina offers popup, which the top bar's stamina plus button opens under
// "UI_Purchase_Stamina"; the lobby's popup implements it.
class IStaminaOffersPopup {
public:
    virtual ~IStaminaOffersPopup() = default;
};

}  // namespace DRUV_UI
