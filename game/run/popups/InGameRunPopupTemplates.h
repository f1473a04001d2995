#pragma once

namespace Game::InGame {

// The templates of the run's popups under "Prefabs/01_UI/Popup/00_InGame/": the exploration map
// with its row and node button, the augment offer, the rest, shop and event nodes and the result.
void RegisterInGameRunPopupTemplates();

}  // namespace Game::InGame
