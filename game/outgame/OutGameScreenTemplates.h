#pragma once

namespace Game::OutGame {

// Registers the lobby's popups (hero roster, hero detail, relic collection, missions) under their
// resource paths.
void RegisterOutGameScreenTemplates();

}  // namespace Game::OutGame
