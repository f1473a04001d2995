#pragma once

namespace Game::OutGame {

// Registers the hero roster and hero detail popups under their resource paths.
void RegisterHeroScreenTemplates();

}  // namespace Game::OutGame
