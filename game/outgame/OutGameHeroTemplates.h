#pragma once

namespace Game::OutGame {

// Registers the hero roster, hero detail and relic collection popups under their resource paths.
void RegisterHeroScreenTemplates();

}  // namespace Game::OutGame
