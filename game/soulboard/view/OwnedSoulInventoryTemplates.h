#pragma once

namespace Game::InGame {

// The owned-soul popup and its row, registered under "Prefabs/01_UI/Popup/00_InGame/".
class OwnedSoulInventoryTemplates {
public:
    static void Register();
};

}  // namespace Game::InGame
