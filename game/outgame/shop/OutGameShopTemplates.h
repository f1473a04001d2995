#pragma once

namespace Game::OutGame {

// Registers the templates of the lobby shop, its notice, the stamina offers and the settings
// popups.
void RegisterOutGameShopTemplates();

}  // namespace Game::OutGame
