#pragma once

namespace DRUV_UI {

// Opens the lobby's shop; the lobby's owner of its main screens implements it. The top bar's coin
// and gem plus buttons use the first active one in the loaded scenes (none outside the lobby).
class ILobbyShopOpener {
public:
    virtual ~ILobbyShopOpener() = default;
    virtual void OpenShopMainPopup() = 0;
};

}  // namespace DRUV_UI
